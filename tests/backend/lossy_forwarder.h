#pragma once

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// Stands between the game and the development server on a loopback port, as a network does: each
// request is passed on whole and its reply passed back. It can lose the replies to one path: the request
// reaches the server, which does the work and answers, and the connection to the game is then closed
// without a byte of the answer. The game's connections are kept open between requests, as a server
// keeps them alive, so that the transport reuses them; or closed after each reply.
class LossyForwarder {
 public:
  explicit LossyForwarder(int serverPort) : serverPort_(serverPort) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      if (listener_ >= 0) ::close(listener_);
      throw std::runtime_error("no loopback port for the forwarder");
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }
  ~LossyForwarder() {
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    {
      std::lock_guard guard(lock_);
      for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
    }
    acceptor_.join();
    for (auto& worker : workers_) worker.join();
    ::close(listener_);
  }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // The next `count` replies to requests for `path` are lost.
  void LoseReplies(const std::string& path, int count) {
    std::lock_guard guard(lock_);
    losing_[path] = count;
  }
  void KeepConnections(bool keep) { keep_ = keep; }

  // The "reqID" of each request for `path` that reached the server, in order.
  std::vector<std::string> Arrived(const std::string& path) const {
    std::lock_guard guard(lock_);
    auto found = arrived_.find(path);
    return found == arrived_.end() ? std::vector<std::string>{} : found->second;
  }
  int lost() const { return lost_; }

 private:
  static sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
  }

  void AcceptLoop() {
    while (!stopping_) {
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      std::lock_guard guard(lock_);
      if (stopping_) {
        ::close(client);
        return;
      }
      open_.insert(client);
      workers_.emplace_back([this, client] { Serve(client); });
    }
  }

  // One connection from the game: requests in turn until either side closes it.
  void Serve(int client) {
    std::string pending;
    while (!stopping_) {
      auto request = ReadMessage(client, pending, true);
      if (!request) break;
      const std::string path = PathOf(*request);
      {
        std::lock_guard guard(lock_);
        arrived_[path].push_back(HeaderValue(*request, "reqID"));
      }
      auto reply = Exchange(WithHeader(*request, "Connection", "close"));
      bool lose = false;
      {
        std::lock_guard guard(lock_);
        if (auto found = losing_.find(path); found != losing_.end() && found->second > 0) {
          --found->second;
          lose = true;
        }
      }
      if (!reply || lose) {
        if (lose) ++lost_;
        break;
      }
      const bool keep = keep_;
      if (!SendAll(client, keep ? WithoutHeader(*reply, "Connection") : *reply) || !keep) break;
    }
    std::lock_guard guard(lock_);
    open_.erase(client);
    ::close(client);
  }

  // Sends one request to the server on a connection of its own and reads the whole reply.
  std::optional<std::string> Exchange(const std::string& request) const {
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(serverPort_);
    std::optional<std::string> reply;
    if (server >= 0 && ::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        SendAll(server, request)) {
      std::string pending;
      reply = ReadMessage(server, pending, false);
    }
    if (server >= 0) ::close(server);
    return reply;
  }

  // One HTTP message: the head up to its blank line, and a body of its Content-Length.
  static std::optional<std::string> ReadMessage(int fd, std::string& pending, bool request) {
    std::size_t headEnd;
    while ((headEnd = pending.find("\r\n\r\n")) == std::string::npos)
      if (!ReadMore(fd, pending)) return std::nullopt;
    headEnd += 4;
    const std::string head = pending.substr(0, headEnd);
    const std::string length = HeaderValue(head, "Content-Length");
    std::size_t total = headEnd + (length.empty() ? 0 : std::stoul(length));
    if (!request && length.empty()) {
      // A reply without a length runs until the server closes.
      while (ReadMore(fd, pending)) {
      }
      total = pending.size();
    }
    while (pending.size() < total)
      if (!ReadMore(fd, pending)) return std::nullopt;
    std::string message = pending.substr(0, total);
    pending.erase(0, total);
    return message;
  }
  static bool ReadMore(int fd, std::string& into) {
    char buffer[4096];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    into.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
  static bool SendAll(int fd, const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
      const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }

  static std::string PathOf(const std::string& message) {
    const std::size_t start = message.find(' ') + 1;
    const std::size_t end = message.find_first_of(" ?", start);
    return message.substr(start, end - start);
  }
  // The position of the line of header `name` (any letter case) within the head, or npos.
  static std::size_t HeaderLine(const std::string& message, const std::string& name) {
    const std::size_t headEnd = message.find("\r\n\r\n");
    for (std::size_t at = message.find("\r\n"); at != std::string::npos && at < headEnd;
         at = message.find("\r\n", at + 2)) {
      const std::size_t line = at + 2;
      if (message.size() > line + name.size() && message[line + name.size()] == ':' &&
          std::equal(name.begin(), name.end(), message.begin() + static_cast<std::ptrdiff_t>(line),
                     [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
        return line;
    }
    return std::string::npos;
  }
  static std::string HeaderValue(const std::string& message, const std::string& name) {
    const std::size_t line = HeaderLine(message, name);
    if (line == std::string::npos) return {};
    std::size_t start = line + name.size() + 1;
    while (message[start] == ' ') ++start;
    return message.substr(start, message.find("\r\n", start) - start);
  }
  static std::string WithoutHeader(std::string message, const std::string& name) {
    for (std::size_t line; (line = HeaderLine(message, name)) != std::string::npos;)
      message.erase(line, message.find("\r\n", line) + 2 - line);
    return message;
  }
  static std::string WithHeader(const std::string& message, const std::string& name,
                                const std::string& value) {
    std::string out = WithoutHeader(message, name);
    out.insert(out.find("\r\n") + 2, name + ": " + value + "\r\n");
    return out;
  }

  int serverPort_ = 0;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> keep_{true};
  std::atomic<int> lost_{0};
  mutable std::mutex lock_;
  std::set<int> open_;
  std::map<std::string, int> losing_;
  std::map<std::string, std::vector<std::string>> arrived_;
  std::thread acceptor_;
  std::vector<std::thread> workers_;
};
