/*
 * Lets a test decide what each request gets back, without opening a connection. Replies are queued
 * per path and taken at the moment a request is sent, so Reply or Fail has to come before the send
 * it is meant for. The chosen response waits with its callback until the engine's off-loop source
 * calls Poll, which delivers it.
 */
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/http_client.h"

// A transport that answers each request with the reply queued for its path (HTTP 200 "{}" when none is
// queued), on the next frame, and keeps every request it was given.
class CannedHttp : public platform::HttpClient {
 public:
  explicit CannedHttp(engine::Engine& engine)
      : engine_(engine),
        poller_(std::make_unique<engine::OffLoop::Registration>(
            engine.offLoop(), engine::OffLoop::Source{.poll = [this] { Poll(); }})) {}

  // Queues a reply for the next request whose address ends with `path`.
  void Reply(const std::string& path, std::string body, int status = 200) {
    // A status below 400 counts as success: 302 arrives without error text, while 404 arrives as a
    // failure that still carries its body.
    replies_[path].push_back({status < 400, status, std::move(body), status < 400 ? "" : "HTTP error"});
  }
  void Fail(const std::string& path) { replies_[path].push_back({false, 0, "", "Connection refused"}); }

  platform::RequestId Send(platform::HttpRequest request, const engine::Tracked*,
                           platform::HttpCallback done) override {
    sent.push_back(request);
    platform::HttpResponse response{true, 200, "{}", ""};
    // The query is cut off before the suffix is compared, so "/user/info?x=1" matches "/info". If
    // several queued paths fit, the first in key order that still has a reply wins.
    for (auto& [path, queue] : replies_) {
      const auto url = request.url.substr(0, request.url.find('?'));
      if (url.size() >= path.size() && url.compare(url.size() - path.size(), path.size(), path) == 0 &&
          !queue.empty()) {
        response = queue.front();
        queue.pop_front();
        break;
      }
    }
    pending_.emplace_back(std::move(response), std::move(done));
    return ++nextId_;
  }
  platform::RequestId Download(const std::string& url, const engine::Tracked* owner,
                               platform::HttpCallback done) override {
    platform::HttpRequest request;
    request.url = url;
    return Send(std::move(request), owner, std::move(done));
  }
  void Cancel(platform::RequestId) override {}
  int InFlight() const override { return static_cast<int>(pending_.size()); }
  void Poll() override {
    // The list is emptied before any callback runs, because a callback may send again. That new
    // request joins the fresh list and waits for the next Poll instead of growing the one being
    // walked.
    auto ready = std::move(pending_);
    pending_.clear();
    for (auto& [response, done] : ready)
      if (done) done(response);
  }

  // The requests sent to addresses ending with `path`.
  std::vector<platform::HttpRequest> SentTo(const std::string& path) const {
    std::vector<platform::HttpRequest> out;
    for (const auto& request : sent) {
      const auto url = request.url.substr(0, request.url.find('?'));
      if (url.size() >= path.size() && url.compare(url.size() - path.size(), path.size(), path) == 0)
        out.push_back(request);
    }
    return out;
  }

  std::vector<platform::HttpRequest> sent;

 private:
  engine::Engine& engine_;
  std::unique_ptr<engine::OffLoop::Registration> poller_;
  platform::RequestId nextId_ = 0;
  std::map<std::string, std::deque<platform::HttpResponse>> replies_;
  std::vector<std::pair<platform::HttpResponse, platform::HttpCallback>> pending_;
};
