// Clients that are slow, idle or too large: each is cut off at its limit, and none holds up anyone else.
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "test_client.h"

namespace servertest {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Far beyond any limit below and any pause of a loaded machine; only a wait that never ends reaches it.
constexpr auto kSlack = std::chrono::seconds(3);

int PortOf(const devserver::DevServer& server) {
  const std::string url = server.BaseUrl();
  return std::stoi(url.substr(url.rfind(':') + 1));
}

// A loopback connection that sends what the test says, as slowly as it says.
class RawConnection {
 public:
  explicit RawConnection(int port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
    // A server that reads nothing more cannot stop the test in a send.
    timeval limit{std::chrono::duration_cast<std::chrono::seconds>(kSlack).count(), 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  }
  ~RawConnection() { ::close(fd_); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return connected_; }

  // False once the server has closed its end.
  bool Send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }

  // Whether the server has closed the connection, reading what it sent meanwhile without waiting.
  bool ClosedByServer() {
    for (;;) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 0) <= 0) return false;
      char buffer[4096];
      const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
      if (got <= 0) return true;
      heard_.append(buffer, static_cast<std::size_t>(got));
    }
  }

  // Reads until the server closes the connection or `limit` passes; gives how long that took.
  Clock::duration ListenUntilClosed(Clock::duration limit) {
    const Clock::time_point start = Clock::now();
    while (!ClosedByServer() && Clock::now() - start < limit) {
      pollfd p{fd_, POLLIN, 0};
      ::poll(&p, 1, 10);
    }
    return Clock::now() - start;
  }

  const std::string& heard() const { return heard_; }

 private:
  int fd_;
  bool connected_ = false;
  std::string heard_;
};

std::string Request(const std::string& head) {
  return head + "Host: 127.0.0.1\r\n\r\n";
}

class ConnectionLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.limits.requestDeadline = milliseconds(400);
    fx.limits.idleTimeout = milliseconds(300);
    fx.Restart();
  }
  ServerFixture fx;
};

TEST_F(ConnectionLimitsTest, EachClientIsCutOffAtItsLimit) {
  const auto& limits = fx.limits;
  const std::string lengthOverLimit = std::to_string(400 * 1000 * 1000);
  struct Case {
    const char* client;
    std::string sent;    // first, at once
    bool trickle;        // then one more byte every few milliseconds, for as long as the connection lasts
    const char* answer;  // how the server's answer starts; empty: it says nothing; null: either
    milliseconds closedNoSooner;  // the server closes the connection after this and within kSlack
  };
  const Case cases[] = {
      {"declares a body over the limit and sends none of it",
       Request("POST /auth/device HTTP/1.1\r\nContent-Length: " + lengthOverLimit + "\r\n"), false,
       "HTTP/1.1 413", milliseconds(0)},
      {"asks first whether it may send a body over the limit",
       Request("POST /auth/device HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: " + lengthOverLimit +
               "\r\n"),
       false, "HTTP/1.1 413", milliseconds(0)},
      {"declares a length beyond any number",
       Request("POST /auth/device HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n"), false,
       "HTTP/1.1 413", milliseconds(0)},
      {"sends a body at the limit, which is read and judged",
       Request("POST /auth/device HTTP/1.1\r\nContent-Length: " + std::to_string(limits.maxBodyBytes) +
               "\r\n") +
           std::string(limits.maxBodyBytes, 'x'),
       false, "HTTP/1.1 400", limits.idleTimeout},
      {"sends its headers a byte at a time without end",
       "GET /static/avatar.png HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ", true, "", limits.requestDeadline},
      {"sends a body of no declared length without end",
       "POST /auth/device HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n1000\r\n", true,
       "", limits.requestDeadline},
      {"sends more than the limit without declaring a length",
       Request("POST /auth/device HTTP/1.1\r\nTransfer-Encoding: chunked\r\n") + "200000\r\n" +
           std::string(0x200000, 'x'),
       false, nullptr, milliseconds(0)},
      {"opens a connection and sends nothing", "", false, "", limits.idleTimeout},
      {"keeps its connection after an answer and sends nothing more",
       Request("GET /static/avatar.png HTTP/1.1\r\n"), false, "HTTP/1.1 200", limits.idleTimeout},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.client);
    // Before the connection: the server's clock for it may start as soon as it is made.
    const Clock::time_point start = Clock::now();
    RawConnection client(PortOf(*fx.server));
    ASSERT_TRUE(client.connected());
    client.Send(c.sent);  // a refusal may come before all of it is sent
    while (c.trickle && !client.ClosedByServer() && Clock::now() - start < limits.requestDeadline + kSlack) {
      if (!client.Send("a")) break;
      std::this_thread::sleep_for(milliseconds(5));
    }
    client.ListenUntilClosed(limits.requestDeadline + kSlack - (Clock::now() - start));
    const auto closedAfter = Clock::now() - start;
    EXPECT_TRUE(client.ClosedByServer()) << "still open after " << (closedAfter / milliseconds(1)) << " ms";
    EXPECT_GE(closedAfter, c.closedNoSooner);
    if (c.answer) {
      EXPECT_EQ(client.heard().substr(0, std::string_view(c.answer).size()), c.answer) << client.heard();
    }
  }
}

// Slow and idle clients together hold up a player's request by no more than a second.
TEST(ConnectionCrowdTest, APlayerIsAnsweredBesideSlowAndIdleConnections) {
  constexpr int kSlow = 32, kIdle = 500;
  // Both ends of every connection are in this process.
  rlimit files{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
  const rlim_t needed = 4 * (kSlow + kIdle);
  if (files.rlim_cur < needed && files.rlim_max >= needed) {
    files.rlim_cur = needed;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &files), 0);
  }

  ServerFixture fx;  // the limits a player's server has
  const int port = PortOf(*fx.server);
  std::vector<std::unique_ptr<RawConnection>> slow, idle;
  for (int i = 0; i < kSlow; ++i) {
    slow.push_back(std::make_unique<RawConnection>(port));
    ASSERT_TRUE(slow.back()->connected());
    slow.back()->Send("POST /auth/device HTTP/1.1\r\n");
  }
  for (int i = 0; i < kIdle; ++i) {
    idle.push_back(std::make_unique<RawConnection>(port));
    ASSERT_TRUE(idle.back()->connected());
  }
  std::jthread trickle([&](std::stop_token stop) {
    while (!stop.stop_requested()) {
      for (auto& c : slow) c->Send("X");
      std::this_thread::sleep_for(milliseconds(200));
    }
  });

  TestClient player(*fx.server, "device-in-a-crowd");
  const Clock::time_point start = Clock::now();
  EXPECT_NO_THROW(player.Auth());
  const auto took = Clock::now() - start;
  EXPECT_FALSE(player.token.empty());
  EXPECT_LT(took, std::chrono::seconds(1)) << (took / milliseconds(1)) << " ms";
}

}  // namespace
}  // namespace servertest
