/*
 * Drives the account panel, where a guest can bind an account and a bound player can see it or
 * delete it after two warnings. loginState_ selects the view that OpenOtherPopup draws, and the
 * deletion path moves it from LOGIN through WARN1 and WARN2 to SURESIGNOUT. OnEnable derives the
 * first state from UserManager, so it has to run before a view is drawn. Network answers can
 * arrive after the panel has gone, so their callbacks hold handles or nothing at all, and the
 * restart after a deletion runs outside the panel.
 */
#include "screens/account/login_panel.h"

#include "backend/net_manager.h"
#include "backend/time_manager.h"
#include "backend/user_manager.h"
#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/evt_svc.h"
#include "foundation/global_ui.h"
#include "foundation/i18n.h"
#include "foundation/log_manager.h"
#include "foundation/prefs.h"
#include "foundation/text_keys.h"
#include "foundation/zy_tween.h"
#include "platform/device.h"
#include "platform/services.h"
#include "screens/account/view_login_warn_ui.h"
#include "screens/common/meta_links.h"
#include "screens/common/reveal.h"
#include "startup/deeplink_manager.h"
#include "startup/game_root.h"
#include "startup/iap_manager.h"

QB_COMPONENT(LoginPanel);

namespace {

// ClosePopup and RestartAfterDeletion both hide the panel by this name, so it must be the one
// UIMgr knows it under.
constexpr const char* kPanelName = "LoginPanel";
constexpr const char* kLoadingScene = "Loading";
constexpr const char* kLoadingPopup = "view_LoadingPopup2";
// The sign-in and the six reads that follow it after a deletion.
constexpr int kReauthSteps = 7;
const engine::Color kHeadColour{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kWarnColour{1.0f, 0.0f, 0.0f, 1.0f};

std::string Text(int key) {
  return I18N::Instance().GetString(key);
}

// The root's switch that offers account deletion; on by default.
bool CancelAndroid() {
  GameRoot* root = GameRoot::Instance();
  // With no root in place the answer is still yes.
  return !root || root->Cancel_Android;
}

bool OnIPhone() {
  const platform::Services* services = GameRoot::boot().services;
  return services && services->device && services->device->platform() == platform::DevicePlatform::IPhone;
}

// A scene object by name, shown or hidden, in any loaded scene.
engine::Object* SceneObject(std::string_view name) {
  // Roots are tried in scene order, each before its own descendants, and the first match wins when
  // a name occurs twice. The result is null when nothing matches.
  for (engine::Scene* scene : engine::Eng().scenes().AllScenes())
    for (const auto& root : scene->roots()) {
      if (root->BaseName() == name) return root.get();
      if (engine::Object* found = root->FindDeep(name)) return found;
    }
  return nullptr;
}

// A missing button gives nullptr, which goes into the HideParts and Reveal lists as it is.
engine::Object* ObjectOf(const engine::Handle<engine::Button>& button) {
  return button ? button->object() : nullptr;
}

}  // namespace

void LoginPanel::Configure(engine::Fields& fields) {
  fields.Ref("userUI", userUI);
  fields.Ref("notLoginUI", notLoginUI);
  fields.Ref("PrivacyUI", PrivacyUI);
  fields.Ref("panel_", panel_);
  fields.Ref("Title", Title);
  fields.Ref("txtHead", txtHead);
  fields.Ref("txtName", txtName);
  fields.Ref("txtUID1", txtUID1);
  fields.Ref("txtUID2", txtUID2);
  fields.Ref("txtPrivacy", txtPrivacy);
  fields.Ref("ImgAvatar2", ImgAvatar2);
  fields.Ref("btnClose", btnClose);
  fields.Ref("btnApple", btnApple);
  fields.Ref("btnGoogle", btnGoogle);
  fields.Ref("btnSignOut", btnSignOut);
  fields.Ref("btnNext", btnNext);
  fields.Ref("btnSureSignOut", btnSureSignOut);
  fields.Ref("btnPrivacy", btnPrivacy);
  fields.Ref("view_Login_Warn1UI", view_Login_Warn1UI);
  fields.Ref("view_Login_Warn2UI", view_Login_Warn2UI);
}

void LoginPanel::OnEnable() {
  if (btnSignOut)
    if (auto* caption = btnSignOut->node().GetComponentInChildren<engine::Text>(true))
      caption->SetText(Text(TextKey::kDeleteAccount));
  if (txtHead) txtHead->SetText(Text(TextKey::kLinkAccountTitle));
  UserManager* user = UserManager::instance();
  // Any state left from an earlier showing, such as WARN1, is dropped here. Status 1 counts as
  // bound; another status, or no user at all, counts as not bound.
  loginState_ = user && user->status() == 1 ? Login_State::LOGIN : Login_State::NONE;
  // Hidden first, so that the button stays hidden when the root does not allow deletion.
  if (btnSignOut) btnSignOut->node().SetActive(false);
  if (CancelAndroid()) {
    if (btnSignOut) btnSignOut->node().SetActive(loginState_ == Login_State::LOGIN);
    // One watcher is started per enabling; it ends by itself once the panel is no longer active.
    StartRoutine(WatchValueChange());
  }
  if (btnNext) btnNext->SetInteractable(false);
  HideParts({view_Login_Warn1UI ? view_Login_Warn1UI->object() : nullptr,
             view_Login_Warn2UI ? view_Login_Warn2UI->object() : nullptr});
}

void LoginPanel::Start() {
  EvtSvc::AddListener(EvtID::Data_UID_Update, this, &LoginPanel::UpdateUIDUI);
  // The warning views start hidden, so their buttons are wired here rather than by name.
  if (btnNext) btnNext->onClick.Add(this, [this] { TouchBtnNext(); });
  if (btnSureSignOut) btnSureSignOut->onClick.Add(this, [this] { TouchBtnSureSignOut(); });
}

void LoginPanel::OnDestroy() {
  // Must name the same event, owner and method as the AddListener in Start.
  EvtSvc::RemoveListener(EvtID::Data_UID_Update, this, &LoginPanel::UpdateUIDUI);
}

// Repeated each frame, so a heading set elsewhere during LOGIN is overwritten at the next Update.
// The red warning heading lasts because WARN1 and WARN2 are other states.
void LoginPanel::Update() {
  if (loginState_ == Login_State::LOGIN && txtHead) {
    txtHead->SetText(Text(TextKey::kMyAccountTitle));
    txtHead->SetColor(kHeadColour);
  }
}

// Deletion is offered exactly while the account is bound (the root allowing it): checked every frame for
// as long as the panel is up.
engine::Routine LoginPanel::WatchValueChange() {
  while (btnSignOut && node().activeInHierarchy()) {
    const bool shown = loginState_ == Login_State::LOGIN;
    // Compares first, so SetActive is called just on a change. Moving to WARN1 therefore hides the
    // button on the next pass, without TouchBtnSignOut doing it.
    if (btnSignOut->node().activeSelf() != shown) btnSignOut->node().SetActive(shown);
    co_await engine::NextFrame();
  }
}

// Serves both the Data_UID_Update event and SetUserUIData. Both labels are filled because the
// guest view reveals txtUID1 and the bound view txtUID2; with no user they read "UID:" alone.
void LoginPanel::UpdateUIDUI() {
  UserManager* user = UserManager::instance();
  const std::string uid = "UID:" + (user ? user->displayId() : std::string());
  if (txtUID1) txtUID1->SetText(uid);
  if (txtUID2) txtUID2->SetText(uid);
}

void LoginPanel::ShowMe() {
  InitPanel();
}

void LoginPanel::InitPanel() {
  // The panel is switched on before anything is drawn, since OnEnable works out loginState_ and
  // OpenOtherPopup reads it.
  node().SetActive(true);
  InitViews();
}

// Hides the frame and the parts that the reveals bring back one after another. The warnings call
// OpenOtherPopup directly and skip this, so the frame, title and close button stay up behind them.
void LoginPanel::InitViews() {
  HideParts({ObjectOf(btnClose), ObjectOf(btnApple), ObjectOf(btnGoogle),
             ImgAvatar2 ? ImgAvatar2->object() : nullptr, txtUID1 ? txtUID1->object() : nullptr,
             txtUID2 ? txtUID2->object() : nullptr, txtName ? txtName->object() : nullptr, Title.get(),
             panel_.get()});
  OpenOtherPopup();
}

void LoginPanel::OpenOtherPopup() {
  // All five views go first, so the switch only has to open the one that belongs to the state.
  HideParts({userUI.get(), notLoginUI.get(), PrivacyUI.get(),
             view_Login_Warn1UI ? view_Login_Warn1UI->object() : nullptr,
             view_Login_Warn2UI ? view_Login_Warn2UI->object() : nullptr});
  switch (loginState_) {
    case Login_State::NONE:
      SetUserUIData();
      AnimShowNotLoginUI();
      break;
    case Login_State::LOGIN:
      SetUserUIData();
      AnimShowUserUI();
      break;
    case Login_State::WARN1:
      OpenPopup_Warn1UI();
      break;
    case Login_State::WARN2:
      if (view_Login_Warn2UI) view_Login_Warn2UI->OpenPopup();
      break;
    case Login_State::Privacy:
      AnimShowPrivacyUI();
      break;
    case Login_State::SURESIGNOUT:
      break;
  }
}

void LoginPanel::SetUserUIData() {
  UserManager* user = UserManager::instance();
  // Without a user or a loaded sprite the image keeps the picture it already has.
  if (ImgAvatar2 && user && user->spriteAcatar) ImgAvatar2->SetSprite(user->spriteAcatar);
  UpdateUIDUI();
  if (txtName) txtName->SetText(Text(TextKey::kName) + ":" + (user ? user->userName : std::string()));
}

void LoginPanel::AnimShowUserUI() {
  if (userUI) userUI->SetActive(true);
  HideParts({notLoginUI.get(), PrivacyUI.get(), ObjectOf(btnSignOut)});
  // The delete button joins this reveal on an iPhone with the root's switch on; otherwise its step
  // carries nullptr.
  engine::Object* signOut = OnIPhone() && CancelAndroid() ? ObjectOf(btnSignOut) : nullptr;
  Reveal(*this, {{0.2f, panel_},
                 {0.3f, Title},
                 {0.4f, ImgAvatar2},
                 {0.5f, txtUID2},
                 {0.6f, txtName},
                 {0.7f, ObjectOf(btnClose)},
                 {0.8f, signOut}});
}

void LoginPanel::AnimShowNotLoginUI() {
  if (notLoginUI) notLoginUI->SetActive(true);
  HideParts({userUI.get(), PrivacyUI.get(), ObjectOf(btnApple)});
  // The Apple button is never offered.
  Reveal(*this, {{0.1f, panel_},
                 {0.2f, Title},
                 {0.3f, txtUID1},
                 {0.4f, ObjectOf(btnGoogle)},
                 {0.6f, ObjectOf(btnClose)}});
}

void LoginPanel::AnimShowPrivacyUI() {
  if (PrivacyUI) PrivacyUI->SetActive(true);
  HideParts({userUI.get(), notLoginUI.get()});
  // The steps capture copies of the handles instead of the panel and test them when they run, as
  // the texts may be gone by then. Each text is set in a step with the same time as the part that
  // shows it.
  engine::Handle<engine::Text> head = txtHead, privacy = txtPrivacy;
  Reveal(*this, {{0.1f, panel_},
                 RevealStep::Call(0.2f,
                                  [head] {
                                    if (head) head->SetText(Text(TextKey::kPrivacyTitle));
                                  }),
                 {0.2f, Title},
                 RevealStep::Call(0.3f,
                                  [privacy] {
                                    if (privacy) privacy->SetText(Text(TextKey::kPrivacyText));
                                  }),
                 {0.3f, txtPrivacy}});
}

// A name not listed has no effect. btnNext and btnSureSignOut have listeners of their own from
// Start; adding them here as well could make one tap act twice.
void LoginPanel::OnClick(const std::string& btnName) {
  if (btnName == "btnClose")
    ClosePopup();
  else if (btnName == "btnGoogle")
    LoginGoogle();
  else if (btnName == "btnApple")
    LoginApple();
  else if (btnName == "btnSignOut")
    TouchBtnSignOut();
  else if (btnName == "btnPrivacy")
    TouchBtnPrivacy();
}

void LoginPanel::ClosePopup() {
  // CancelCB closes the panel too, so this keeps a tap and that call, or two quick taps, from
  // starting the hiding twice.
  if (closing_) return;
  closing_ = true;
  // With no frame to animate the panel is hidden at once; otherwise HidePanel waits for the
  // animation to finish.
  if (!panel_) return UIMgr::GetInstance().HidePanel(kPanelName);
  ZyTween::HideView(panel_.get(), [] { UIMgr::GetInstance().HidePanel(kPanelName); });
}

// The Google path passes false and changes the state alone, leaving Update to correct the heading.
// The Apple path passes true and has the bound view drawn afresh.
void LoginPanel::SignInDone(bool redraw) {
  loginState_ = Login_State::LOGIN;
  if (redraw) InitPanel();
}

void LoginPanel::LoginGoogle() {
  // Both callbacks below have to release this lock, whether the panel still exists or not.
  MetaLinks::RequestLock(true);
  engine::Handle<LoginPanel> self = this;
  // By the time a binding succeeds, start-up has usually removed this panel: the lock is freed anyway.
  loginController.LoginGoogle(
      [self] {
        MetaLinks::RequestLock(false);
        if (self) self->SignInDone(false);
      },
      [] {
        MetaLinks::RequestLock(false);
        if (GlobalUI* ui = GlobalUI::instance())
          ui->ShowTips(TipsType::NetError, Text(TextKey::kSignInFailed));
      });
}

void LoginPanel::LoginApple() {
  MetaLinks::RequestLock(true);
  engine::Handle<LoginPanel> self = this;
  loginController.LoginApple(
      [self] {
        MetaLinks::RequestLock(false);
        if (self) self->SignInDone(true);
      },
      [] {
        MetaLinks::RequestLock(false);
        if (GlobalUI* ui = GlobalUI::instance())
          ui->ShowTips(TipsType::NetError, Text(TextKey::kSignInFailed));
      });
}

void LoginPanel::TouchBtnPrivacy() {
  AnimShowPrivacyUI();
}

void LoginPanel::TouchBtnSignOut() {
  // A second tap during the warnings stops here, so it cannot restart the countdown.
  if (loginState_ != Login_State::LOGIN) return;
  loginState_ = Login_State::WARN1;
  OpenOtherPopup();
}

void LoginPanel::OpenPopup_Warn1UI() {
  if (txtHead) {
    txtHead->SetText(Text(TextKey::kDeleteAccount));
    txtHead->SetColor(kWarnColour);
  }
  if (btnNext) btnNext->SetInteractable(false);
  // Opened before the wait starts, because WaitForWarnCountdown ends as soon as it finds the
  // countdown flag clear and would then enable btnNext at once.
  if (view_Login_Warn1UI) view_Login_Warn1UI->OpenPopup();
  StartRoutine(WaitForWarnCountdown());
}

// A missing TimeManager counts as a finished countdown, so the player is not held at the first
// warning.
engine::Routine LoginPanel::WaitForWarnCountdown() {
  auto countdownOver = [] {
    TimeManager* timer = TimeManager::Instance();
    return !timer || !timer->cd_StartLogiWarnCountdownn;
  };
  co_await engine::Until(countdownOver);
  if (btnNext) btnNext->SetInteractable(true);
}

void LoginPanel::TouchBtnNext() {
  // Only once the first warning's countdown has run out.
  if (loginState_ != Login_State::WARN1 || (btnNext && !btnNext->interactable())) return;
  loginState_ = Login_State::WARN2;
  OpenOtherPopup();
}

void LoginPanel::TouchBtnSureSignOut() {
  loginState_ = Login_State::SURESIGNOUT;
  NetManager* net = NetManager::Active();
  // Leaves before the lock is taken, so there is none to release.
  if (!net) return;
  MetaLinks::RequestLock(true);
  // Success drops the stored skin choice before start-up runs again. Failure only frees the lock,
  // and the second warning stays open because no view is redrawn.
  net->NetReqCancellate(
      [](const std::optional<std::string>&) {
        MetaLinks::RequestLock(false);
        Prefs::DeleteKey(UserManager::kSkinPreference);
        // The restart outlives this panel, which it removes.
        engine::Eng().routines().Start(nullptr, RestartAfterDeletion());
      },
      [] { MetaLinks::RequestLock(false); });
}

engine::Routine LoginPanel::RestartAfterDeletion() {
  auto load = engine::Eng().scenes().LoadSceneAsync(kLoadingScene);
  auto loaded = [load] { return load->isDone(); };
  // The panels stay up until the loading scene is in, and start-up is entered last, once they are
  // hidden.
  co_await engine::Until(loaded);
  UIMgr& panels = UIMgr::GetInstance();
  panels.HidePanel(kPanelName);
  panels.HidePanel("MainPanel");
  panels.HidePanel("TopPanel");
  if (GameRoot* root = GameRoot::Instance()) root->nextInit();
}

void LoginPanel::CancelCB() {
  engine::Handle<engine::Object> loading = SceneObject(kLoadingPopup);
  if (loading) loading->SetActive(true);
  LogManager::Log_Detail("[Login] Cancel succ Next to Auth.. ");
  engine::Handle<LoginPanel> self = this;
  NetManager::AuthDevice([self, loading] {
    // Shared, because the callbacks that increment it can run after this function has returned.
    auto counted = std::make_shared<int>(0);
    // Calls one to six return early and the seventh closes the panel and the loading popup. The
    // total is the sign-in, the task read, three reads through the active manager, the box time
    // and the store: 1 + 1 + 3 + 1 + 1 = 7. Adding or removing a read means changing kReauthSteps.
    auto count = [self, loading, counted] {
      if (++*counted != kReauthSteps) return;
      if (self) self->ClosePopup();
      LogManager::Log_Detail("[Login] Cancel succ and Auth succ,");
      if (loading) loading->SetActive(false);
    };
    count();
    NetManager::GetTaskInfo([count](const std::shared_ptr<AllTask>&) { count(); });
    if (NetManager* net = NetManager::Active()) {
      net->GetWebBgf(count);
      net->GetActivationInfo([count](const std::shared_ptr<ActivationInfo>&) { count(); });
      net->GetLuckyDrawInfo([count](const std::shared_ptr<LuckyDrawPanelData>&) { count(); });
    }
    NetManager::GetBoxCoolingTime([count](const std::string&) { count(); });
    NetManager::GetStoreInfo(
        [count](const std::shared_ptr<StoreInfo>& storeInfo) {
          // The store is filled before its step is counted, so the popup does not close ahead of
          // it. A null answer gives it an empty list of goods.
          if (IAPManager* store = IAPManager::Instance())
            store->Init(storeInfo ? storeInfo->iapGoods : std::vector<GoodsRef>{});
          count();
        },
        {});
    // Follows the sign-in and does not wait for the seven steps to be counted.
    DeeplinkManager::Instance().SetActive();
  });
}
