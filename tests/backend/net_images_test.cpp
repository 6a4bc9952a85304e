// The picture cache: a stored picture is read off the frame loop, and a read still pending when the game
// quits neither holds the quit up nor reaches into the torn-down services afterwards.
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "backend_fixture.h"
#include "engine/render/sprite.h"
#include "engine/resources.h"

namespace {

// A stored picture on a disk that does not answer: a named pipe, whose read waits until the test writes
// to it. The read is let through when the test says so, or after ten seconds, so that a quit that waits
// for the read does not wait for ever; `released` tells which came first.
class StalledPicture {
 public:
  explicit StalledPicture(std::filesystem::path file) : file_(std::move(file)) {
    ok_ = ::mkfifo(file_.c_str(), 0600) == 0;
    if (ok_) writer_ = std::thread([this] { Serve(); });
  }
  ~StalledPicture() {
    Release();
    if (writer_.joinable()) writer_.join();
  }
  bool ok() const { return ok_; }
  bool released() {
    std::lock_guard guard(lock_);
    return released_;
  }
  void Release() {
    std::lock_guard guard(lock_);
    released_ = true;
    wake_.notify_all();
  }

 private:
  void Serve() {
    {
      std::unique_lock guard(lock_);
      wake_.wait_for(guard, std::chrono::seconds(10), [this] { return released_; });
      released_ = true;
    }
    // Waits for the reader to open its end; a read that never began gives up after a while.
    for (int tries = 0; tries < 5000; ++tries) {
      const int fd = ::open(file_.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) {
        static constexpr char kBytes[] = "stored bytes";
        [[maybe_unused]] const ssize_t written = ::write(fd, kBytes, sizeof kBytes - 1);
        ::close(fd);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  std::filesystem::path file_;
  bool ok_ = false;
  std::mutex lock_;
  std::condition_variable wake_;
  bool released_ = false;
  std::thread writer_;
};

// The data folder of the services, counting the reads of one file that go through them. That file is
// read with what the count keeps, so that a read still waiting when the services go ends safely.
class WatchedFiles : public platform::Files {
 public:
  struct Watch {
    std::string path;
    std::filesystem::path file;
    std::atomic<int> reads{0};
  };

  WatchedFiles(std::unique_ptr<platform::Files> inner, std::shared_ptr<Watch> watch)
      : inner_(std::move(inner)), watch_(std::move(watch)) {}

  std::optional<std::string> ReadFile(std::string_view path) const override {
    if (path != watch_->path) return inner_->ReadFile(path);
    auto watch = watch_;
    ++watch->reads;
    return engine::ReadFile(watch->file);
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
  const std::string dir = services_->files->persistentDataPath() + "/ImageDir";
  ASSERT_TRUE(services_->files->CreateDirectory(dir));
  auto watch = std::make_shared<WatchedFiles::Watch>();
  watch->path = dir + "/7.jpg";
  watch->file = *services_->files->Resolve(watch->path);
  services_->files = std::make_unique<WatchedFiles>(std::move(services_->files), watch);
  const std::string& icon = watch->path;
  StalledPicture disk(watch->file);
  ASSERT_TRUE(disk.ok());

  auto loaded = std::make_shared<std::shared_ptr<engine::Sprite>>();
  net().StartRoutine(NetManager::LoadImageAsync(icon, loaded));
  engine_->Step(false);  // a frame of real-time play: nothing waits for the read

  // The game's quit: the scenes go, then the services, then the engine.
  rootObject_->Destroy();
  rootObject_ = nullptr;
  engine_->Step(false);
  services_.reset();
  engine_.reset();
  EXPECT_FALSE(disk.released()) << "the quit waited for the pending read";
  EXPECT_FALSE(*loaded);
  EXPECT_EQ(watch->reads, 0) << "the picture was read through the services";
  // The read ends after the quit.
  disk.Release();
}

}  // namespace
