#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "cipher.h"

namespace devserver {

// The request cipher values of one data folder: made on first start and kept there, the private key
// readable by its owner only.
struct RequestKeys {
  std::string aesKey;           // 16 hexadecimal digits
  std::string iv;               // 16 characters
  std::string signSeparator;    // one character
  std::string digestSeparator;  // three characters
  std::string publicKey;        // Base64 SubjectPublicKeyInfo
  cipher::RsaKey privateKey;

  // A damaged file is set aside and made anew, and `warn` told of it.
  static RequestKeys LoadOrCreate(const std::filesystem::path& dataDir,
                                  const std::function<void(const std::string&)>& warn);
};

// What arrives with a request, before it is opened.
struct SealedRequest {
  std::optional<std::string> rcs, tag, id, body;
};

// What the sign inside "reqTag" tells of a request: the user id the game had, and when the game sealed it,
// in seconds since 1970 by the game's clock.
struct RequestSign {
  std::string uid;
  std::int64_t seconds = 0;
};

// Opens and checks request envelopes: the application sign ("rcs"), the per-request key inside
// "reqTag", the body, and the digest in "reqID" that ties the body to its plain text.
class EnvelopeOpener {
 public:
  EnvelopeOpener(const RequestKeys& keys, const std::string& applicationId);

  // Fills `keys` (an object, empty for a request without keys) and `sign` (empty without keys). Gives
  // the reason when the envelope does not hold. Without `appSign`, "rcs" is not looked at and the keys
  // are required.
  std::optional<std::string> Open(const SealedRequest& in, nlohmann::json& keys, RequestSign& sign,
                                  bool appSign = true) const;

 private:
  const RequestKeys& keys_;
  std::string applicationId_;
  std::string expectedRcs_;
};

}  // namespace devserver
