#pragma once

#include <optional>
#include <string>

class KvRouter;

// Connects the system's deep links to the game: registers the routes, holds links back until start-up
// has authenticated the device, then hands them to the router. The routes open the lucky wheel and the
// account panel once the home screen has been reached.
class DeeplinkManager {
 public:
  static DeeplinkManager& Instance();
  // Forgets the manager, for a test that boots a fresh game.
  static void Reset();
  // A link from the system: the launch link before start-up, or one delivered while the game runs.
  static void Deliver(const std::string& url);

  KvRouter& GlobalRouter();
  void Init();
  void SetActive();
  void OnDeepLinkActivated(const std::string& url);
  static std::optional<std::string> LinkWithPath(const std::optional<std::string>& path);

  static constexpr const char* RouterScheme = "quobbeton";
  static constexpr const char* SpinPath = "spin";
  static constexpr const char* LoginPath = "account";

  bool IsInit = false;
  bool active = false;
  std::optional<std::string> deferLink;

 private:
  // The game's three routes: the empty one, the wheel and the account panel.
  void SubscribeRouter();

  static inline std::string absoluteURL;
};
