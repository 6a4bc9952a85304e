// How requests that do not get a usable answer end, with the player's state intact.
#include <algorithm>
#include <stdexcept>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>

#include "../client_kit/test_cipher.h"
#include "backend_fixture.h"
#include "canned_http.h"
#include "foundation/i18n.h"
#include "foundation/text_keys.h"

namespace {

using FailuresTest = BackendTest;
using Json = nlohmann::ordered_json;

// A loopback port that accepts connections into its backlog and never answers; or, closed, refuses them.
class SilentPort {
 public:
  SilentPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd_, 8) != 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      Close();
      throw std::runtime_error("no loopback port to listen on");
    }
    port_ = ntohs(address.sin_port);
  }
  ~SilentPort() { Close(); }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// No backend at all: each test points the client at its own address.
class OfflineTest : public BackendTest {
 protected:
  void SetUp() override { BootEngine(); }
  void Boot(const std::string& url) { BootClient(url, cipher_.settings()); }
  static inline TestCipher cipher_;
};

struct State {
  int gold, passLevel, stars;
  bool operator==(const State&) const = default;
};

TEST_F(FailuresTest, BadAnswersEndAsTheConventionsSay) {
  struct Case {
    devserver::FaultKind fault;
    bool netErrorPopup;  // else the tips box
    bool failureRuns;    // on showing (server error) or on closing (unreadable values)
  };
  const Case cases[] = {
      {devserver::FaultKind::Http500, true, false},
      {devserver::FaultKind::HtmlPage, true, false},
      {devserver::FaultKind::EmptyBody, false, true},
      {devserver::FaultKind::WrongTypes, false, true},
  };
  Authenticate();
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fault));
    shown().clear();
    bool entered = false;
    NetManager::GetphysicalStrength([&] { entered = true; }, {});
    ASSERT_TRUE(RunUntil([&] { return entered; }));
    const State before{user().goldNum(), user().passLevel(), user().userinfo_starsNum};
    server_->SetFault({c.fault, "/plinqo/playLog/getRewardByFood"});
    int failures = 0;
    NetManager::ReqClearanceReward(
        1, [](int, int) { FAIL(); }, [&] { ++failures; });
    ASSERT_TRUE(RunUntil([&] { return !shown().empty(); }));
    Settle();
    EXPECT_EQ((State{user().goldNum(), user().passLevel(), user().userinfo_starsNum}), before);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].netError, c.netErrorPopup);
    // The retry text where the player can do nothing but try again, the server's message otherwise.
    if (c.fault != devserver::FaultKind::EmptyBody) {
      EXPECT_EQ(shown()[0].text, I18N::Instance().GetString(TextKey::kNetErrorRetry));
    }
    if (shown()[0].close) shown()[0].close();
    EXPECT_EQ(failures, c.failureRuns ? 1 : 0);
  }

  // The net-error popup's OK sends the same clear again, which now goes through. (The server applied
  // the clear whose reply was unreadable, so the player state is fetched again first.)
  Authenticate();
  bool entered = false;
  NetManager::GetphysicalStrength([&] { entered = true; }, {});
  ASSERT_TRUE(RunUntil([&] { return entered; }));
  server_->SetFault({devserver::FaultKind::Http500, "/plinqo/playLog/getRewardByFood"});
  shown().clear();
  bool won = false;
  NetManager::ReqClearanceReward(1, [&](int, int) { won = true; }, {});
  ASSERT_TRUE(RunUntil([&] { return !shown().empty(); }));
  shown()[0].ok();
  ASSERT_TRUE(RunUntil([&] { return won || shown().size() > 1; }));
  EXPECT_TRUE(won) << shown().back().text;
}

TEST_F(OfflineTest, RefusedConnectionOffersARetryEveryTime) {
  SilentPort port;
  port.Close();
  Boot(port.url());
  bool finished = false;
  NetManager::AuthDevice([&] { finished = true; });
  ASSERT_TRUE(RunUntil([&] { return !shown().empty(); }));
  EXPECT_TRUE(shown()[0].netError);
  shown()[0].ok();
  ASSERT_TRUE(RunUntil([&] { return shown().size() == 2; }));
  EXPECT_FALSE(finished);
  EXPECT_EQ(user().uid(), "0");
}

TEST_F(OfflineTest, SilentServerTimesOut) {
  SilentPort port;
  Boot(port.url());
  KvNetworking::TimeOut = 1;
  int replies = 0;
  NetManager::GetTaskInfo([&](auto) { ++replies; });
  ASSERT_TRUE(RunUntil([&] { return !shown().empty(); }, 5));
  EXPECT_TRUE(shown()[0].netError);
  EXPECT_TRUE(shown()[0].ok);
  EXPECT_EQ(replies, 0);
  EXPECT_FALSE(user().allTask);
}

}  // namespace

namespace {

// A retry, from any popup that offers one, sends the request it retries as it was sealed: the same
// address, headers ("reqID" among them) and body. The backend knows a repeat by its "reqID", so a request
// sealed anew would be paid again.
TEST_F(OfflineTest, EveryRetrySendsTheSameSealedRequest) {
  auto http = std::make_unique<CannedHttp>(*engine_);
  CannedHttp& canned = *http;
  BootClient("http://127.0.0.1:9", cipher_.settings(), std::move(http));
  const std::string receipt =
      Json{{"TransactionID", "t-1"}, {"Payload", Json{{"json", "{}"}, {"signature", "s"}}.dump()}}.dump();
  struct Case {
    const char* path;
    std::function<void()> send;
    bool refusal;  // fails with a refusal that offers a retry, rather than with a lost connection
  };
  const Case cases[] = {
      {"/plinqo/shop/buyGoods",
       [] {
         auto good = std::make_shared<GoodsItemData>();
         good->goodsId = "10001";
         NetManager::BuyGoods(good, {}, {});
       }},
      {"/plinqo/prop/unlockRole", [] { NetManager::UnlockSkin(10002, {}, {}); }},
      {"/plinqo/task/taskReward", [] { NetManager::GetTaskReward2(TaskItemData{}, {}, {}); }},
      {"/payment/transaction/verify", [&] { net().Verify(receipt, {}, {}); }},
      {"/payment/transaction/verify", [&] { net().Verify(receipt, {}, {}); }, true},
      {"/payment/transaction/verifyV2", [&] { net().NonConsumeVerify2(receipt, "p", {}, {}); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    shown().clear();
    if (c.refusal)
      canned.Reply(c.path, R"({"code":3,"message":"later","data":{}})");
    else
      canned.Fail(c.path);
    const size_t before = canned.SentTo(c.path).size();
    c.send();
    ASSERT_TRUE(RunUntil([&] { return !shown().empty(); }));
    ASSERT_TRUE(shown().back().ok);
    shown().back().ok();
    Settle();
    const auto sent = canned.SentTo(c.path);
    ASSERT_EQ(sent.size(), before + 2);
    const auto& first = sent[before];
    const auto& again = sent[before + 1];
    EXPECT_EQ(again.url, first.url);
    EXPECT_EQ(again.headers, first.headers);
    EXPECT_EQ(again.form, first.form);
    EXPECT_TRUE(std::any_of(first.headers.begin(), first.headers.end(),
                            [](const auto& header) { return header.first == KvNetworking::K_HEADER_ID; }));
  }
}

}  // namespace
