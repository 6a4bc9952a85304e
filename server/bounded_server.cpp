#include "bounded_server.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace devserver {

namespace {

using Clock = std::chrono::steady_clock;

// Room for the request line and headers on top of the body.
constexpr std::size_t kHeadBytes = 64 * 1024;
// A thread left without a connection waits this long for the next before it ends, so that a crowd of
// connections leaves no crowd of threads behind.
constexpr auto kThreadLinger = std::chrono::seconds(10);

void RefuseTooLarge(httplib::Response& response) {
  response.status = 413;
  response.set_content(R"({"code":413,"message":"The request is too large.","data":null})",
                       "application/json");
}

// Threads for the connections that have a request, as many as there are such connections up to a limit;
// past it they wait their turn.
class Workers {
 public:
  explicit Workers(int limit) : limit_(limit) {}

  void Run(std::function<void()> job) {
    bool another = false;
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
      another = jobs_.size() > idle_ && live_ < limit_;
      if (another) ++live_;
    }
    if (another) {
      std::thread([this] { Work(); }).detach();
    } else {
      wake_.notify_one();
    }
  }

  // Waits until every thread has ended; the jobs still waiting are done first.
  void Shutdown() {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    wake_.notify_all();
    ended_.wait(lock, [this] { return live_ == 0; });
  }

 private:
  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      if (!jobs_.empty()) {
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        lock.lock();
        continue;
      }
      if (stopping_) break;
      ++idle_;
      const bool woken = wake_.wait_for(lock, kThreadLinger, [this] { return !jobs_.empty() || stopping_; });
      --idle_;
      if (!woken) break;
    }
    --live_;
    // Told under the lock: once it is released, Shutdown may return and the workers be gone.
    ended_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable wake_, ended_;
  std::deque<std::function<void()>> jobs_;
  std::size_t idle_ = 0;
  int live_ = 0;
  const int limit_;
  bool stopping_ = false;
};

void Close(int sock) {
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
}

