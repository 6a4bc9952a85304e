#include "backend/safety_manager.h"

#include <stdexcept>

#include "client_kit/kv_networking.h"
#include "client_kit/kv_security.h"

namespace {

constexpr std::size_t kBodyKeyLength = 16;

}  // namespace

std::optional<ReqUserInfo> SafetyManager::GetSafetyInfo(const std::string& content, const std::string& uid) {
  if (content.empty()) return std::nullopt;
  const platform::CipherSettings& cipher = KvNetworking::Cipher();
  const auto sign = KvNetworking::RequestSign(uid);
  if (!sign || sign->size() < kBodyKeyLength) throw std::runtime_error("the request sign cannot be made");
  const std::string password = sign->substr(sign->size() - kBodyKeyLength);
  auto sealed = KvSecurity::AESEncrypt(content, password, cipher.iv);
  if (!sealed) throw std::runtime_error("the request body cannot be sealed");

  ReqUserInfo info;
  info.content = std::move(*sealed);
  info.unencryptedContent = content;
  info.reqTag = sealing::RSA::EncryptByPublicKey(*sign, cipher.rsaPublicKey);
  info.reqID = KvSecurity::Md5Encrypt(info.content + cipher.digestSeparator + content).value_or("");
  return info;
}

std::string sealing::RSA::EncryptByPublicKey(const std::string& data, const std::string& publicKey) {
  auto sealed = KvSecurity::RSAEncrypt(data, publicKey);
  if (!sealed) throw std::runtime_error("RSA encryption failed: the key is unusable or the data too long");
  return *sealed;
}
