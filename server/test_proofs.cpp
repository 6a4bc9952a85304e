/*
 * Makes and checks the test purchases and sign-in tokens. The signing and the checking functions
 * share Checksum, so a change to it or to kTestStore makes proofs issued earlier fail. The readers
 * test the checksum before they parse, and answer malformed content with an empty result or false
 * instead of an exception.
 */
#include "test_proofs.h"

#include <nlohmann/json.hpp>

#include "cipher.h"

namespace devserver {

using nlohmann::json;

namespace {
// The store name goes in front of the text: for "{}" the hash is taken over "DesktopTest|{}".
std::string Checksum(std::string_view text) {
  return cipher::Sha256Hex(std::string(kTestStore) + "|" + std::string(text));
}
}  // namespace

std::string SignTestPurchase(const std::string& purchaseText) {
  return Checksum(purchaseText);
}

std::optional<TestPurchase> ReadTestPurchase(const std::string& purchaseText, const std::string& signature) {
  // The checksum covers the exact bytes, so the same JSON with other spacing or key order does not
  // match.
  if (signature != Checksum(purchaseText)) return std::nullopt;
  json data = json::parse(purchaseText, nullptr, false);
  try {
    if (!data.is_object() || data.value("store", "") != kTestStore) return std::nullopt;
    // The three texts must be present, or at() throws and the catch below gives nothing; a missing
    // purchaseTime becomes 0.
    TestPurchase p{data.at("orderId").get<std::string>(), data.at("productId").get<std::string>(),
                   data.at("packageName").get<std::string>(), data.value("purchaseTime", std::int64_t{0})};
    if (p.orderId.empty() || p.productId.empty()) return std::nullopt;
    return p;
  } catch (const json::exception&) {
    return std::nullopt;
  }
}

std::string MakeTestIdToken(const std::string& account, const std::string& applicationId) {
  json claims = {{"iss", kTestStore}, {"sub", account}, {"aud", applicationId}};
  std::string head = std::string(kTestStore) + "." + cipher::Base64Encode(claims.dump());
  // The checksum covers the prefix and the encoded claims together.
  return head + "." + Checksum(head);
}

bool CheckTestIdToken(const std::string& idToken, const std::string& account,
                      const std::string& applicationId) {
  // The checksum is hexadecimal and holds no dot, so the last dot is where it begins.
  const std::size_t last = idToken.rfind('.');
  if (last == std::string::npos) return false;
  const std::string head = idToken.substr(0, last);
  const std::string prefix = std::string(kTestStore) + ".";
  // rfind from position 0 is a starts-with test. It also keeps the substr below in range:
  // "DesktopTest.abc" splits into the head "DesktopTest", which lacks the dot and is refused.
  if (head.rfind(prefix, 0) != 0 || idToken.substr(last + 1) != Checksum(head)) return false;
  auto text = cipher::Base64Decode(head.substr(prefix.size()));
  if (!text) return false;
  json claims = json::parse(*text, nullptr, false);
  try {
    return claims.is_object() && claims.value("iss", "") == kTestStore &&
           claims.value("sub", "") == account && claims.value("aud", "") == applicationId;
  } catch (const json::exception&) {
    return false;  // a claim of the wrong kind
  }
}

bool IsTestAppleAccount(const std::string& account) {
  const std::string prefix = std::string(kTestStore) + ".";
  // The prefix alone is 12 characters long, so an id needs at least 13.
  return account.size() > prefix.size() && account.rfind(prefix, 0) == 0;
}

}  // namespace devserver
