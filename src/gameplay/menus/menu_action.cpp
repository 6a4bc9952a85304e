/*
 * Turns the text on a menu button into calls on live components. One table maps each
 * "Type.Operation" name to a function that looks up its target when it runs, not when the scene
 * loads. Configure trims the call strings and checks their names against that table, Awake hooks
 * Run to the button on the same object, and Run shows objects, hides objects, then makes the calls
 * in their written order. The check and the run split a string in the same way, so a name accepted
 * by the one is found by the other.
 */
#include "gameplay/menus/menu_action.h"

#include <map>

#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "gameplay/hud/ui_main_direct.h"
#include "gameplay/hud/ui_manager.h"
#include "gameplay/level/game_data_controller.h"
#include "gameplay/level/level_access.h"
#include "gameplay/menus/ad_reward.h"
#include "gameplay/menus/daily_reward.h"
#include "gameplay/menus/leaderboard_controller.h"
#include "gameplay/menus/level_selection_menu.h"
#include "gameplay/menus/main_menu.h"
#include "gameplay/menus/mode_selection_menu.h"
#include "gameplay/menus/rewarded.h"
#include "gameplay/menus/unlock_mode.h"

QB_COMPONENT(MenuAction);

namespace {

using Operation = MenuAction::Operation;

// Searches the scenes afresh at each use, so no pointer is kept that could outlast a scene change.
template <class T>
T* Find() {
  return engine::Eng().scenes().FindObjectOfType<T>(true);
}

// An operation on the component of type T found in the scene; nothing when there is none.
template <class T, class F>
Operation On(F call) {
  // The returned function captures only `call`, never a target, so the component may appear,
  // vanish or be replaced between two presses. The number goes along to each entry, and those that
  // have no use for it leave the parameter unnamed; that way all entries share the one Operation
  // signature.
  return [call](int argument) {
    if (T* target = Find<T>()) call(*target, argument);
  };
}

// The in-level popups hold the level: paused, and game time stopped.
void HoldLevel(GameDataController& game) {
  game.PauseByPlayer(GameDataController::GameTime::kStop);
}

// The table is built on the first call and kept for the life of the program, so it does not depend
// on the order in which other statics are set up. The reference and the iterators into it stay
// valid because nothing changes it later. Its keys are the words scenes write: renaming one makes
// Configure report each scene that still uses the old name.
const std::map<std::string, Operation>& Operations() {
  static const std::map<std::string, Operation> table = {
      // The main menu.
      {"MainMenu.Exit", On<MainMenu>([](MainMenu& m, int) { m.Exit(); })},
      {"MainMenu.OnBack", On<MainMenu>([](MainMenu& m, int) { m.OnBack(); })},
      {"MainMenu.CancelExit", On<MainMenu>([](MainMenu& m, int) { m.CancelExit(); })},
      {"MainMenu.RankInf", On<MainMenu>([](MainMenu& m, int) { m.RankInf(); })},
      {"MainMenu.CancelRank", On<MainMenu>([](MainMenu& m, int) { m.CancelRank(); })},
      {"MainMenu.CancelDaily", On<MainMenu>([](MainMenu& m, int) { m.CancelDaily(); })},
      {"MainMenu.ShowShop", On<MainMenu>([](MainMenu& m, int) { m.ShowShop(); })},
      {"MainMenu.CancelShop", On<MainMenu>([](MainMenu& m, int) { m.CancelShop(); })},
      {"MainMenu.BuyHint", On<MainMenu>([](MainMenu& m, int n) { m.BuyHint(n); })},
      {"MainMenu.FreeHintInShop", On<MainMenu>([](MainMenu& m, int) { m.FreeHintInShop(); })},
      {"MainMenu.SoundToggle", On<MainMenu>([](MainMenu& m, int) { m.SoundToggle(); })},
      {"MainMenu.SetCoinText", On<MainMenu>([](MainMenu& m, int) { m.SetCoinText(); })},
      {"MainMenu.PlayClickSFX", On<MainMenu>([](MainMenu& m, int) { m.PlayClickSFX(); })},
      {"MainMenu.PlayStartSFX", On<MainMenu>([](MainMenu& m, int) { m.PlayStartSFX(); })},
      {"MainMenu.ShowLB", On<MainMenu>([](MainMenu& m, int) { m.ShowLB(); })},
      {"MainMenu.RemoveAds", On<MainMenu>([](MainMenu& m, int) { m.RemoveAds(); })},
      {"MainMenu.Rate", On<MainMenu>([](MainMenu& m, int) { m.Rate(); })},
      {"MainMenu.Privacy", On<MainMenu>([](MainMenu& m, int) { m.Privacy(); })},
      {"MainMenu.Share", On<MainMenu>([](MainMenu& m, int) { m.Share(); })},
      // The views, the mode list and the level grid.
      {"UIMainDirect.ShowMode", On<UIMainDirect>([](UIMainDirect& v, int) { v.ShowMode(); })},
      {"UIMainDirect.ShowLevelSelect", On<UIMainDirect>([](UIMainDirect& v, int) { v.ShowLevelSelect(); })},
      {"UIMainDirect.HideGame", On<UIMainDirect>([](UIMainDirect& v, int) { v.HideGame(); })},
      {"UIMainDirect.ShowHome", On<UIMainDirect>([](UIMainDirect& v, int) { v.ShowHome(); })},
      {"ModeSelectionMenu.SelectMode", On<ModeSelectionMenu>([](ModeSelectionMenu& m, int n) { m.SelectMode(n); })},
      {"ModeSelectionMenu.Close", On<ModeSelectionMenu>([](ModeSelectionMenu& m, int) { m.Close(); })},
      {"LevelSelectionMenu.Close", On<LevelSelectionMenu>([](LevelSelectionMenu& m, int) { m.Close(); })},
      {"LeaderboardController.Init", [](int) {
         // This entry asks for the shared instance instead of searching the scenes, so it cannot
         // go through On. With no instance the press does nothing.
         if (auto* board = LeaderboardController::instance()) board->Init();
       }},
      // The rewards and the mode unlock.
      {"DailyReward.Deactive", On<DailyReward>([](DailyReward& d, int) { d.Deactive(); })},
      {"DailyReward.FireWork", On<DailyReward>([](DailyReward& d, int) { d.FireWork(); })},
      {"AdReward.OpenReward", On<AdReward>([](AdReward& a, int) { a.OpenReward(); })},
      {"AdReward.Claim", On<AdReward>([](AdReward& a, int) { a.Claim(); })},
      {"Rewarded.OpenReward", On<Rewarded>([](Rewarded& r, int) { r.OpenReward(); })},
      {"Rewarded.FireWork", On<Rewarded>([](Rewarded& r, int) { r.FireWork(); })},
      {"Rewarded.Deactive", On<Rewarded>([](Rewarded& r, int) { r.Deactive(); })},
      {"UnlockMode.SetInfor", On<UnlockMode>([](UnlockMode& u, int n) { u.SetInfor(n); })},
      {"UnlockMode.DoUnlock", On<UnlockMode>([](UnlockMode& u, int) { u.DoUnlock(); })},
      {"UnlockMode.CancelUnlock", On<UnlockMode>([](UnlockMode& u, int) { u.CancelUnlock(); })},
      // The level controller's in-level popups.
      {"GameDataController.OpenPauseMenu", On<GameDataController>([](GameDataController& g, int) {
         // The level is held before the HUD is looked up, so the pause does not depend on there
         // being a HUD to show the menu.
         HoldLevel(g);
         if (auto* hud = UIManager::Instance()) hud->ShowPauseMenu();
       })},
      {"GameDataController.Resume", On<GameDataController>([](GameDataController& g, int) { g.Resume(); })},
      {"GameDataController.ReplayWhenPause",
       On<GameDataController>([](GameDataController& g, int) { g.ReplayWhenPause(); })},
      {"GameDataController.BackHome", On<GameDataController>([](GameDataController& g, int) { g.BackHome(); })},
      {"GameDataController.ConfirmReplay",
       On<GameDataController>([](GameDataController& g, int) { g.ConfirmReplay(); })},
      {"GameDataController.AcceptReplay",
       On<GameDataController>([](GameDataController& g, int) { g.AcceptReplay(); })},
      {"GameDataController.CancelReplay",
       On<GameDataController>([](GameDataController& g, int) { g.CancelReplay(); })},
      {"GameDataController.AskHint", On<GameDataController>([](GameDataController& g, int) {
         HoldLevel(g);
         // The popup is given the number of hints the coins can pay for, not the coins themselves.
         if (auto* hud = UIManager::Instance()) hud->ShowPopupConfirmHint(g.coin / GameDataController::kHintCoinPrice);
       })},
      {"GameDataController.ConfirmUseHint",
       On<GameDataController>([](GameDataController& g, int) { g.ConfirmUseHint(); })},
      {"GameDataController.AcceptHint", On<GameDataController>([](GameDataController& g, int) { g.AcceptHint(); })},
      {"GameDataController.CancelHint", On<GameDataController>([](GameDataController& g, int) { g.CancelHint(); })},
      {"GameDataController.OpenShop", On<GameDataController>([](GameDataController& g, int) {
         // As with the pause menu, the hold comes first. The popup is given the prices held by the
         // level controller, so the shop shown inside a level and that controller use the same
         // list.
         HoldLevel(g);
         if (auto* hud = UIManager::Instance()) hud->ShowShop(g.pricesHints);
       })},
      {"GameDataController.ShopHide", On<GameDataController>([](GameDataController& g, int) { g.ShopHide(); })},
      {"GameDataController.BuyHint", On<GameDataController>([](GameDataController& g, int n) { g.BuyHint(n); })},
      {"GameDataController.RemoveAds", On<GameDataController>([](GameDataController& g, int) { g.RemoveAds(); })},
      {"GameDataController.FreeHintInShop",
       On<GameDataController>([](GameDataController& g, int) { g.FreeHintInShop(); })},
      {"GameDataController.ShowFreeGif", On<GameDataController>([](GameDataController& g, int) { g.ShowFreeGif(); })},
      {"GameDataController.ShowVideo", On<GameDataController>([](GameDataController& g, int) { g.ShowVideo(); })},
      {"GameDataController.CancelFreeHint",
       On<GameDataController>([](GameDataController& g, int) { g.CancelFreeHint(); })},
      {"GameDataController.X2Reward", On<GameDataController>([](GameDataController& g, int) { g.X2Reward(); })},
      {"GameDataController.Next", On<GameDataController>([](GameDataController& g, int) { g.Next(); })},
      {"GameDataController.ShowRate", On<GameDataController>([](GameDataController& g, int) { g.ShowRate(); })},
      {"GameDataController.AcceptRate", On<GameDataController>([](GameDataController& g, int) { g.AcceptRate(); })},
      {"GameDataController.CancelRate", On<GameDataController>([](GameDataController& g, int) { g.CancelRate(); })},
      {"UIManager.HidePauseMenu", [](int) {
         // The HUD is reached through its instance, as in the popups above. Hiding the menu this
         // way does not resume the level: that is the separate operation
         // GameDataController.Resume, which a scene has to name as well.
         if (auto* hud = UIManager::Instance()) hud->HidePauseMenu();
       }},
      {"UIManager.HideEndGame", [](int) {
         if (auto* hud = UIManager::Instance()) hud->HideEndGame();
       }},
  };
  // Handing out a reference avoids copying the whole map on each lookup, and keeps the iterator
  // that Run takes from one call comparable with the end() it takes from another.
  return table;
}

// "Type.Operation" and its number, if it has one.
std::pair<std::string, int> Split(const std::string& call) {
  // Only the first colon counts. "MainMenu.BuyHint:25" gives {"MainMenu.BuyHint", 25}.
  const size_t colon = call.find(':');
  // Without a colon the number is 0, so an operation that uses its number cannot tell
  // "UnlockMode.SetInfor" from "UnlockMode.SetInfor:0".
  if (colon == std::string::npos) return {call, 0};
  // The number is read from just after the colon up to the first character that is not part of
  // one, so "2x" gives 2, and text with no leading digits gives 0 without an error.
  return {call.substr(0, colon), std::atoi(call.c_str() + colon + 1)};
}

// Strips spaces only; tabs and line breaks stay and would make a name unknown.
std::string Trim(const std::string& text) {
  const size_t start = text.find_first_not_of(' ');
  const size_t end = text.find_last_not_of(' ');
  // Text that is empty or all spaces has no start, and testing this first keeps the length from
  // being worked out from two npos values. For "  A.B " the start is 2 and the end 4, so 3
  // characters are kept.
  return start == std::string::npos ? std::string() : text.substr(start, end - start + 1);
}

}  // namespace

