/*
 * Runs the home screen: it shows the passed level and the star chest, keeps them current through
 * events, and turns button presses into panels, a chest opening or a level start. ShowMe
 * subscribes and fills the view, and HideMe undoes the subscriptions. Play goes through a stamina
 * check, a trial read of the level file and a stamina request before this panel gives way to the
 * level. Player state lives in UserManager, whose instance is tested for null before use. The
 * stamina and chest requests hold the MetaLinks request lock until one of their two callbacks
 * releases it.
 */
#include "screens/home/main_panel.h"

#include <cmath>

#include <fmt/format.h>

#include "ads/kv_ads_manager.h"
#include "backend/net_manager.h"
#include "backend/user_manager.h"
#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/log.h"
#include "engine/templates.h"
#include "engine/tween.h"
#include "engine/ui/text.h"
#include "foundation/evt_svc.h"
#include "foundation/global_ui.h"
#include "foundation/i18n.h"
#include "foundation/log_manager.h"
#include "foundation/text_keys.h"
#include "gameplay/level/loadmap.h"
#include "gameplay/sound/sound_manager.h"
#include "screens/common/chest_bar.h"
#include "screens/common/meta_links.h"
#include "screens/common/reveal.h"
#include "screens/common/screen_links.h"
#include "screens/home/top_panel.h"

QB_COMPONENT(MainPanel);

namespace {

// Level indices: the levels that exist run 1 to kLevelFiles; from kSkipFrom on, the index jumps over the
// Ice levels that have no file.
constexpr int kLevelFiles = 545;
// The jump leaves a gap in the results: 245 stays 245, 246 becomes 301 and 545 becomes 600, so 246
// to 300 are never produced.
constexpr int kSkipFrom = 246;
constexpr int kSkipBy = 55;
constexpr int kLevelsPerMode = 100;

constexpr float kChestSeconds = 1.0f;
constexpr float kChestBreath = 0.8f;
constexpr float kBumpScale = 2.0f;
constexpr float kBumpUp = 0.2f;
constexpr float kBumpDown = 0.25f;

// Plays no sound itself; the showShop method adds that. Home is hidden first, so the shop takes
// its place rather than lying over it.
void ShowShop() {
  auto& panels = UIMgr::GetInstance();
  panels.HidePanel("MainPanel");
  panels.ShowPanel<BasePanel>("ShopPanel", E_UI_Layer::Mid);
}

}  // namespace

void MainPanel::Configure(engine::Fields& fields) {
  fields.Ref("chestProgressObj", chestProgressObj);
  fields.Ref("chestProgress", chestProgress);
  fields.Ref("chestProgressText", chestProgressText);
  fields.Ref("chestStarText", chestStarText);
  fields.Ref("Level", Level);
  fields.Ref("Title", Title);
  fields.Ref("starBox", starBox);
  fields.Ref("btnShop", btnShop);
  fields.Ref("btnLucky", btnLucky);
  fields.Ref("btnSign", btnSign);
  fields.Ref("btnTask", btnTask);
  fields.Ref("btnPerson", btnPerson);
  fields.Ref("btnPlay", btnPlay);
  fields.Ref("btnSetting", btnSetting);
  fields.Ref("btnNoAD", btnNoAD);
  fields.Ref("RedPointIcon_Login", RedPointIcon_Login);
  fields.Ref("RedPointIcon_Spin", RedPointIcon_Spin);
  fields.Ref("RedPointIcon_Store", RedPointIcon_Store);
  fields.Ref("RedPointIcon_Task", RedPointIcon_Task);
  fields.Ref("RedPointIcon_Sign", RedPointIcon_Sign);
}

// Clamps and wraps, then jumps the gap, then splits into mode and level. Wrapping must come before
// the jump, because kLevelFiles counts the files without the gap: 546 wraps to 1, and 600 wraps to
// 55, which is mode 1, level 55.
MainPanel::Choice MainPanel::ChooseLevel(int levelIndex) {
  // Indices without a level file wrap round onto those that exist; 0 plays the first level.
  if (levelIndex < 1) levelIndex = 1;
  if (levelIndex > kLevelFiles) levelIndex = (levelIndex - 1) % kLevelFiles + 1;
  if (levelIndex >= kSkipFrom) levelIndex += kSkipBy;
  // Levels count from 1 within a mode, so a multiple of 100 is the last level of its mode and not
  // level 0 of the next: 301 gives {4, 1}, while 600 gives {6, 100}.
  if (levelIndex % kLevelsPerMode != 0) return {levelIndex / kLevelsPerMode + 1, levelIndex % kLevelsPerMode};
  return {levelIndex / kLevelsPerMode, kLevelsPerMode};
}

