#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/handle.h"
#include "platform/device.h"
#include "platform/settings.h"
#include "platform/signin/apple_sign_in.h"
#include "platform/signin/google_sign_in.h"

namespace engine {
class Object;
}

namespace platform {
class Files;
}

namespace platform::desktop {

// The sheet that both sign-in stand-ins show: the provider, a test account made once for this data
// folder, and the buttons btnSignInAccept and btnSignInCancel. It says that it is a test.
//
// Settings: "standIns": {"signIn": {"mode": ..., "seconds": ...}}: "fail" makes every sign-in fail,
// "stall" never answer, "late" open the sheet after "seconds" of game time.
class SignInSheet {
 public:
  enum class Provider { Google, Apple };
  static constexpr const char* kTemplate = "UI/StandIn/SignInSheet";
  static constexpr const char* kAccountsFile = "sign-in-stand-in.json";

  SignInSheet(const Settings& settings, Files* files);
  ~SignInSheet();

  // Asks the player; `done` gets true for accept, false for cancel. With mode "fail", `failed` runs.
  void Ask(Provider provider, std::function<void(bool accepted)> done, std::function<void()> failed);
  // The question in hand, if any.
  std::optional<Provider> asking() const { return asking_; }
  // Answers it, as the buttons do.
  void Answer(bool accept);
  // The test account of a provider, made on first use and kept in the data folder.
  std::string Account(Provider provider);

 private:
  void Open();
  void Close();

  Files* files_;
  StandInBehaviour behaviour_;
  std::optional<Provider> asking_;
  std::function<void(bool)> done_;
  engine::Handle<engine::Object> sheet_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class DesktopGoogleSignIn : public GoogleSignIn {
 public:
  DesktopGoogleSignIn(SignInSheet& sheet, std::string applicationId);
  void Configure(const GoogleSignInConfiguration& configuration) override { configuration_ = configuration; }
  const GoogleSignInConfiguration& configuration() const { return configuration_; }
  void SignIn(Done done) override;
  void SignOut() override {}
  void Disconnect() override {}

 private:
  SignInSheet& sheet_;
  std::string applicationId_;
  GoogleSignInConfiguration configuration_;
};

// Sign in with Apple exists where the device layer says iPhone.
class DesktopAppleSignIn : public AppleSignIn {
 public:
  DesktopAppleSignIn(SignInSheet& sheet, DevicePlatform platform);
  bool IsCurrentPlatformSupported() const override { return platform_ == DevicePlatform::IPhone; }
  std::unique_ptr<AppleAuthManager> CreateManager() override;

 private:
  SignInSheet& sheet_;
  DevicePlatform platform_;
};

}  // namespace platform::desktop