// Waits until `sock` is ready for `events`, until `until`, or until `stopEvent` is readable.
bool WaitFor(int sock, short events, Clock::time_point until, int stopEvent) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) return false;
    pollfd fds[] = {{sock, events, 0}, {stopEvent, POLLIN, 0}};
    const int ready = ::poll(fds, 2, static_cast<int>(std::min<long long>(left, 60'000)));
    if (ready < 0 && errno != EINTR) return false;
    if (fds[1].revents != 0) return false;
    // A hang-up or an error is "ready" too: the read or write that follows reports it.
    if (fds[0].revents != 0) return true;
  }
}

// A connection as the library reads and writes it, with the current request's deadline and byte budget
// on every read. Reads are buffered, and the buffer lives as long as the connection, since it may hold the
// start of the next request.
class ConnectionStream : public httplib::Stream {
 public:
  ConnectionStream(int sock, int stopEvent, Clock::duration writeTimeout)
      : sock_(sock), stopEvent_(stopEvent), writeTimeout_(writeTimeout) {}

  void StartRequest(Clock::time_point deadline, std::size_t budget) {
    deadline_ = deadline;
    budget_ = budget;
    gaveUp_ = false;
  }
  bool Buffered() const { return at_ < end_; }
  // The request ran out of time or bytes: the connection can no longer be read in step.
  bool GaveUp() const { return gaveUp_; }

  bool is_readable() const override { return Buffered() || WaitFor(sock_, POLLIN, deadline_, stopEvent_); }
  bool is_writable() const override {
    return WaitFor(sock_, POLLOUT, Clock::now() + writeTimeout_, stopEvent_);
  }

  ssize_t read(char* out, size_t size) override {
    if (!Buffered()) {
      if (budget_ == 0 || !is_readable()) {
        gaveUp_ = true;
        return -1;
      }
      ssize_t got;
      do {
        got = ::recv(sock_, buffer_, std::min(sizeof buffer_, budget_), 0);
      } while (got < 0 && errno == EINTR);
      if (got <= 0) return got;
      at_ = 0;
      end_ = static_cast<std::size_t>(got);
      budget_ -= end_;
    }
    const std::size_t n = std::min(size, end_ - at_);
    std::memcpy(out, buffer_ + at_, n);
    at_ += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* data, size_t size) override {
    if (!is_writable()) return -1;
    ssize_t sent;
    do {
      sent = ::send(sock_, data, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(::getpeername, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Address(::getsockname, ip, port); }
  socket_t socket() const override { return sock_; }

 private:
  void Address(int (*get)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (get(sock_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
      const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
      ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
      port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
      const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
      ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
      port = ntohs(v6.sin6_port);
    }
    ip = text;
  }

  const int sock_, stopEvent_;
  const Clock::duration writeTimeout_;
  Clock::time_point deadline_;
  std::size_t budget_ = 0;
  bool gaveUp_ = false;
  char buffer_[4096];
  std::size_t at_ = 0, end_ = 0;
};

}  // namespace

// The library's queue of accepted connections. Each joins the connections that wait for a request, all
// watched by one thread; one on which a request arrives goes to a worker, and one that stays idle is closed.
class ConnectionQueue : public httplib::TaskQueue {
 public:
  using Serve = std::function<void(int sock, std::size_t served)>;

  ConnectionQueue(Serve serve, Clock::duration idleTimeout, int stopEvent, int maxConnections)
      : serve_(std::move(serve)),
        idleTimeout_(idleTimeout),
        stopEvent_(stopEvent),
        arrived_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
        workers_(maxConnections) {
    if (arrived_ < 0)
      throw std::runtime_error(std::string("cannot make the server's event: ") + std::strerror(errno));
    watcher_ = std::thread([this] { Watch(); });
  }
  ~ConnectionQueue() override { ::close(arrived_); }

  // The library's job for an accepted connection only hands it to Watch, so it runs at once.
  void enqueue(std::function<void()> job) override { job(); }

  void shutdown() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    Signal(stopEvent_);
    watcher_.join();
    workers_.Shutdown();
  }

  // Watches `sock` for its next request.
  void Wait(int sock, std::size_t served) {
    {
      std::lock_guard lock(mutex_);
      if (!stopping_) {
        arrivals_.push_back({sock, served, Clock::now() + idleTimeout_});
        Signal(arrived_);
        return;
      }
    }
    Close(sock);
  }

 private:
  struct Waiting {
    int sock;
    std::size_t served;
    Clock::time_point closeAt;
  };

  static void Signal(int event) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(event, &one, sizeof one);
  }

  void Watch() {
    std::vector<Waiting> waiting;
    std::vector<pollfd> fds;
    for (bool stop = false; !stop;) {
      std::uint64_t count = 0;
      // Emptied before the arrivals are taken, so that one that comes meanwhile wakes the next poll.
      [[maybe_unused]] const ssize_t read = ::read(arrived_, &count, sizeof count);
      {
        std::lock_guard lock(mutex_);
        waiting.insert(waiting.end(), arrivals_.begin(), arrivals_.end());
        arrivals_.clear();
      }
      fds = {{stopEvent_, POLLIN, 0}, {arrived_, POLLIN, 0}};
      Clock::time_point next = Clock::time_point::max();
      for (const Waiting& w : waiting) {
        fds.push_back({w.sock, POLLIN, 0});
        next = std::min(next, w.closeAt);
      }
      const int timeout =
          next == Clock::time_point::max()
              ? -1
              : static_cast<int>(std::max<long long>(
                    0, std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count()));
      if (::poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) continue;
      stop = fds[0].revents != 0;
      const Clock::time_point now = Clock::now();
      std::size_t kept = 0;
      for (std::size_t i = 0; i < waiting.size(); ++i) {
        const Waiting w = waiting[i];
        if (fds[i + 2].revents != 0 && !stop) {
          workers_.Run([this, w] { serve_(w.sock, w.served); });
        } else if (stop || now >= w.closeAt) {
          Close(w.sock);
        } else {
          waiting[kept++] = w;
        }
      }
      waiting.resize(kept);
    }
    std::lock_guard lock(mutex_);
    for (const Waiting& w : arrivals_) Close(w.sock);
  }

  const Serve serve_;
  const Clock::duration idleTimeout_;
  const int stopEvent_, arrived_;
  Workers workers_;
  std::thread watcher_;
  std::mutex mutex_;
  std::vector<Waiting> arrivals_;
  bool stopping_ = false;
};

BoundedServer::BoundedServer(ConnectionLimits limits) : limits_(limits) {
  stopEvent_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (stopEvent_ < 0)
    throw std::runtime_error(std::string("cannot make the server's stop event: ") + std::strerror(errno));
  new_task_queue = [this] {
    queue_ = new ConnectionQueue([this](int sock, std::size_t served) { Serve(sock, served); },
                                 limits_.idleTimeout, stopEvent_, limits_.maxConnections);
    return queue_;
  };
  set_payload_max_length(limits_.maxBodyBytes);
  // Checked before the body is read, so that a body too large is never taken in.
  set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    if (!BodyTooLarge(request)) return HandlerResponse::Unhandled;
    RefuseTooLarge(response);
    return HandlerResponse::Handled;
  });
  // A client that asks before it sends the body is told at once.
  set_expect_100_continue_handler([this](const httplib::Request& request, httplib::Response& response) {
    if (!BodyTooLarge(request)) return 100;
    RefuseTooLarge(response);
    return 413;
  });
}

