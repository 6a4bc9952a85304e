// The server's request envelope on any input. The first byte chooses the shape: even, the four sealed
// fields as they arrive ("rcs", "reqTag", "reqID", "reqBody", one a line, absent past the last line);
// odd, a sign and a body of any text sealed the way the game seals them, so that the opener's reading of
// the sign and the body is reached too. An envelope that opens must give an object and a user id.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "client_kit/kv_security.h"
#include "envelope.h"

namespace {

const std::string kApplicationId = "org.example.quobbeton";

// The keys of a fresh data folder (the folder itself is gone again) and an opener for them.
struct Setup {
  explicit Setup(devserver::RequestKeys made)
      : keys(std::move(made)),
        opener(keys, kApplicationId),
        rcs(*KvSecurity::AESEncrypt(kApplicationId, keys.aesKey, keys.iv)) {}
  devserver::RequestKeys keys;
  devserver::EnvelopeOpener opener;
  std::string rcs;
};

devserver::RequestKeys FreshKeys() {
  std::string folder = (std::filesystem::temp_directory_path() / "quobbeton-envelope-XXXXXX").string();
  if (!::mkdtemp(folder.data())) std::abort();
  devserver::RequestKeys keys = devserver::RequestKeys::LoadOrCreate(folder, [](const std::string&) {});
  std::filesystem::remove_all(folder);
  return keys;
}

Setup& Get() {
  static Setup setup(FreshKeys());
  return setup;
}

std::vector<std::string> Lines(const std::string& text, std::size_t most) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (lines.size() + 1 < most) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Setup& s = Get();
  const std::uint8_t shape = data[0];
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  devserver::SealedRequest in;
  if (shape % 2 == 0) {
    const auto lines = Lines(rest, 4);
    std::optional<std::string>* fields[] = {&in.rcs, &in.tag, &in.id, &in.body};
    for (std::size_t i = 0; i < lines.size(); ++i) *fields[i] = lines[i];
    if (shape & 2) in.rcs = s.rcs;
  } else {
    // sign fields ("|" stands for the separator), request key, plain body
    const auto lines = Lines(rest, 3);
    std::string fields = lines[0];
    for (char& c : fields)
      if (c == '|') c = s.keys.signSeparator[0];
    std::string requestKey = lines.size() > 1 ? lines[1] : "";
    requestKey.resize(16, 'k');
    const std::string plain = lines.size() > 2 ? lines[2] : "";
    auto sign = KvSecurity::AESEncrypt(fields, s.keys.aesKey, s.keys.iv);
    if (!sign) return 0;
    auto tag = KvSecurity::RSAEncrypt(*sign + requestKey, s.keys.publicKey);
    auto body = KvSecurity::AESEncrypt(plain, requestKey, s.keys.iv);
    if (!tag || !body) return 0;
    in.rcs = s.rcs;
    in.tag = *tag;
    in.body = *body;
    in.id = *KvSecurity::Md5Encrypt(*body + s.keys.digestSeparator + plain);
  }
  nlohmann::json keys;
  devserver::RequestSign sign;
  const bool appSign = (shape & 4) == 0;
  if (!s.opener.Open(in, keys, sign, appSign)) {
    if (!keys.is_object()) std::abort();
    if (!sign.uid.empty() && !(in.tag && in.id && in.body)) std::abort();
  }
  return 0;
}
