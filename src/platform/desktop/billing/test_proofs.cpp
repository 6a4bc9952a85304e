#include "platform/desktop/billing/test_proofs.h"

#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace platform::desktop::test_proofs {

using Json = nlohmann::ordered_json;

std::string Checksum(std::string_view text) {
  const std::string input = std::string(kStore) + "|" + std::string(text);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("SHA-256 failed");
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
  return hex;
}

std::string Base64(std::string_view bytes) {
  std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
  int written = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<int>(bytes.size()));
  return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(written));
}

std::string RandomHex(int count) {
  std::vector<unsigned char> bytes(static_cast<size_t>(count));
  if (RAND_bytes(bytes.data(), count) != 1) throw std::runtime_error("no random bytes");
  std::string hex;
  for (unsigned char b : bytes) hex += fmt::format("{:02x}", b);
  return hex;
}

std::string Receipt(const std::string& orderId, const std::string& productId, const std::string& packageName,
                    std::int64_t purchaseTime) {
  const std::string purchase = Json{
      {"orderId", orderId},
      {"packageName", packageName},
      {"productId", productId},
      {"purchaseTime", purchaseTime},
      {"store", kStore}}.dump();
  const std::string payload = Json{{"json", purchase}, {"signature", Checksum(purchase)}}.dump();
  return Json{{"Store", kStore}, {"TransactionID", orderId}, {"Payload", payload}}.dump();
}

std::string IdToken(const std::string& account, const std::string& applicationId) {
  const std::string claims = Json{{"iss", kStore}, {"sub", account}, {"aud", applicationId}}.dump();
  const std::string head = std::string(kStore) + "." + Base64(claims);
  return head + "." + Checksum(head);
}

}  // namespace platform::desktop::test_proofs
