#include "client_kit/kv_networking.h"

#include <cstdint>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <openssl/rand.h>

#include "client_kit/kv_security.h"
#include "engine/engine.h"
#include "foundation/log_manager.h"

namespace {

// The request sign's time: the engine's wall clock, so that simulated time is seen by the backend too.
std::int64_t NowSeconds() {
  if (auto* engine = engine::Engine::TryGet())
    return static_cast<std::int64_t>(engine->clock().NowMs() / 1000.0);
  return static_cast<std::int64_t>(engine::SystemClock().NowMs() / 1000.0);
}

// 0 to 999, from the system's secure generator: it decides the per-request key.
int SignNonce() {
  std::uint32_t value = 0;
  if (RAND_bytes(reinterpret_cast<unsigned char*>(&value), sizeof value) != 1) {
    throw std::runtime_error("no random numbers for the request sign");
  }
  return static_cast<int>(value % 1000);
}

std::string WithoutQuery(const std::string& url) {
  const auto cut = url.find_first_of("?#");
  return cut == std::string::npos ? url : url.substr(0, cut);
}

}  // namespace

KvNetworking::Config& KvNetworking::config() {
  static Config current;
  return current;
}

void KvNetworking::Configure(Config config) {
  KvNetworking::config() = std::move(config);
  Token.clear();
  userId_.clear();
  TimeOut = 30;
}

std::string KvNetworking::UserId() {
  return userId_.empty() ? "0" : userId_;
}

void KvNetworking::SetUserId(std::string userId) {
  userId_ = std::move(userId);
}

std::optional<std::string> KvNetworking::aEncrypt(const std::string& content, const std::string& pd) {
  const auto& cipher = config().cipher;
  return KvSecurity::AESEncrypt(content, pd.empty() ? cipher.aesKey : pd, cipher.iv);
}

std::optional<std::string> KvNetworking::rEncrypt(const std::string& content) {
  return KvSecurity::RSAEncrypt(content, config().cipher.rsaPublicKey);
}

std::optional<std::string> KvNetworking::RequestSign() {
  return RequestSign(UserId());
}

std::optional<std::string> KvNetworking::RequestSign(const std::string& userId) {
  const auto& separator = config().cipher.signSeparator;
  const std::string fields = fmt::format("{1}{0}{2}{0}{3}{0}{4}", separator, config().applicationId, userId,
                                         NowSeconds(), SignNonce());
  return aEncrypt(fields);
}

KvNetworking::RequestDO KvNetworking::MakeRequestDO(const Params& param) {
  RequestDO record;
  if (!param.is_object() || param.empty()) return record;
  const std::string json = param.dump();
  const auto sign = RequestSign();
  if (!sign || sign->size() < 16) return record;
  const std::string pd = sign->substr(sign->size() - 16);
  auto tag = rEncrypt(*sign);
  if (!tag) return record;
  auto body = aEncrypt(json, pd);
  if (!body) return record;
  auto id = KvSecurity::Md5Encrypt(*body + config().cipher.digestSeparator + json);
  record.id = std::move(id);
  record.tag = std::move(tag);
  record.body = std::move(body);
  return record;
}

void KvNetworking::ConfigDefaultRequest(platform::HttpRequest& request, const RequestDO& record) {
  request.timeoutSeconds = TimeOut;
  request.headers.clear();
  request.headers.emplace_back(K_HEADER_TOKEN, Token);
  request.headers.emplace_back(K_HEADER_PLATFORM, Platform);
  request.headers.emplace_back(K_HEADER_CONTENT_TYPE, "application/x-www-form-urlencoded");
  if (auto rcs = aEncrypt(config().applicationId)) request.headers.emplace_back(K_HEADER_SIGN, *rcs);
  if (record.tag) request.headers.emplace_back(K_HEADER_TAG, *record.tag);
  if (record.id) request.headers.emplace_back(K_HEADER_ID, *record.id);
}

platform::HttpRequest KvNetworking::MakeGetRequest(const std::string& url, const RequestDO& record) {
  platform::HttpRequest request;
  request.method = platform::HttpMethod::Get;
  // The backend reads the Base64 text as it is, so it is not percent-encoded.
  request.url = record.body ? WithoutQuery(url) + "?" + K_HEADER_BODY + "=" + *record.body : url;
  ConfigDefaultRequest(request, record);
  return request;
}

