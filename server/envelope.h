#pragma once

#include <filesystem>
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

  static RequestKeys LoadOrCreate(const std::filesystem::path& dataDir);
};

// What arrives with a request, before it is opened.
struct SealedRequest {
  std::optional<std::string> rcs, tag, id, body;
};

// Opens and checks request envelopes: the application sign ("rcs"), the per-request key inside
// "reqTag", the body, and the digest in "reqID" that ties the body to its plain text.
class EnvelopeOpener {
 public:
  EnvelopeOpener(const RequestKeys& keys, const std::string& applicationId);

  // Fills `keys` (an object, empty for a request without keys) and `signUid` (the user id inside the
  // sign, empty without keys). Gives the reason when the envelope does not hold. Without `appSign`,
  // "rcs" is not looked at and the keys are required.
  std::optional<std::string> Open(const SealedRequest& in, nlohmann::json& keys, std::string& signUid,
                                  bool appSign = true) const;

 private:
  const RequestKeys& keys_;
  std::string applicationId_;
  std::string expectedRcs_;
};

}  // namespace devserver
