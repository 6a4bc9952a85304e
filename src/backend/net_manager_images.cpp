// Pictures from addresses the backend sends (the avatar, the wheel icons): downloaded, kept in the data
// folder and turned into sprites. Only bytes that decode as a picture are kept.
#include <filesystem>
#include <future>

#include "backend/net_manager.h"
#include "engine/log.h"
#include "engine/render/sprite.h"
#include "platform/services.h"

namespace {

struct DownloadState {
  bool done = false;
  platform::HttpResponse response;
};

}  // namespace

engine::Routine NetManager::DownloadImageCoroutine(std::string imageUrl, std::string savePath,
                                                   SpriteCallback onComplete) {
  auto state = std::make_shared<DownloadState>();
  Platform().http->Download(imageUrl, nullptr, [state](const platform::HttpResponse& response) {
    state->response = response;
    state->done = true;
  });
  // Conditions and awaitables are named locals: GCC 12 mishandles temporaries inside co_await expressions.
  auto done = [state] { return state->done; };
  auto arrived = engine::Until(done);
  co_await arrived;
  const auto& response = state->response;
  std::shared_ptr<engine::Sprite> sprite;
  std::string error = response.error;
  if (response.ok) {
    sprite = engine::Sprite::FromBytes(response.body, savePath);
    if (!sprite) error = "the reply is not a picture";
  }
  if (!sprite) {
    engine::Log::Warning("Image download failed. Error: " + (error.empty() ? std::string("unknown") : error));
    co_return;
  }
  if (!Platform().files->WriteFileAtomic(savePath, response.body))
    engine::Log::Warning("Image could not be stored: " + savePath);
  if (onComplete) onComplete(std::move(sprite));
}

engine::Routine NetManager::LoadImageAsync(std::string imagePath,
                                           std::shared_ptr<std::shared_ptr<engine::Sprite>> result) {
  platform::Files* files = Platform().files.get();
  // The read runs on a worker thread; the decode comes back to the frame loop.
  auto read = std::make_shared<std::future<std::optional<std::string>>>(
      std::async(std::launch::async, [files, imagePath] { return files->ReadFile(imagePath); }));
  auto ready = [read] { return read->wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
  auto readDone = engine::Until(ready);
  co_await readDone;
  std::optional<std::string> bytes = read->get();
  std::shared_ptr<engine::Sprite> sprite;
  if (bytes) sprite = engine::Sprite::FromBytes(std::move(*bytes), imagePath);
  if (!sprite) {
    // Unreadable or no picture: drop it, so that the next visit fetches it again.
    engine::Log::Warning("Stored image dropped: " + imagePath);
    if (auto path = files->Resolve(imagePath)) {
      std::error_code ignored;
      std::filesystem::remove(*path, ignored);
    }
  }
  if (result) *result = std::move(sprite);
}