platform::HttpRequest KvNetworking::MakePostRequest(const std::string& url, const RequestDO& record) {
  platform::HttpRequest request;
  request.method = platform::HttpMethod::Post;
  request.url = url;
  if (record.body)
    request.form.emplace_back(K_HEADER_BODY, *record.body);
  else
    request.body = std::string();
  ConfigDefaultRequest(request, record);
  return request;
}

// One request as it went out the first time, with its callbacks.
struct KvNetworking::Sealed {
  std::optional<platform::HttpRequest> request;  // none when there was no address or it could not be sealed
  KvReqError unsent = KvReqError::UrlEmpty;      // why there is no request
  RepeatableSuccess success;
  RepeatableFailure failure;
};

namespace {

// The callbacks of a caller that does not send its requests again.
KvNetworking::RepeatableSuccess IgnoringAgain(KvNetworking::Success success) {
  return [success = std::move(success)](const KvResponse& response, const KvNetworking::Again&) {
    if (success) success(response);
  };
}
KvNetworking::RepeatableFailure IgnoringAgain(KvNetworking::Failure failure) {
  return [failure = std::move(failure)](KvReqError error, const KvNetworking::Again&) {
    if (failure) failure(error);
  };
}

}  // namespace

void KvNetworking::Get(const std::string& url, const Params& param, Success success, Failure failure) {
  Send(platform::HttpMethod::Get, url, param, IgnoringAgain(std::move(success)),
       IgnoringAgain(std::move(failure)));
}

void KvNetworking::Post(const std::string& url, const Params& param, Success success, Failure failure) {
  Send(platform::HttpMethod::Post, url, param, IgnoringAgain(std::move(success)),
       IgnoringAgain(std::move(failure)));
}

void KvNetworking::Send(platform::HttpMethod method, const std::string& url, const Params& param,
                        RepeatableSuccess success, RepeatableFailure failure) {
  auto sealed = std::make_shared<Sealed>();
  if (!url.empty()) {
    // Keys that cannot be written as JSON (text that is not UTF-8) never leave: the caller hears of it
    // through its failure callback, as of any request that brought no reply.
    try {
      const RequestDO record = MakeRequestDO(param);
      sealed->request =
          method == platform::HttpMethod::Get ? MakeGetRequest(url, record) : MakePostRequest(url, record);
    } catch (const std::exception& error) {
      LogManager::LogWarning(
          fmt::format("[Req] {} could not be sealed: {}", WithoutQuery(url), error.what()));
      sealed->unsent = KvReqError::NetAnomaly;
    }
  }
  sealed->success = std::move(success);
  sealed->failure = std::move(failure);
  Deliver(sealed);
}

void KvNetworking::Deliver(const std::shared_ptr<const Sealed>& sealed) {
  // The callbacks hold the record, and `again` holds it for whoever keeps it (a retry popup); the record
  // holds neither, so it goes once both are gone.
  const Again again = [sealed] { Deliver(sealed); };
  auto fail = [sealed, again](KvReqError error) {
    if (sealed->failure) sealed->failure(error, again);
  };
  if (!sealed->request) {
    fail(sealed->unsent);
    return;
  }
  const platform::HttpRequest& request = *sealed->request;
  const std::string where = WithoutQuery(request.url);
  auto* http = config().http;
  if (!http) {
    LogManager::LogError("[Req] no transport for " + where);
    fail(KvReqError::NetAnomaly);
    return;
  }
  http->Send(request, nullptr, [where, sealed, again, fail](const platform::HttpResponse& reply) {
    if (!reply.ok) {
      LogManager::LogWarning(fmt::format("[Req] {} failed: {} (HTTP {})", where, reply.error, reply.status));
      fail(KvReqError::NetAnomaly);
      return;
    }
    if (reply.body.empty()) {
      if (sealed->success) sealed->success(KvResponse::Empty(), again);
      return;
    }
    auto response = KvResponse::Parse(reply.body);
    if (!response) {
      // A proxy's page or a reply of another shape: the caller offers a retry.
      LogManager::LogWarning(fmt::format("[Req] {} answered with no envelope", where));
      fail(KvReqError::NetAnomaly);
      return;
    }
    if (sealed->success) sealed->success(*response, again);
  });
}
