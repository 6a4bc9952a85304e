/*
 * Maps links to handlers by scheme and authority, and hands the query to the handler as a
 * name-to-value map. Opening a link first normalises its letter case, then reduces it to a route
 * key, looks that key up, and only on a match parses the query and runs the observers around the
 * handler. Subscribing stores the normalised address directly as the key, so an address has to be
 * written in the form RouteKey builds. The observer lists and their id counter are shared under
 * one lock, which is released before callbacks run.
 */
#include "client_kit/kv_router.h"

#include <algorithm>
#include <cctype>

#include "engine/log.h"

namespace {

std::unique_ptr<KvRouter>& Slot() {
  static std::unique_ptr<KvRouter> router;
  return router;
}

// The cast matters because the cctype functions are undefined for negative char values, which
// bytes above 0x7f become where char is signed.
bool IsSchemeChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

bool IsHex(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Unreserved, sub-delims and percent escapes: what a host name or user info may hold.
bool IsNameText(const std::string& text, bool allowColon) {
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%') {
      // An escape needs two hex digits after the "%": "%41" passes, "%4" and "%zz" do not.
      if (i + 2 >= text.size() || !IsHex(text[i + 1]) || !IsHex(text[i + 2])) return false;
      i += 2;
      continue;
    }
    if (std::isalnum(static_cast<unsigned char>(c))) continue;
    if (std::string_view("-._~!$&'()*+,;=").find(c) != std::string_view::npos) continue;
    if (allowColon && c == ':') continue;
    return false;
  }
  return true;
}

// What a query may hold unescaped: unreserved, sub-delims, ":", "@", "/" and "?".
bool IsQueryChar(char c) {
  if (std::isalnum(static_cast<unsigned char>(c))) return true;
  return std::string_view("-._~!$&'()*+,;=:@/?").find(c) != std::string_view::npos;
}

// Without the cast, UTF-8 bytes would be negative where char is signed and would count as below a
// space.
bool HasControlOrSpace(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; });
}

}  // namespace

// Creates the router on first use. After Reset the next call builds a new one without the earlier
// routes and observers, so a reference must not be kept across Reset.
KvRouter& KvRouter::Instance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new KvRouter());
  return *slot;
}

void KvRouter::Reset() {
  Slot().reset();
}

// Applies to the whole link, not just the host: under LowerCase the query values also reach the
// handler in lower case. Subscribing and opening both pass through here, so that their keys
// compare equal.
std::optional<std::string> KvRouter::FormatUrl(const std::string& url) const {
  if (url.empty()) return std::nullopt;
  std::string out = url;
  switch (format_) {
    case URLFormat::LowerCase:
      std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
      break;
    case URLFormat::UpperCase:
      std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
      break;
    case URLFormat::Sensitive:
      break;
  }
  return out;
}

