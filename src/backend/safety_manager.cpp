#include "backend/safety_manager.h"

#include <random>
#include <stdexcept>

#include "client_kit/kv_networking.h"
#include "client_kit/kv_security.h"
#include "engine/engine.h"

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

std::string SafetyManager::Encrypt_AES(const std::string& str) {
  const platform::CipherSettings& cipher = KvNetworking::Cipher();
  auto sealed = KvSecurity::AESEncrypt(str, cipher.aesKey, cipher.iv);
  if (!sealed) throw std::runtime_error("the text cannot be sealed");
  return *sealed;
}

std::string SafetyManager::EncryptProcess_AES(const std::string& str, const std::string& userId) {
  (void)userId;
  std::string sealed = Encrypt_AES(str);
  std::string form;
  for (char c : sealed) form += c == '+' ? std::string("%2B") : std::string(1, c);
  return form;
}

std::string SafetyManager::Decrypt_AES(const std::string& str) {
  const platform::CipherSettings& cipher = KvNetworking::Cipher();
  auto opened = KvSecurity::AESDecrypt(str, cipher.aesKey, cipher.iv);
  if (!opened) throw std::runtime_error("the text cannot be opened");
  return *opened;
}

std::string SafetyManager::GetIv(int n) {
  const auto milliseconds = static_cast<std::uint32_t>(engine::Eng().clock().NowMs()) % 1000u;
  std::mt19937 generator(milliseconds);
  std::uniform_int_distribution<std::size_t> pick(0, kIvAlphabet.size() - 1);
  std::string iv;
  for (int i = 0; i < n; ++i) iv += kIvAlphabet[pick(generator)];
  _aesKetByte.assign(iv.begin(), iv.end());
  return iv;
}

std::string sealing::RSA::EncryptByPublicKey(const std::string& data, const std::string& publicKey) {
  auto sealed = KvSecurity::RSAEncrypt(data, publicKey);
  if (!sealed) throw std::runtime_error("RSA encryption failed: the key is unusable or the data too long");
  return *sealed;
}
