#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "engine/off_loop.h"
#include "platform/http_client.h"

namespace engine {
class Engine;
}

namespace platform::desktop {

// HTTP over libcurl's multi interface: transfers move on when the engine polls each frame (or while
// simulated time waits between frames for the transfers in flight), never blocking a frame, and their
// callbacks run in that poll.
class CurlHttpClient : public HttpClient {
 public:
  static constexpr std::size_t kMaxReplyBytes = std::size_t{16} * 1024 * 1024;
  static constexpr double kDownloadTimeoutSeconds = 60.0;

  // Polled by `engine` each frame, and known to it as work away from the frame loop, when one is given;
  // otherwise the owner calls Poll.
  explicit CurlHttpClient(engine::Engine* engine);
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  RequestId Send(HttpRequest request, const engine::Tracked* owner, HttpCallback done) override;
  RequestId Download(const std::string& url, const engine::Tracked* owner, HttpCallback done) override;
  void Cancel(RequestId id) override;
  int InFlight() const override;
  void Poll() override;
  // Sleeps until a transfer has something to do or `ms` have passed, and notes the transfers that ended,
  // without running callbacks.
  void WaitForActivity(int ms);

  // Replies longer than this fail; set lower by tests.
  void SetMaxReplyBytes(std::size_t bytes) { maxReplyBytes_ = bytes; }

 private:
  struct Transfer;
  struct Finished;

  void Collect();
  void DropOrphans();
  void Fail(RequestId id, const engine::Tracked* owner, HttpCallback done, std::string error);
  void Remove(Transfer& transfer);

  void* multi_ = nullptr;
  RequestId nextId_ = 1;
  std::size_t maxReplyBytes_ = kMaxReplyBytes;
  std::map<RequestId, std::unique_ptr<Transfer>> transfers_;
  std::vector<Finished> finished_;
  std::vector<Finished> ready_;
  bool delivering_ = false;
  std::unique_ptr<engine::OffLoop::Registration> offLoop_;
};

}  // namespace platform::desktop
