#include "envelope.h"

#include <charconv>
#include <functional>
#include <optional>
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

// What `read` makes of `file`. A file that is missing, or damaged and then set aside, is made from
// `fresh`, unless another server puts one there first.
template <class Read, class Fresh>
auto ReadOrCreate(const fs::path& file, Read read, Fresh fresh,
                  const std::function<void(const std::string&)>& warn) {
  if (fs::exists(file)) {
    if (auto value = read(ReadWholeFile(file))) return std::move(*value);
    // Nothing else depends on these values: the game is given the new ones as it starts.
    const fs::path aside = SetAside(file);
    if (!aside.empty())
      warn(file.string() + " was damaged: it is set aside as " + aside.filename().string() +
           " and made anew, and client-settings.json holds the new values");
  }
  if (auto value = read(CreatePrivateFileOnce(file, fresh()))) return std::move(*value);
  throw DamagedFile(file.string() + " was written damaged by another server on this folder; start again");
}

std::optional<cipher::RsaKey> ReadKey(const std::string& pem) {
  try {
    return cipher::RsaKey::FromPrivatePem(pem);
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

struct CipherValues {
  std::string aesKey, iv, signSeparator, digestSeparator;
};

std::optional<CipherValues> ReadValues(const std::string& text) {
  const json values = json::parse(text, nullptr, false);
  if (!values.is_object()) return std::nullopt;
  bool whole = true;
  auto field = [&](const char* name, std::size_t length) {
    auto it = values.find(name);
    whole =
        whole && it != values.end() && it->is_string() && it->get_ref<const std::string&>().size() == length;
    return whole ? it->get<std::string>() : "";
  };
  CipherValues v{field("aesKey", 16), field("iv", 16), field("signSeparator", 1),
                 field("digestSeparator", 3)};
  if (!whole) return std::nullopt;
  return v;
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

RequestKeys RequestKeys::LoadOrCreate(const fs::path& dataDir,
                                      const std::function<void(const std::string&)>& warn) {
  // Each file is made only where it is missing or damaged, and only if no other server (another copy of the
  // game on the same folder) has put one there meanwhile; every server then goes on with the files in place.
  cipher::RsaKey key = ReadOrCreate(
      dataDir / "request-key.pem", ReadKey, [] { return cipher::RsaKey::Generate(kRsaBits).PrivatePem(); },
      warn);
  CipherValues v = ReadOrCreate(
      dataDir / "request-cipher.json", ReadValues,
      [] {
        return json{{"aesKey", cipher::RandomHex(16)},
                    {"iv", cipher::RandomText(16, kIvAlphabet)},
                    {"signSeparator", cipher::RandomText(1, kSeparators)},
                    {"digestSeparator", cipher::RandomText(3, kSeparators)}}
            .dump(2);
      },
      warn);
  RequestKeys k{v.aesKey, v.iv, v.signSeparator, v.digestSeparator, "", std::move(key)};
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
