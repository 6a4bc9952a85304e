#include "foundation/global_ui.h"

#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/tween.h"
// The popups themselves live with the screens; only this file reaches up to them.
#include "screens/popups/chest_reward_panel.h"
#include "screens/popups/fail_panel.h"
#include "screens/popups/game_update_panel.h"
#include "screens/popups/net_error_panel.h"
#include "screens/popups/no_ad_panel.h"
#include "screens/popups/reward_panel.h"
#include "screens/popups/spin_reward_panel.h"
#include "screens/popups/tips_panel.h"
#include "screens/victory/victory_panel.h"

QB_COMPONENT(GlobalUI);
QB_COMPONENT(ReqLoading);

namespace {

constexpr const char* kPopupLayer = "Canvas_Top";
constexpr float kSpinSeconds = 2.0f;
constexpr float kTurn = 360.0f;

// A new copy of the popup template under the top layer, or nullptr (nothing is opened) when either is
// missing or the template lacks the popup.
template <class Popup>
Popup* Open(const std::string& path) {
  engine::Object* layer = engine::Eng().scenes().Find(kPopupLayer);
  if (!layer) return nullptr;
  engine::Object* copy = engine::Eng().resources().Instantiate(path, layer);
  if (!copy) return nullptr;
  auto* popup = copy->GetComponent<Popup>();
  if (!popup) copy->Destroy();
  return popup;
}

}  // namespace

void GlobalUI::Awake() {
  instance_ = this;
  engine::Eng().scenes().DontDestroyOnLoad(&node());
}

void GlobalUI::ShowTips(TipsType tipstype, const std::string& cont, CallBack CB_OK, CallBack CB_Close) {
  if (auto* popup = Open<TipsPanel>("UI/TipsPanel"))
    popup->InitPanel(tipstype, cont, std::move(CB_OK), std::move(CB_Close));
}

void GlobalUI::ShowNetError(const std::string& cont, CallBack CB_OK, CallBack CB_Close) {
  if (auto* popup = Open<NetErrorPanel>("UI/NetErrorPanel"))
    popup->InitPanel(cont, std::move(CB_OK), std::move(CB_Close));
}

void GlobalUI::ShowGameUpdate(const std::string& cont, CallBack CB_OK, CallBack CB_Close) {
  if (auto* popup = Open<GameUpdatePanel>("UI/GameUpdatePanel"))
    popup->InitPanel(cont, std::move(CB_OK), std::move(CB_Close));
}

void GlobalUI::ShowReward(int cont) {
  if (auto* popup = Open<RewardPanel>("UI/RewardPanel")) popup->InitPanel(cont);
}

void GlobalUI::ShowChestReward(SHOPITEM shopItem, int count, CallBack OK_CB) {
  if (auto* popup = Open<ChestRewardPanel>("UI/ChestRewardPanel"))
    popup->InitPanel(shopItem, count, std::move(OK_CB));
}

void GlobalUI::ShowSpinReward(SHOPITEM shopItem, int count, CallBack CB, CallBack OK_Anim_CB) {
  if (auto* popup = Open<SpinRewardPanel>("UI/SpinRewardPanel"))
    popup->InitPanel(shopItem, count, std::move(CB), std::move(OK_Anim_CB));
}

void GlobalUI::ShowNoAD() {
  // One toast at a time: a second failure while one is up adds nothing.
  if (engine::Eng().scenes().Find("NoADPanel")) return;
  if (auto* popup = Open<NoADPanel>("UI/NoADPanel")) popup->InitPanel();
}

void GlobalUI::ShowVictory(int RewardGold, int RewardDiamond, CallBack OK_CB, CallBack OK_Anim_CB) {
  if (auto* popup = Open<VictoryPanel>("UI/VictoryPanel"))
    popup->InitPanel(RewardGold, RewardDiamond, std::move(OK_CB), std::move(OK_Anim_CB));
}

void GlobalUI::ShowFailPopup(CallBack OK_CB) {
  if (auto* popup = Open<FailPanel>("UI/FailPanel")) popup->InitPanel(std::move(OK_CB));
}

void ReqLoading::Configure(engine::Fields& fields) {
  fields.Ref("LockUI", LockUI);
  fields.Ref("Image", Image);
}

// Set on waking rather than on the first start, so that a screen that turns the lock on in the frame in
// which the layers were made finds it.
void ReqLoading::Awake() {
  instance_ = this;
  engine::Eng().scenes().DontDestroyOnLoad(&node());
}

bool ReqLoading::isShow() const {
  return LockUI && LockUI->activeSelf();
}

void ReqLoading::SetIsShow(bool show) {
  auto* spin = static_cast<engine::TweenRef*>(t.get());
  if (show) {
    if (LockUI) LockUI->SetActive(true);
    // Turning it on again while it spins keeps the one spin.
    if (spin && *spin) return;
    if (!Image) return;
    float angle = Image->transform().localAngle;
    auto ref =
        engine::Tweens::Rotate(Image.get(), angle - kTurn, kSpinSeconds, engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
    t = std::make_shared<engine::TweenRef>(ref);
  } else {
    if (LockUI) LockUI->SetActive(false);
    if (spin) spin->Kill(false);
    t.reset();
  }
}
