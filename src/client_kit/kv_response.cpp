/*
 * Turns the text of a backend reply into an envelope of code, message and data, and writes JSON
 * for logs with credential entries left out. Parse reads the envelope field by field and gives
 * nothing when a present field has the wrong type, while Empty stands in for a reply without text.
 * DataText passes the shared data through RedactedJson, which filters a copy, so handlers still
 * see the complete object.
 */
#include "client_kit/kv_response.h"

#include <array>
#include <limits>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// Keys whose values are credentials or receipts: never written to a log.
constexpr std::array<std::string_view, 7> kSecretKeys = {"token",   "idToken", "IdToken", "device",
                                                         "payload", "Payload", "receipt"};

bool IsSecret(std::string_view key) {
  // The match is exact and case-sensitive, which is why some keys are listed in two spellings.
  for (auto secret : kSecretKeys)
    if (key == secret) return true;
  return false;
}

// Rebuilds the value recursively, dropping a secret key together with everything below it:
// {"a":{"token":"x","n":1}} becomes {"a":{"n":1}}.
Json Redact(const Json& value) {
  if (value.is_object()) {
    Json out = Json::object();
    for (auto it = value.begin(); it != value.end(); ++it)
      if (!IsSecret(it.key())) out[it.key()] = Redact(it.value());
    return out;
  }
  if (value.is_array()) {
    Json out = Json::array();
    for (const auto& item : value) out.push_back(Redact(item));
    return out;
  }
  return value;
}

}  // namespace

const char* KvReqErrorName(KvReqError error) {
  switch (error) {
    case KvReqError::UrlEmpty:
      return "UrlEmpty";
    case KvReqError::NetAnomaly:
      return "NetAnomaly";
  }
  return "NetAnomaly";
}

KvResponse KvResponse::Empty() {
  KvResponse response;
  response.isEmpty = true;
  response.code = 0;
  response.message = "Empty Response";
  return response;
}

std::optional<KvResponse> KvResponse::Parse(std::string_view text) {
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
  // tests.
  Json reply = Json::parse(text, nullptr, false);
  if (reply.is_discarded() || !reply.is_object()) return std::nullopt;
  // Absent or null fields keep their defaults, so "{}" parses to code 0, an empty message and null
  // data, for which isValid() is false.
  KvResponse response;
  if (auto code = reply.find("code"); code != reply.end() && !code->is_null()) {
    if (!code->is_number_integer()) return std::nullopt;
    const auto value = code->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
      return std::nullopt;
    response.code = static_cast<int>(value);
  }
  if (auto message = reply.find("message"); message != reply.end() && !message->is_null()) {
    if (!message->is_string()) return std::nullopt;
    response.message = message->get<std::string>();
  }
  if (auto data = reply.find("data"); data != reply.end() && !data->is_null()) {
    if (!data->is_object()) return std::nullopt;
    response.data = std::make_shared<const Json>(std::move(*data));
  }
  return response;
}

std::string KvResponse::DataText() const {
  return data ? RedactedJson(*data) : "null";
}

std::string RedactedJson(const Json& value) {
  // A log line never throws: text that is not UTF-8 is shown with replacement characters.
  return Redact(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}
