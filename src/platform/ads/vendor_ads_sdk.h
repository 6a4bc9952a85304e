#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

// The advert network of the engine's vendor, as far as the mediation uses it. Adverts are addressed by
// placement id; results go to listener objects or to the callbacks of banner options, on the frame loop
// and on a later frame than their cause. A listener that is destroyed hears nothing further.
class VendorAdsSdk {
 public:
  enum class InitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
  enum class LoadError { Unknown, Initialize, Internal, InvalidArgument, NoFill, Timeout };
  enum class ShowError {
    Unknown,
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError
  };
  enum class ShowCompletionState { Completed, Skipped, Unknown };
  enum class BannerPosition { TopCenter, BottomCenter };

  // Base of every listener: it knows when it is gone.
  class Listener {
   public:
    Listener() : self_(std::make_shared<Listener*>(this)) {}
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    virtual ~Listener() { *self_ = nullptr; }
    std::weak_ptr<Listener*> Token() const { return self_; }

   private:
    std::shared_ptr<Listener*> self_;
  };
  class InitializationListener : public virtual Listener {
   public:
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
  };
  class LoadListener : public virtual Listener {
   public:
    virtual void OnVendorAdsAdLoaded(const std::string& placementId) = 0;
    virtual void OnVendorAdsFailedToLoad(const std::string& placementId, LoadError error,
                                         const std::string& message) = 0;
  };
  class ShowListener : public virtual Listener {
   public:
    virtual void OnVendorAdsShowFailure(const std::string& placementId, ShowError error,
                                        const std::string& message) = 0;
    virtual void OnVendorAdsShowStart(const std::string& placementId) = 0;
    virtual void OnVendorAdsShowClick(const std::string& placementId) = 0;
    virtual void OnVendorAdsShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
  };

  struct BannerLoadOptions {
    std::function<void()> loadCallback;
    std::function<void(std::string)> errorCallback;
  };
  struct BannerOptions {
    std::function<void()> clickCallback;
    std::function<void()> hideCallback;
    std::function<void()> showCallback;
  };

  virtual ~VendorAdsSdk() = default;

  virtual bool IsInitialized() const = 0;
  virtual bool IsSupported() const = 0;
  virtual void Initialize(const std::string& gameId, bool testMode, InitializationListener* listener) = 0;

  virtual void SetBannerPosition(BannerPosition position) = 0;
  virtual void LoadBanner(const std::string& placementId, const BannerLoadOptions& options) = 0;
  virtual bool IsBannerLoaded() const = 0;
  virtual void ShowBanner(const std::string& placementId, const BannerOptions& options) = 0;
  // Hides the banner, destroying it only when asked.
  virtual void HideBanner(bool destroy = false) = 0;

  virtual void Load(const std::string& placementId, LoadListener* listener) = 0;
  virtual void Show(const std::string& placementId, ShowListener* listener) = 0;
};

}  // namespace platform