std::string KvRouter::RouteKey(const std::string& url) {
  if (HasControlOrSpace(url)) throw std::invalid_argument("the link holds spaces or control characters");
  size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
    throw std::invalid_argument("the link has no scheme");
  std::string scheme = url.substr(0, colon);
  if (!std::all_of(scheme.begin(), scheme.end(), IsSchemeChar)) throw std::invalid_argument("bad scheme");
  std::string rest = url.substr(colon + 1);
  if (rest.rfind("//", 0) != 0) return scheme + ":";  // no authority: matches no route of ours
  // The search starts behind the "//": for "//shop/item" it stops at 6, and the four characters
  // from 2 are the authority "shop".
  size_t end = rest.find_first_of("/?#", 2);
  std::string authority = rest.substr(2, end == std::string::npos ? std::string::npos : end - 2);

  std::string userInfo, hostPort = authority;
  // Splits at the last "@". An earlier one stays in the user info, where IsNameText refuses it.
  if (size_t at = authority.rfind('@'); at != std::string::npos) {
    userInfo = authority.substr(0, at);
    hostPort = authority.substr(at + 1);
    if (!IsNameText(userInfo, true)) throw std::invalid_argument("bad user info");
  }
  std::string host = hostPort, port;
  // A bracketed address holds colons of its own, so it is cut at "]" before a port is looked for:
  // "[::1]:80" gives host "[::1]" and port "80".
  if (!hostPort.empty() && hostPort.front() == '[') {
    size_t close = hostPort.find(']');
    if (close == std::string::npos) throw std::invalid_argument("unclosed address literal");
    host = hostPort.substr(0, close + 1);
    std::string after = hostPort.substr(close + 1);
    if (!after.empty() && after.front() != ':') throw std::invalid_argument("bad address literal");
    if (!after.empty()) port = after.substr(1);
    std::string inner = host.substr(1, host.size() - 2);
    if (inner.empty() ||
        !std::all_of(inner.begin(), inner.end(), [](char c) { return IsHex(c) || c == ':' || c == '.'; }))
      throw std::invalid_argument("bad address literal");
  } else {
    if (size_t portColon = hostPort.rfind(':'); portColon != std::string::npos) {
      host = hostPort.substr(0, portColon);
      port = hostPort.substr(portColon + 1);
    }
    if (!IsNameText(host, false)) throw std::invalid_argument("bad host");
  }
  if (!std::all_of(port.begin(), port.end(),
                   [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) ||
      port.size() > 5 || (!port.empty() && std::stoi(port) > 65535))
    throw std::invalid_argument("bad port");

  std::string key = scheme + "://";
  if (!userInfo.empty()) key += userInfo + "@";
  key += host;
  if (!port.empty()) key += ":" + port;
  return key;
}

// Returns the query with its leading "?", or an empty text when there is none. Without a "#", hash
// is npos, the largest size_t, so the comparisons with it still hold.
std::string KvRouter::QueryPart(const std::string& url) {
  // A "?" after the "#" belongs to the fragment.
  size_t hash = url.find('#');
  size_t question = url.find('?');
  if (question == std::string::npos || question > hash) return {};
  std::string query;
  for (size_t i = question; i < hash && i < url.size(); ++i) {
    const char c = url[i];
    // A "%" stays only when it begins a complete escape, so escaped text is not escaped twice. A
    // lone one is escaped itself: "?p=50%" becomes "?p=50%25".
    const bool validEscape =
        c == '%' && i + 2 < url.size() && i + 2 < hash && IsHex(url[i + 1]) && IsHex(url[i + 2]);
    if (validEscape || IsQueryChar(c)) {
      query += c;
    } else {
      // Escaped in lower case, as the rest of the normalised link is.
      static constexpr char kHex[] = "0123456789abcdef";
      // Each byte is written as two hex digits, high half first: "<" is 0x3c and becomes "%3c". A
      // UTF-8 character yields one escape per byte.
      const auto byte = static_cast<unsigned char>(c);
      query += '%';
      query += kHex[byte >> 4];
      query += kHex[byte & 0x0f];
    }
  }
  return query;
}

// Expects the leading "?" that QueryPart leaves in place. "?a=1&a=2&=x&b" gives a="1,2", x="" and
// b="": repeated names join their values with commas in link order. Escapes are not decoded, so
// handlers receive them as they stand in the link.
std::map<std::string, std::string> KvRouter::ParseQueryPart(const std::string& queryPart) {
  std::map<std::string, std::string> result;
  if (queryPart.empty()) return result;
  std::vector<std::pair<std::string, std::string>> pieces;
  std::string body = queryPart.substr(1);
  size_t start = 0;
  while (start <= body.size()) {
    size_t amp = body.find('&', start);
    std::string piece = body.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
    // After the last piece start moves past body.size(), which ends the loop. A trailing "&"
    // yields one more, empty piece, which is skipped.
    start = amp == std::string::npos ? body.size() + 1 : amp + 1;
    if (piece.empty()) continue;
    // The name ends at the first "="; the value starts after the run of "=" that follows it.
    size_t eq = piece.find('=');
    std::string name = piece.substr(0, eq);
    std::string value;
    if (eq != std::string::npos) {
      size_t valueStart = piece.find_first_not_of('=', eq);
      value = valueStart == std::string::npos ? "" : piece.substr(valueStart);
    }
    if (name.empty()) {
      // "=x" names the piece x; a piece of "=" only holds nothing.
      if (value.empty()) continue;
      name = value;
      value.clear();
    }
    pieces.emplace_back(name, value);
  }
  for (auto& [name, value] : pieces) {
    auto found = result.find(name);
    if (found == result.end())
      result.emplace(name, value);
    else
      found->second += "," + value;
  }
  return result;
}

void KvRouter::SubscribeUrl(const std::string& url, Handler handler) {
  if (!handler) return;
  std::optional<std::string> key = FormatUrl(url);
  if (!key || key->empty()) return;
  if (ActionMap.count(*key)) throw KvRouterError("route already subscribed: " + *key);
  ActionMap.emplace(*key, std::move(handler));
}

// Logs only the reason for the refusal, not the link, and lets callers treat a malformed link like
// an unknown route.
std::optional<std::string> KvRouter::KeyOf(const std::string& normalised) const {
  try {
    return RouteKey(normalised);
  } catch (const std::invalid_argument& error) {
    engine::Log::Warning(std::string("[Router] ignored a malformed link: ") + error.what());
    return std::nullopt;
  }
}

bool KvRouter::OpenUrl(const std::string& url) {
  return OpenUrl(url, std::nullopt);
}

// Returns false before any observer is told when the link is empty, malformed or without a route.
// Otherwise the "will" observers, the handler and the "did" observers run in that order on the
// calling thread, and an exception from one of them skips the rest.
bool KvRouter::OpenUrl(const std::string& url, std::optional<std::map<std::string, std::any>> userInfo) {
  std::optional<std::string> normalised = FormatUrl(url);
  if (!normalised) return false;
  std::optional<std::string> key = KeyOf(*normalised);
  if (!key) return false;
  auto found = ActionMap.find(*key);
  if (found == ActionMap.end()) return false;
  RouteInfo info{*normalised, ParseQueryPart(QueryPart(*normalised)), std::move(userInfo)};
  // Copies, so that a handler may subscribe routes or observers.
  Handler handler = found->second;
  std::vector<std::pair<int, Observer>> will, did;
  {
    // The lock covers just the copying, so callbacks can add or remove observers without blocking
    // on it. Such changes take effect from the next opened link.
    std::lock_guard lock(observersLock_);
    will = WillOpenRoute;
    did = DidOpenRoute;
  }
  for (auto& [id, observer] : will) observer(info);
  handler(info);
  for (auto& [id, observer] : did) observer(info);
  return true;
}

// Follows the same steps as OpenUrl up to the lookup, including the warning for a malformed link,
// but runs no callback.
bool KvRouter::CanOpenUrl(const std::string& url) const {
  std::optional<std::string> normalised = FormatUrl(url);
  if (!normalised) return false;
  std::optional<std::string> key = KeyOf(*normalised);
  return key && ActionMap.count(*key) > 0;
}

// Both observer lists draw from one counter, so an id belongs to a single list. The returned id is
// read before the lock is released.
int KvRouter::AddWillOpenRoute(Observer observer) {
  std::lock_guard lock(observersLock_);
  WillOpenRoute.emplace_back(nextObserverId_, std::move(observer));
  return nextObserverId_++;
}

int KvRouter::AddDidOpenRoute(Observer observer) {
  std::lock_guard lock(observersLock_);
  DidOpenRoute.emplace_back(nextObserverId_, std::move(observer));
  return nextObserverId_++;
}

// An unknown id, or one from the "did" list, matches nothing and changes nothing.
void KvRouter::RemoveWillOpenRoute(int id) {
  std::lock_guard lock(observersLock_);
  std::erase_if(WillOpenRoute, [id](const auto& entry) { return entry.first == id; });
}

void KvRouter::RemoveDidOpenRoute(int id) {
  std::lock_guard lock(observersLock_);
  std::erase_if(DidOpenRoute, [id](const auto& entry) { return entry.first == id; });
}
