#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

enum class AppleCredentialKind { AppleId, Password };

// What an Apple login answers with: an Apple-ID credential carries the user id.
struct AppleCredential {
  AppleCredentialKind kind = AppleCredentialKind::AppleId;
  std::string user;
};

struct AppleLoginOptions {
  bool includeFullName = false;
  bool includeEmail = false;
};

// One Sign in with Apple session. Its answers are held until Update(), which the owner calls every frame.
class AppleAuthManager {
 public:
  virtual ~AppleAuthManager() = default;
  virtual void LoginWithAppleId(const AppleLoginOptions& options, const std::string& nonce,
                                const std::string& state,
                                std::function<void(const AppleCredential&)> onCredential,
                                std::function<void(const std::string& error)> onError) = 0;
  virtual void Update() = 0;
};

// Sign in with Apple.
class AppleSignIn {
 public:
  virtual ~AppleSignIn() = default;
  virtual bool IsCurrentPlatformSupported() const = 0;
  virtual std::unique_ptr<AppleAuthManager> CreateManager() = 0;
};

}  // namespace platform
