#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// What a route handler is given for one opened link.
struct RouteInfo {
  // The link after normalisation.
  std::string url;
  // The query's names and values (values of a repeated name joined with ","), not percent-decoded.
  std::map<std::string, std::string> query;
  // What the caller of OpenUrl passed along, if anything.
  std::optional<std::map<std::string, std::any>> userInfo;
};

// A second subscription of the same route.
class KvRouterError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Maps links to handlers by their scheme and authority ("quobbeton://spin"), ignoring letter case; the
// path, query and fragment do not choose the route. A link that is not an absolute address is logged and
// opens nothing.
class KvRouter {
 public:
  enum class URLFormat : std::int32_t { LowerCase = 0, UpperCase = 1, Sensitive = 2 };
  using Handler = std::function<void(const RouteInfo&)>;
  using Observer = std::function<void(const RouteInfo&)>;

  static KvRouter& Instance();
  // Forgets every route and observer, for a test that boots a fresh game.
  static void Reset();

  // Registers a route; an absent handler or an empty link does nothing; a route already there throws.
  void SubscribeUrl(const std::string& url, Handler handler);
  // Runs the route's handler between the observers; false when no handler ran.
  bool OpenUrl(const std::string& url);
  bool OpenUrl(const std::string& url, std::optional<std::map<std::string, std::any>> userInfo);
  bool CanOpenUrl(const std::string& url) const;

  // Observers may be added and removed from any thread. The id removes what was added.
  int AddWillOpenRoute(Observer observer);
  int AddDidOpenRoute(Observer observer);
  void RemoveWillOpenRoute(int id);
  void RemoveDidOpenRoute(int id);

  URLFormat format() const { return format_; }

  // The normalised text of `url`, or nothing for an empty one.
  std::optional<std::string> FormatUrl(const std::string& url) const;
  // The route key of a normalised link: scheme "://" [userinfo "@"] host [":" port]. Throws
  // std::invalid_argument when it is not an absolute address.
  static std::string RouteKey(const std::string& url);
  // The escaped query text (from "?", without the fragment) of a link; empty when it has none. Escapes
  // are kept as they stand; a character that a query may not hold is percent-escaped.
  static std::string QueryPart(const std::string& url);
  static std::map<std::string, std::string> ParseQueryPart(const std::string& queryPart);

 private:
  KvRouter() = default;
  std::optional<std::string> KeyOf(const std::string& normalised) const;

  std::map<std::string, Handler> ActionMap;
  URLFormat format_ = URLFormat::LowerCase;

  mutable std::mutex observersLock_;
  int nextObserverId_ = 1;
  std::vector<std::pair<int, Observer>> WillOpenRoute, DidOpenRoute;
};
