/*
 * Holds deep links back in two stages. Until Init has registered the routes, Deliver keeps a link
 * in absoluteURL; until SetActive, OnDeepLinkActivated keeps it in deferLink; after that links go
 * straight to the router. Each holding place has room for one link, so a later one replaces an
 * earlier one.
 */
#include "startup/deeplink_manager.h"

#include <memory>

#include "client_kit/kv_router.h"
#include "engine/routine.h"
#include "foundation/global_state.h"
#include "foundation/log_manager.h"
#include "foundation/mono_mgr.h"
#include "foundation/ui_mgr.h"

namespace {

std::unique_ptr<DeeplinkManager>& Slot() {
  static std::unique_ptr<DeeplinkManager> manager;
  return manager;
}

// Panels open over whatever is up, but only once the home screen has been entered.
engine::Routine ShowWhenHome(std::string panelName) {
  // The name is a by-value parameter because the coroutine outlives the call that started it.
  auto homeReached = [] { return GlobalState::gameState == GameState::HOME; };
  co_await engine::Until(homeReached);
  UIMgr::GetInstance().ShowPanel<BasePanel>(panelName, E_UI_Layer::Mid);
}

void OpenPanelRoute(const std::string& panelName) {
  MonoMgr::GetInstance().StartCoroutine(ShowWhenHome(panelName));
}

}  // namespace

DeeplinkManager& DeeplinkManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<DeeplinkManager>();
  return *slot;
}

void DeeplinkManager::Reset() {
  Slot().reset();
  absoluteURL.clear();
}

void DeeplinkManager::Deliver(const std::string& url) {
  DeeplinkManager* manager = Slot().get();
  // Before the routes exist the link is the one the game was launched with.
  if (!manager || !manager->IsInit)
    absoluteURL = url;
  else
    manager->OnDeepLinkActivated(url);
}

KvRouter& DeeplinkManager::GlobalRouter() {
  return KvRouter::Instance();
}

std::optional<std::string> DeeplinkManager::LinkWithPath(const std::optional<std::string>& path) {
  if (!path) return std::nullopt;
  // SpinPath gives the scheme followed by "://spin"; the empty path gives just the scheme and
  // separator.
  return std::string(RouterScheme) + "://" + *path;
}

void DeeplinkManager::Init() {
  if (IsInit) return;
  SubscribeRouter();
  IsInit = true;
  // The exchange empties absoluteURL, so the launch link is handed on once.
  if (!absoluteURL.empty()) OnDeepLinkActivated(std::exchange(absoluteURL, std::string()));
}

void DeeplinkManager::SubscribeRouter() {
  GlobalRouter().SubscribeUrl(*LinkWithPath(""), [](const RouteInfo&) {});
  GlobalRouter().SubscribeUrl(*LinkWithPath(SpinPath),
                              [](const RouteInfo&) { OpenPanelRoute("LuckyPanel"); });
  GlobalRouter().SubscribeUrl(*LinkWithPath(LoginPath),
                              [](const RouteInfo&) { OpenPanelRoute("LoginPanel"); });
}

void DeeplinkManager::OnDeepLinkActivated(const std::string& url) {
  if (active) {
    if (!GlobalRouter().OpenUrl(url)) LogManager::Log("[Link] no route for a link");
    return;
  }
  deferLink = url;
}

void DeeplinkManager::SetActive() {
  // Set first, since OnDeepLinkActivated would otherwise put the held link straight back into
  // deferLink.
  active = true;
  if (deferLink) {
    std::string link = std::move(*deferLink);
    deferLink.reset();
    OnDeepLinkActivated(link);
  }
}
