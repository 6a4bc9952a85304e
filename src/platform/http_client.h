#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/handle.h"

namespace platform {

enum class HttpMethod { Get, Post };

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  // Sent in this order. An empty value is sent as an empty header, not dropped.
  std::vector<std::pair<std::string, std::string>> headers;
  // A POST body: the fields URL-encoded as a form, unless `body` is given, which is sent as it is.
  std::vector<std::pair<std::string, std::string>> form;
  std::optional<std::string> body;
  double timeoutSeconds = 30.0;
};

struct HttpResponse {
  // The exchange completed with a status below 400.
  bool ok = false;
  // The HTTP status, 0 when no reply arrived.
  int status = 0;
  std::string body;
  // Why the request failed; empty when `ok`.
  std::string error;
};

using HttpCallback = std::function<void(const HttpResponse&)>;
using RequestId = std::uint64_t;

// Requests to web servers, answered on the frame loop. Every sent request ends in exactly one callback
// unless it is cancelled or its owner is gone by then. Only http and https are spoken, also after a
// redirect; certificates are verified; a reply's size is bounded.
class HttpClient {
 public:
  virtual ~HttpClient() = default;

  // Sends `request`; `done` runs on a later frame. A request that cannot be sent (a bad address, a line
  // break in a header) fails the same way, without anything going out. A null `owner` never expires.
  virtual RequestId Send(HttpRequest request, const engine::Tracked* owner, HttpCallback done) = 0;
  // A plain GET of a picture or other file; the bytes come in the response's body.
  virtual RequestId Download(const std::string& url, const engine::Tracked* owner, HttpCallback done) = 0;
  // Drops a request; its callback will not run.
  virtual void Cancel(RequestId id) = 0;

  // Requests whose transfer has not yet ended. Those that have ended get their callbacks in the next poll.
  virtual int InFlight() const = 0;
  // Moves transfers on and runs the callbacks of those that have ended. The engine calls it every frame.
  // A client whose transfers move on away from the frame loop makes them known to the engine's OffLoop,
  // so that simulated time waits for them between frames.
  virtual void Poll() = 0;
};

}  // namespace platform
