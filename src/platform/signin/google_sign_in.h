#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

// The Google account that a sign-in returns.
struct GoogleSignInUser {
  std::string userId;
  std::optional<std::string> displayName;
  std::optional<std::string> email;
  std::optional<std::string> imageUrl;
  std::optional<std::string> idToken;
};

struct GoogleSignInConfiguration {
  std::string webClientId;
  bool requestEmail = false;
  bool requestIdToken = false;
  bool requestProfile = false;
};

enum class GoogleSignInStatus { Success, Canceled, Failed };

// Google Sign-In on its default client. A sign-in completes later, on the frame loop.
class GoogleSignIn {
 public:
  using Done = std::function<void(GoogleSignInStatus status, const GoogleSignInUser& user)>;
  virtual ~GoogleSignIn() = default;
  virtual void Configure(const GoogleSignInConfiguration& configuration) = 0;
  virtual void SignIn(Done done) = 0;
  virtual void SignOut() = 0;
  virtual void Disconnect() = 0;
};

}  // namespace platform