BoundedServer::~BoundedServer() {
  ::close(stopEvent_);
}

int BoundedServer::BindToAnyPort(const char* host) {
  const int port = bind_to_any_port(host);
  if (port > 0) WidenListenQueue();
  return port;
}

bool BoundedServer::BindToPort(const char* host, int port) {
  if (!bind_to_port(host, port)) return false;
  WidenListenQueue();
  return true;
}

void BoundedServer::WidenListenQueue() {
  // The library listens with a queue of five; a burst of connections beyond it would wait for the
  // client's resend of its opening, a second or more. Listening again only sets the queue's length.
  ::listen(svr_sock_, SOMAXCONN);
}

bool BoundedServer::BodyTooLarge(const httplib::Request& request) const {
  if (!request.has_header("Content-Length")) return false;
  const std::string text = request.get_header_value("Content-Length");
  std::uint64_t length = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
  return error == std::errc::result_out_of_range || (error == std::errc() && length > limits_.maxBodyBytes);
}

bool BoundedServer::process_and_close_socket(socket_t sock) {
  queue_->Wait(sock, 0);
  return true;
}

void BoundedServer::Serve(socket_t sock, std::size_t served) {
  const auto writeTimeout =
      std::chrono::seconds(write_timeout_sec_) + std::chrono::microseconds(write_timeout_usec_);
  ConnectionStream stream(sock, stopEvent_, std::chrono::duration_cast<Clock::duration>(writeTimeout));
  while (served < keep_alive_max_count_) {
    stream.StartRequest(Clock::now() + limits_.requestDeadline, kHeadBytes + limits_.maxBodyBytes);
    bool refused = false;
    bool closed = false;
    const bool last = ++served == keep_alive_max_count_;
    const bool answered = process_request(stream, last, closed, [&](httplib::Request& request) {
      // The body of a refused request is never read, so nothing more on this connection can be.
      if (!BodyTooLarge(request)) return;
      refused = true;
      request.headers.erase("Connection");
      request.set_header("Connection", "close");
    });
    if (!answered || closed || refused || stream.GaveUp()) break;
    // What is read ahead belongs to the next request; with nothing there it is waited for without a thread.
    if (!stream.Buffered()) {
      queue_->Wait(sock, served);
      return;
    }
  }
  Close(sock);
}

}  // namespace devserver
