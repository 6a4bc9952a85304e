#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

// Why a request brought no reply.
enum class KvReqError : int {
  UrlEmpty = 0,  // no address was given; nothing was sent
  NetAnomaly =
      1,  // the exchange failed: no connection, a time-out, an HTTP error, or a reply of another shape
};

// "UrlEmpty" or "NetAnomaly".
const char* KvReqErrorName(KvReqError error);

// The reply envelope of every backend call: {code, message, data}. Whether `code` means success is the
// caller's decision; `data` is shared, not copied, between the handlers that read it.
struct KvResponse {
  bool isEmpty = false;
  int code = 0;
  std::string message;
  // A JSON object; null when the reply carried none.
  std::shared_ptr<const nlohmann::ordered_json> data;

  bool isValid() const { return !isEmpty && data != nullptr; }

  // The envelope that stands for a reply without text.
  static KvResponse Empty();
  // Reads a reply text: nothing when it is not a JSON object whose "code" is a 32-bit integer, whose
  // "message" is a text and whose "data" is an object (each may be absent or null).
  static std::optional<KvResponse> Parse(std::string_view text);

  // `data` as compact JSON for log lines ("null" when absent), with credentials left out.
  std::string DataText() const;
};

// Compact JSON of `value` without the entries that carry credentials (tokens, device identities, store
// receipts), at any depth. Everything the backend client logs goes through it.
std::string RedactedJson(const nlohmann::ordered_json& value);
