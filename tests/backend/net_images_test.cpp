// The picture cache: a stored picture is read off the frame loop, and a read still pending when the game
// quits neither holds the quit up nor reaches into the torn-down services afterwards.
#include <condition_variable>

#include "backend_fixture.h"
#include "engine/render/sprite.h"

namespace {

// The data folder of the services, with reads that take as long as a slow disk's: each waits up to three
// seconds. What happens to the reads is kept apart from the object, so that it can be told after the
// object is gone.
class SlowFiles : public platform::Files {
 public:
  struct Watch {
    std::mutex lock;
    std::condition_variable wake;
    bool destroyed = false;
    int readsAfterDestruction = 0;
  };

  SlowFiles(std::unique_ptr<platform::Files> inner, std::shared_ptr<Watch> watch)
      : inner_(std::move(inner)), watch_(std::move(watch)) {}
  ~SlowFiles() override {
    std::lock_guard guard(watch_->lock);
    watch_->destroyed = true;
    watch_->wake.notify_all();
  }

  std::optional<std::string> ReadFile(std::string_view path) const override {
    auto watch = watch_;  // the object may be gone when the wait ends
    std::unique_lock guard(watch->lock);
    watch->wake.wait_for(guard, std::chrono::seconds(3));
    if (watch->destroyed) {
      ++watch->readsAfterDestruction;
      return std::nullopt;
    }
    guard.unlock();
    return inner_->ReadFile(path);
  }

  std::string persistentDataPath() const override { return inner_->persistentDataPath(); }
  std::optional<std::filesystem::path> Resolve(std::string_view path) const override {
    return inner_->Resolve(path);
  }
  bool Exists(std::string_view path) const override { return inner_->Exists(path); }
  bool WriteFileAtomic(std::string_view path, std::string_view bytes) override {
    return inner_->WriteFileAtomic(path, bytes);
  }
  bool CreateDirectory(std::string_view path) override { return inner_->CreateDirectory(path); }
  std::string streamingAssetsPath() const override { return inner_->streamingAssetsPath(); }
  std::optional<std::string> ReadShipped(std::string_view address) const override {
    return inner_->ReadShipped(address);
  }

 private:
  std::unique_ptr<platform::Files> inner_;
  std::shared_ptr<Watch> watch_;
};

using ImagesTest = BackendTest;

TEST_F(ImagesTest, QuittingDuringAStoredPictureReadNeitherWaitsNorTouchesTheServices) {
  auto watch = std::make_shared<SlowFiles::Watch>();
  services_->files = std::make_unique<SlowFiles>(std::move(services_->files), watch);
  const std::string icon = services_->files->persistentDataPath() + "/ImageDir/7.jpg";
  ASSERT_TRUE(services_->files->CreateDirectory(services_->files->persistentDataPath() + "/ImageDir"));
  ASSERT_TRUE(services_->files->WriteFileAtomic(icon, "stored bytes"));

  auto loaded = std::make_shared<std::shared_ptr<engine::Sprite>>();
  net().StartRoutine(NetManager::LoadImageAsync(icon, loaded));
  Step();

  // The game's quit: the scenes go, then the services, then the engine.
  const auto start = std::chrono::steady_clock::now();
  rootObject_->Destroy();
  rootObject_ = nullptr;
  engine_->Step(false);
  services_.reset();
  engine_.reset();
  const auto took = std::chrono::steady_clock::now() - start;

  EXPECT_LT(took, std::chrono::seconds(1)) << "the quit waited for the pending read";
  EXPECT_FALSE(*loaded);
  // Whatever was still reading has had its time by now.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::lock_guard guard(watch->lock);
  EXPECT_EQ(watch->readsAfterDestruction, 0) << "a read reached the services after the quit";
}

}  // namespace