// Tests the handle here, so the five badge handlers need no test of their own.
void MainPanel::ShowDot(const engine::Handle<engine::Object>& dot, bool show) {
  if (dot) dot->SetActive(show);
}

// Lets a full chest breathe. A count equal to the target is already full, the same test by which
// ClickStarBox decides to open it.
void MainPanel::Start() {
  auto* user = UserManager::instance();
  if (user && user->userinfo_starsNum >= user->appInfo_starsNum && chestProgressObj)
    engine::Tweens::Scale(chestProgressObj.get(), glm::vec3(kChestBreath), kChestSeconds)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void MainPanel::ShowMe() {
  // The home screen never keeps the level's status bar: its retry, hint and pause would act on a level
  // that is no longer shown (a level that could not be opened, a refused clear).
  if (auto* top = UIMgr::GetInstance().GetPanel<TopPanel>("TopPanel")) top->ShowMainTop();
  ScreenLinks::SetUiState(ScreenLinks::UiState::Home);
  ScreenLinks::Call(ScreenLinks::clearUiPopupState);
  EvtSvc::AddListener(EvtID::ChangeLanguage, this, &MainPanel::UpdateTxt);
  EvtSvc::AddListener(EvtID::UI_Menu_RedPointIcon_Login, this, &MainPanel::UpdateRedPointState_Login);
  EvtSvc::AddListener(EvtID::UI_Menu_RedPointIcon_Spin, this, &MainPanel::UpdateRedPointState_Spin);
  EvtSvc::AddListener(EvtID::UI_Menu_RedPointIcon_Store, this, &MainPanel::UpdateRedPointState_Store);
  EvtSvc::AddListener(EvtID::UI_Menu_RedPointIcon_Task, this, &MainPanel::UpdateRedPointState_Task);
  EvtSvc::AddListener(EvtID::UI_Menu_RedPointIcon_Sign, this, &MainPanel::UpdateRedPointState_Sign);
  // The chest follows the player state: an opening's reply, also one that nobody waits for, tells of it.
  EvtSvc::AddListener(EvtID::GetChestInfo, this, &MainPanel::UpdateChest);
  UpdateTxt();
  UpdateChest();
  InitViews();
}

// Mirrors the subscriptions of ShowMe pair by pair. An event added there needs its removal here,
// or the hidden panel stays subscribed to it.
void MainPanel::HideMe() {
  EvtSvc::RemoveListener(EvtID::ChangeLanguage, this, &MainPanel::UpdateTxt);
  EvtSvc::RemoveListener(EvtID::UI_Menu_RedPointIcon_Login, this, &MainPanel::UpdateRedPointState_Login);
  EvtSvc::RemoveListener(EvtID::UI_Menu_RedPointIcon_Spin, this, &MainPanel::UpdateRedPointState_Spin);
  EvtSvc::RemoveListener(EvtID::UI_Menu_RedPointIcon_Store, this, &MainPanel::UpdateRedPointState_Store);
  EvtSvc::RemoveListener(EvtID::UI_Menu_RedPointIcon_Task, this, &MainPanel::UpdateRedPointState_Task);
  EvtSvc::RemoveListener(EvtID::UI_Menu_RedPointIcon_Sign, this, &MainPanel::UpdateRedPointState_Sign);
  EvtSvc::RemoveListener(EvtID::GetChestInfo, this, &MainPanel::UpdateChest);
}

void MainPanel::InitPanel() {
  InitViews();
}

// Serves both the language event and ShowMe, which is how the passed level is brought up to date
// on a return home.
void MainPanel::UpdateTxt() {
  if (chestStarText) chestStarText->SetText(I18N::Instance().GetString(TextKey::kStarChest));
  auto* user = UserManager::instance();
  if (Level) Level->SetText("LV." + std::to_string(user ? user->passLevel() : 0));
}

// Each run brings the chest back to scale 1, rewrites the count and fills the bar again from zero,
// whether it comes from ShowMe or from a GetChestInfo event.
void MainPanel::UpdateChest() {
  auto* user = UserManager::instance();
  int collected = user ? user->userinfo_starsNum : 0;
  int needed = user ? user->appInfo_starsNum : 0;
  if (chestProgressObj) engine::Tweens::Scale(chestProgressObj.get(), glm::vec3(1.0f), kChestSeconds);
  // With a target of 10, 3 stars read "3/10"; 10 or more read "Full", without the numbers.
  if (chestProgressText)
    chestProgressText->SetText(collected < needed ? fmt::format("{0}/{1}", collected, needed) : "Full");
  float width = static_cast<float>(ChestBarWidth(kBarWidth, collected, needed));
  // The tween's callback holds its own handle and tests it at each step, as the bar may be gone by
  // then. Rounding down keeps the width whole: 130.7 is written as 130.
  engine::Handle<engine::Object> bar = chestProgress;
  if (bar) bar->transform().sizeDelta.x = 0.0f;
  engine::Tweens::Value(this, 0.0f, width, kChestSeconds, [bar](float value) {
    if (bar) bar->transform().sizeDelta.x = std::floor(value);
  });
}

void MainPanel::InitViews() {
  HideParts({btnNoAD.get()});
  InitView_ShowView();
}

void MainPanel::InitView_ShowView() {
  // The pulse starts from a callback of the reveal, so it captures a handle to the button and not
  // the panel.
  engine::Handle<engine::Object> play = btnPlay;
  Reveal(*this, {{0.01f, Title},
                 {0.1f, starBox},
                 {0.2f, btnShop},
                 {0.3f, btnLucky},
                 {0.4f, btnSign},
                 {0.5f, btnTask},
                 {0.6f, btnPerson},
                 {0.7f, btnPlay, [play] { Pulse(play.get()); }},
                 {0.8f, Level},
                 {0.9f, btnSetting}});
}

void MainPanel::OnClick(const std::string& btnName) {
  if (btnName == "btnPlay") {
    GoPlay();
  } else if (btnName == "btnShop") {
    showShop();
  } else if (btnName == "btnStarBox") {
    ClickStarBox();
  } else if (btnName == "btnSetting") {
    ShowSetting();
  } else if (btnName == "btnSign") {
    ShowSign();
  } else if (btnName == "btnTask") {
    ShowTask();
  } else if (btnName == "btnPerson") {
    ShowPerson();
  } else if (btnName == "btnLucky") {
    showLucky();
  } else if (btnName == "btnNoAds") {
    debugClick(btnName);
  }
}

void MainPanel::showShop() {
  SoundManager::Play(SFX::usehint);
  ShowShop();
}

void MainPanel::showLucky() {
  ShowOnTop("LuckyPanel");
}

void MainPanel::ShowSign() {
  ShowOnTop("SignPanel");
}

void MainPanel::ShowTask() {
  ShowOnTop("TaskPanel");
}

void MainPanel::ShowPerson() {
  ShowOnTop("LoginPanel");
}

void MainPanel::ShowSetting() {
  ShowOnTop("SettingPanel");
}

// Home is not hidden here, so these panels lie above it in the top layer, whereas the shop
// replaces it.
void MainPanel::ShowOnTop(const std::string& panel) {
  SoundManager::Play(SFX::Click);
  UIMgr::GetInstance().ShowPanel<BasePanel>(panel, E_UI_Layer::Top);
}

void MainPanel::debugClick(const std::string& btnName) {
  engine::Log::Info(btnName + "被点击");
}

// Leaves early when there is no user, too little stamina or an unreadable level. Past those checks
// the level starts only from the success callback of the stamina request; a failed request just
// releases the lock and home stays as it is.
void MainPanel::GoPlay() {
  SoundManager::Play(SFX::start);
  auto* user = UserManager::instance();
  if (!user) return;
  // Without the stamina data from the backend the threshold is 0, so a balance of 0 passes this
  // check and the request decides.
  int least =
      user->infoFromBackEnd_PhysicalStrength ? user->infoFromBackEnd_PhysicalStrength->lessPhysical : 0;
  if (user->phyNum() < least) {
    if (auto* popups = GlobalUI::instance())
      popups->ShowTips(TipsType::Life, I18N::Instance().GetString(TextKey::kNotEnoughStamina),
                       [] { showShop(); });
    return;
  }
  // The draw is kept in lv until a win is recorded, so a player who comes back without one gets
  // the same drawn level again. 0 stands for nothing drawn yet, and a draw that rounds to 0 is
  // therefore repeated next time.
  if (ScreenLinks::HasWin() || lv == 0)
    lv = static_cast<int>(
        std::nearbyint(engine::Eng().random().Range(0.0f, static_cast<float>(kLevelsPlayed))));
  // The drawn level counts only from a passed level of 600 up. Below that the passed level itself
  // is the index: 599 goes in as it is, and ChooseLevel wraps it to 54.
  LevelIndex = user->passLevel() >= kLevelsPlayed ? lv : user->passLevel();
  const Choice choice = ChooseLevel(LevelIndex);
  // A level file that cannot be read is refused before its stamina is spent.
  try {
    // The result is dropped; the read is made for the LevelError it may throw.
    Loadmap::Read(static_cast<Mode>(choice.mode), choice.level);
  } catch (const LevelError& e) {
    engine::Log::Error(e.what());
    if (auto* popups = GlobalUI::instance()) popups->ShowTips(TipsType::Null, Loadmap::kUnplayableText);
    return;
  }
  // Taken only after the checks above, whose early returns would otherwise leave the lock on.
  MetaLinks::RequestLock(true);
  // Runs once the stamina request has succeeded. Mode and level are stored in the user before
  // startLevel is called, and home is hidden and the bar switched first. The choice is captured by
  // value, so the level started is the one that was read above.
  auto spent = Bind([this, choice] {
    NetManager::NetPhyStrengthRecovery();
    auto* player = UserManager::instance();
    if (!player) return;
    LogManager::Log_Detail(fmt::format("即将前往的关卡 {0}", LevelIndex));
    player->mode = choice.mode;
    player->level = choice.level;
    LogManager::Log_Detail(fmt::format("即将前往的大关 {0}", choice.mode));
    LogManager::Log_Detail(fmt::format("即将前往的小关 {0}", choice.level));
    auto& panels = UIMgr::GetInstance();
    panels.HidePanel("MainPanel");
    if (auto* top = panels.GetPanel<TopPanel>("TopPanel")) top->ShowGameTop();
    ScreenLinks::Call(ScreenLinks::startLevel);
  });
  NetManager::GetphysicalStrength(
      [spent] {
        MetaLinks::RequestLock(false);
        spent();
      },
      [] { MetaLinks::RequestLock(false); });
}

// With too few stars the chest only bumps. With enough, a rewarded advert comes first, and the
// chest opens from its success callback; the error callback shows the no-advert notice instead.
void MainPanel::ClickStarBox() {
  SoundManager::Play(SFX::Click);
  auto* user = UserManager::instance();
  if (!user) return;
  if (user->userinfo_starsNum < user->appInfo_starsNum) {
    if (!chestProgressObj) return;
    // The second tween starts at the moment the first ends: up to double size over 0.2 s, then
    // back to 1 from 0.2 s to 0.45 s.
    engine::Sequence bump(this);
    bump.Insert(0.0f, engine::Tweens::Scale(chestProgressObj.get(), glm::vec3(kBumpScale), kBumpUp));
    bump.Insert(kBumpUp, engine::Tweens::Scale(chestProgressObj.get(), glm::vec3(1.0f), kBumpDown));
    return;
  }
  KvAdsManager::ShowRewardAd(Bind([this] { OpenStarChest(); }), [](KvAdError) {
    if (auto* popups = GlobalUI::instance()) popups->ShowNoAD();
  });
}

// Without an active NetManager it returns before taking the lock, as no callback would come to
// release it.
void MainPanel::OpenStarChest() {
  NetManager* net = NetManager::Active();
  if (!net) return;
  MetaLinks::RequestLock(true);
  auto opened = Bind([](int reward) {
    if (auto* popups = GlobalUI::instance())
      popups->ShowChestReward(SHOPITEM::COIN, reward, [] {
        auto* user = UserManager::instance();
        // An interstitial follows the reward only when OpenNum is even and adverts are not
        // removed: 4 shows one, 5 does not. The user is looked up again because this runs later,
        // when the reward popup is confirmed.
        if (!user || user->isNoAds() || user->OpenNum % 2 != 0) return;
        KvAdsManager::ShowInterstitialAd({}, {});
      });
  });
  net->GetRewardByStar(
      [opened](int reward) {
        MetaLinks::RequestLock(false);
        opened(reward);
      },
      [] { MetaLinks::RequestLock(false); });
}
