/*
 * Offers sign-in through providers held in static members, so they can be set before a manager
 * exists. The first manager to wake becomes the shared instance and hands Google its client id in
 * Start, so SetProviders has to come before that. Google's answers are translated from a status,
 * Apple's from a credential or an error. The Apple manager is created at the first Apple sign-in
 * and driven from Update after that.
 */
#include "client_kit/kv_signin_manager.h"

#include <utility>

#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/templates.h"

QB_COMPONENT(KvSigninManager);

void KvSigninManager::SetProviders(platform::GoogleSignIn* google, platform::AppleSignIn* apple,
                                   std::string googleClientId) {
  google_ = google;
  apple_ = apple;
  googleClientId_ = std::move(googleClientId);
}

void KvSigninManager::Configure(engine::Fields& fields) {
  fields.Get("androidClientId", androidClientId);
  fields.Get("iOSClientId", iOSClientId);
}

void KvSigninManager::Awake() {
  if (_instance && _instance.get() != this) {
    // A second manager takes its whole node with it, and the early return leaves the shared
    // instance untouched.
    node().Destroy();
    return;
  }
  _instance = this;
  engine::Eng().scenes().DontDestroyOnLoad(&node());
}

void KvSigninManager::Start() {
  // A duplicate must not configure the provider again with its own scene's client id.
  if (_instance.get() != this || !google_) return;
  google_->Configure({googleClientId_.empty() ? androidClientId : googleClientId_, true, true, true});
}

void KvSigninManager::Update() {
  if (_appleAuthManager) _appleAuthManager->Update();
}

void KvSigninManager::SignInGoogle(GoogleSuccess successCallback, Failure failureCallback) {
  if (!google_) {
    // The callbacks may be empty, and calling an empty std::function throws, so they are tested
    // before use here and below.
    if (failureCallback) failureCallback(KvSigninError::Default);
    return;
  }
  // The provider answers on the frame loop; once this manager is gone, nobody is waiting any more.
  google_->SignIn(
      Bind([successCallback = std::move(successCallback), failureCallback = std::move(failureCallback)](
               platform::GoogleSignInStatus status, const platform::GoogleSignInUser& user) {
        switch (status) {
          case platform::GoogleSignInStatus::Canceled:
            if (failureCallback) failureCallback(KvSigninError::Canceled);
            break;
          case platform::GoogleSignInStatus::Failed:
            if (failureCallback) failureCallback(KvSigninError::Default);
            break;
          case platform::GoogleSignInStatus::Success:
            if (successCallback) successCallback(user);
            break;
        }
      }));
}

bool KvSigninManager::CanSignInApple() const {
  return apple_ && apple_->IsCurrentPlatformSupported();
}

void KvSigninManager::SignInApple(AppleSuccess successCallback, Failure failureCallback) {
  if (!CanSignInApple()) {
    if (failureCallback) failureCallback(KvSigninError::Unspport);
    return;
  }
  // Kept for later sign-ins, so Update goes on driving the same manager.
  if (!_appleAuthManager) _appleAuthManager = apple_->CreateManager();
  // `failureCallback` is copied here because onError below needs it as well; that second lambda
  // may then take it by move.
  auto onCredential = [successCallback = std::move(successCallback),
                       failureCallback](const platform::AppleCredential& credential) {
    if (credential.kind == platform::AppleCredentialKind::AppleId) {
      if (successCallback) successCallback(credential.user);
    } else if (failureCallback) {
      failureCallback(KvSigninError::Default);
    }
  };
  // The provider's error text is dropped, so a failure on Apple's side reaches the caller as
  // Default.
  auto onError = [failureCallback = std::move(failureCallback)](const std::string&) {
    if (failureCallback) failureCallback(KvSigninError::Default);
  };
  _appleAuthManager->LoginWithAppleId({true, true}, "", "", std::move(onCredential), std::move(onError));
}

void KvSigninManager::SignOutGoogle() {
  if (google_) google_->SignOut();
}

void KvSigninManager::DisconnectGoogle() {
  if (google_) google_->Disconnect();
}
