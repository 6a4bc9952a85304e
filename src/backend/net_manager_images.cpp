// Pictures from addresses the backend sends (the avatar, the wheel icons): downloaded, kept in the data
// folder and turned into sprites. Only bytes that decode as a picture are kept.
#include <filesystem>
#include <optional>

#include "backend/net_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/sprite.h"
#include "engine/resources.h"
#include "platform/services.h"

namespace {

struct DownloadState {
  bool done = false;
  platform::HttpResponse response;
};

// A stored picture's bytes, filled in away from the frame loop; `done` is set on the loop once they are.
struct StoredRead {
  bool done = false;
  std::optional<std::string> bytes;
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
  auto load = LoadSpriteFromPathAsync(std::move(imagePath), std::move(result));
  co_await load;
}

engine::Routine NetManager::LoadSpriteFromPathAsync(std::string path,
                                                    std::shared_ptr<std::shared_ptr<engine::Sprite>> result) {
  const std::optional<std::filesystem::path> file = Platform().files->Resolve(path);
  // The read runs away from the frame loop and holds nothing but the path and the state it fills in: the
  // game may quit while the read is pending, and then neither waits for it nor is reached by it.
  auto read = std::make_shared<StoredRead>();
  if (file) {
    engine::Eng().offLoop().Run([read, at = *file] { read->bytes = engine::ReadFile(at); },
                                [read] { read->done = true; });
  } else {
    read->done = true;
  }
  auto ready = [read] { return read->done; };
  auto readDone = engine::Until(ready);
  co_await readDone;
  std::optional<std::string> bytes = std::move(read->bytes);
  // The decode comes back to the frame loop.
  std::shared_ptr<engine::Sprite> sprite;
  if (bytes) sprite = engine::Sprite::FromBytes(std::move(*bytes), path);
  if (!sprite) {
    // Unreadable or no picture: drop it, so that the next visit fetches it again.
    engine::Log::Warning("Stored image dropped: " + path);
    if (file) {
      std::error_code ignored;
      std::filesystem::remove(*file, ignored);
    }
  }
  if (result) *result = std::move(sprite);
}