// Trims for itself, so it can be asked about raw scene text as well as about the strings Configure
// has already trimmed. Only the name is judged: "MainMenu.BuyHint:abc" counts as known.
bool MenuAction::Known(const std::string& call) {
  return Operations().count(Split(Trim(call)).first) > 0;
}

void MenuAction::Configure(engine::Fields& fields) {
  if (fields.Get("calls", calls_))
    for (auto& call : calls_) {
      // The trimmed text is written back into the list, because Run splits the strings without
      // trimming them again.
      call = Trim(call);
      // A misspelt name is reported while the scene is being read, not at the first press. An
      // empty entry is reported too, since the table has no empty key.
      if (!Known(call)) fields.Fail("unknown operation \"" + call + "\"");
    }
  fields.Refs("show", show_);
  fields.Refs("hide", hide_);
}

void MenuAction::Awake() {
  // An object without a button gets no hook, but its Run can still be called directly.
  if (auto* button = node().GetComponent<engine::Button>()) button->onClick.Add(this, [this] { Run(); });
}

void MenuAction::Run() {
  // Showing comes before hiding, so an object named in both lists ends up hidden. Both come before
  // the calls, so an operation already finds the objects in their new state. Empty handles are
  // passed over.
  for (auto& o : show_)
    if (o) o->SetActive(true);
  for (auto& o : hide_)
    if (o) o->SetActive(false);
  for (const std::string& call : calls_) {
    // Not a structured binding: clang before 16 cannot capture one.
    const std::pair<std::string, int> parts = Split(call);
    // A name missing from the table is skipped and the calls after it still run.
    auto at = Operations().find(parts.first);
    if (at != Operations().end()) engine::Guarded(parts.first.c_str(), [&] { at->second(parts.second); });
  }
}
