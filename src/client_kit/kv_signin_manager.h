#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "platform/signin/apple_sign_in.h"
#include "platform/signin/google_sign_in.h"

// Google Sign-In and Sign in with Apple behind two calls, each ending in the provider's user or a
// KvSigninError. A scene object kept across scene loads; the first one wins. The providers are the
// platform's, handed over by the application before the first scene.
class KvSigninManager : public engine::Component {
 public:
  enum class KvSigninError : std::int32_t { Default = 0, Canceled = 1, Unspport = 2 };
  using GoogleSuccess = std::function<void(const platform::GoogleSignInUser&)>;
  using AppleSuccess = std::function<void(const std::string& userId)>;
  using Failure = std::function<void(KvSigninError)>;

  static KvSigninManager* Instance() { return _instance.get(); }
  // `googleClientId` is the settings' Google web client id; when given it replaces the scene's.
  static void SetProviders(platform::GoogleSignIn* google, platform::AppleSignIn* apple,
                           std::string googleClientId = {});

  void Configure(engine::Fields& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void SignInGoogle(GoogleSuccess successCallback, Failure failureCallback);
  void SignInApple(AppleSuccess successCallback, Failure failureCallback);
  bool CanSignInApple() const;
  void SignOutGoogle();
  void DisconnectGoogle();

  // The Google web client id as the scene gives it; the settings' one, when given, is used instead.
  std::string androidClientId;
  std::string iOSClientId;

  bool hasAppleManager() const { return _appleAuthManager != nullptr; }

 private:
  static inline engine::Handle<KvSigninManager> _instance;
  static inline platform::GoogleSignIn* google_ = nullptr;
  static inline platform::AppleSignIn* apple_ = nullptr;
  static inline std::string googleClientId_;
  std::unique_ptr<platform::AppleAuthManager> _appleAuthManager;
};
