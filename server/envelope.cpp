#include "envelope.h"

#include <charconv>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "private_files.h"

namespace devserver {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr int kRsaBits = 2048;
constexpr std::size_t kRequestKeyLength = 16;
constexpr std::string_view kIvAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Separators that none of the signed fields (application id, user id, digits) can hold.
constexpr std::string_view kSeparators = "|~^!*$%&";

// What `file` holds; made from `fresh` when missing, unless another server puts it there first.
template <class Fresh>
std::string ReadOrCreate(const fs::path& file, Fresh fresh) {
  return fs::exists(file) ? ReadWholeFile(file) : CreatePrivateFileOnce(file, fresh());
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1) {
    parts.push_back(text.substr(start, at - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

}  // namespace

RequestKeys RequestKeys::LoadOrCreate(const fs::path& dataDir) {
  const fs::path valuesFile = dataDir / "request-cipher.json";
  const fs::path keyFile = dataDir / "request-key.pem";
  // Each file is made only where it is missing, and only if no other server (another copy of the game
  // on the same folder) has put one there meanwhile; every server then goes on with the files in place.
  const std::string pem =
      ReadOrCreate(keyFile, [] { return cipher::RsaKey::Generate(kRsaBits).PrivatePem(); });
  const std::string valuesText = ReadOrCreate(valuesFile, [] {
    return json{{"aesKey", cipher::RandomHex(16)},
                {"iv", cipher::RandomText(16, kIvAlphabet)},
                {"signSeparator", cipher::RandomText(1, kSeparators)},
                {"digestSeparator", cipher::RandomText(3, kSeparators)}}
        .dump(2);
  });
  const json values = json::parse(valuesText, nullptr, false);
  if (!values.is_object()) throw std::runtime_error(valuesFile.string() + " is damaged");
  RequestKeys k{values.value("aesKey", ""),
                values.value("iv", ""),
                values.value("signSeparator", ""),
                values.value("digestSeparator", ""),
                "",
                cipher::RsaKey::FromPrivatePem(pem)};
  if (k.aesKey.size() != 16 || k.iv.size() != 16 || k.signSeparator.size() != 1 ||
      k.digestSeparator.size() != 3) {
    throw std::runtime_error(valuesFile.string() + " is damaged");
  }
  k.publicKey = k.privateKey.PublicKeyBase64();
  return k;
}

EnvelopeOpener::EnvelopeOpener(const RequestKeys& keys, const std::string& applicationId)
    : keys_(keys), applicationId_(applicationId) {
  auto rcs = cipher::AesEncrypt(applicationId, keys.aesKey, keys.iv);
  if (!rcs) throw std::runtime_error("cannot seal the application id");
  expectedRcs_ = *rcs;
}

std::optional<std::string> EnvelopeOpener::Open(const SealedRequest& in, json& keys, RequestSign& sign,
                                                bool appSign) const {
  keys = json::object();
  sign = {};
  if (appSign && (!in.rcs || *in.rcs != expectedRcs_)) return "the application sign does not match";
  if (appSign && !in.tag && !in.id && !in.body) return std::nullopt;  // a request without keys
  if (!in.tag || !in.id || !in.body) return "the envelope is incomplete";

  auto sealedSign = keys_.privateKey.Decrypt(*in.tag);
  if (!sealedSign || sealedSign->size() < kRequestKeyLength) return "the request key does not open";
  const std::string requestKey = sealedSign->substr(sealedSign->size() - kRequestKeyLength);
  auto plain = cipher::AesDecrypt(*in.body, requestKey, keys_.iv);
  if (!plain) return "the body does not open";
  if (cipher::Md5Hex(*in.body + keys_.digestSeparator + *plain) != *in.id) return "the digest does not match";

  // The sign: application id, user id, seconds and a random number, joined by the separator.
  auto fields = cipher::AesDecrypt(*sealedSign, keys_.aesKey, keys_.iv);
  if (!fields) return "the sign does not open";
  const std::vector<std::string> parts = Split(*fields, keys_.signSeparator[0]);
  std::int64_t seconds = 0;
  const std::string& time = parts.size() == 4 ? parts[2] : std::string();
  const auto [end, error] = std::from_chars(time.data(), time.data() + time.size(), seconds);
  if (parts.size() != 4 || parts[0] != applicationId_ || parts[1].empty() || time.empty() ||
      error != std::errc() || end != time.data() + time.size())
    return "the sign does not match";

  keys = json::parse(*plain, nullptr, false);
  if (!keys.is_object()) {
    keys = json::object();
    return "the body is no JSON object";
  }
  sign = {parts[1], seconds};
  return std::nullopt;
}

}  // namespace devserver
