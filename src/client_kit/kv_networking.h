#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "client_kit/kv_response.h"
#include "platform/http_client.h"
#include "platform/settings.h"

// The one way the game talks to its backend. Each request carries the device's token, the platform code
// and the enciphered application identifier as headers; its keys travel as JSON enciphered under a key
// made for that one request, which travels RSA-enciphered beside it, with an MD5 digest that ties the
// enciphered body to the plain one. Replies come back on the frame loop.
class KvNetworking {
 public:
  // Request keys in the order the caller inserted them; null or an empty object for none.
  using Params = nlohmann::ordered_json;
  using Success = std::function<void(const KvResponse&)>;
  using Failure = std::function<void(KvReqError)>;
  // Sends the very same sealed request once more, to the same callbacks.
  using Again = std::function<void()>;
  using RepeatableSuccess = std::function<void(const KvResponse&, const Again& again)>;
  using RepeatableFailure = std::function<void(KvReqError, const Again& again)>;

  static constexpr const char* K_HEADER_TOKEN = "token";
  static constexpr const char* K_HEADER_PLATFORM = "platform";
  static constexpr const char* K_HEADER_CONTENT_TYPE = "Content-Type";
  static constexpr const char* K_HEADER_SIGN = "rcs";
  static constexpr const char* K_HEADER_TAG = "reqTag";
  static constexpr const char* K_HEADER_ID = "reqID";
  static constexpr const char* K_HEADER_BODY = "reqBody";
  static constexpr const char* Platform = "2";

  // The security material of one request.
  struct RequestDO {
    std::optional<std::string> id;    // header "reqID"
    std::optional<std::string> tag;   // header "reqTag"
    std::optional<std::string> body;  // field "reqBody"
  };

  // What the request layer is given at start: the transport, the application identifier and the
  // cipher values shared with the backend. Setting it forgets the token and the user id.
  struct Config {
    platform::HttpClient* http = nullptr;
    std::string applicationId;
    platform::CipherSettings cipher;
  };
  static void Configure(Config config);

  // The access token; empty until device authentication has set it.
  static inline std::string Token;
  // The user id inside the request sign; "0" while unset.
  static std::string UserId();
  static void SetUserId(std::string userId);
  // The request time-out in seconds.
  static inline int TimeOut = 30;

  // Both return at once. Exactly one callback runs per request sent, on the frame loop after the reply;
  // an empty `url` fails with UrlEmpty before returning. Missing callbacks are skipped.
  static void Get(const std::string& url, const Params& param, Success success, Failure failure);
  static void Post(const std::string& url, const Params& param, Success success, Failure failure);
  // As Get or Post, sealed once: each callback is also handed `again`, which sends the same bytes with the
  // same "reqID" once more. The backend knows a repeat by its "reqID", so a retry after a lost reply is
  // answered as the first try was and pays nothing twice; a request sealed anew would be a new one.
  static void Send(platform::HttpMethod method, const std::string& url, const Params& param,
                   RepeatableSuccess success, RepeatableFailure failure);

  // The steps of a request, open for tests of the envelope.
  static RequestDO MakeRequestDO(const Params& param);
  static std::optional<std::string> RequestSign();
  // The same sign for the given user id, for requests sealed outside this layer.
  static std::optional<std::string> RequestSign(const std::string& userId);
  // The cipher values and application identifier given to Configure.
  static const platform::CipherSettings& Cipher() { return config().cipher; }
  static platform::HttpRequest MakeGetRequest(const std::string& url, const RequestDO& record);
  static platform::HttpRequest MakePostRequest(const std::string& url, const RequestDO& record);
  static void ConfigDefaultRequest(platform::HttpRequest& request, const RequestDO& record);
  // AES under `pd` (the request AES key when empty) and the request IV.
  static std::optional<std::string> aEncrypt(const std::string& content, const std::string& pd = "");
  static std::optional<std::string> rEncrypt(const std::string& content);

 private:
  struct Sealed;
  static void Deliver(const std::shared_ptr<const Sealed>& sealed);
  static Config& config();
  static inline std::string userId_;
};
