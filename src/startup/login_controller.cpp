/*
 * Signs the player in with Google or Apple and carries the result through to a fresh start-up.
 * Each sign-in fills a RepLoginBodyInfo and stores it on the UserManager, where BindAccount picks
 * it up for the backend login, so the store has to come first. A successful login runs
 * LoginCallback on the root, which reloads the loading scene and calls nextInit. The Google path
 * waits half a second before binding and reports success after the reload; the Apple path binds at
 * once and reports success without waiting for the reload.
 */
#include "startup/login_controller.h"

#include <fmt/format.h>

#include "backend/net_manager.h"
#include "backend/user_manager.h"
#include "client_kit/kv_signin_manager.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "foundation/log_manager.h"
#include "foundation/prefs.h"
#include "foundation/ui_mgr.h"
#include "startup/game_root.h"

namespace {

constexpr int kGoogleAccount = 2;
constexpr int kAppleAccount = 3;

// Runs on the root, which outlives the account panel that started the binding.
void RunOnRoot(engine::Routine routine) {
  GameRoot* root = GameRoot::Instance();
  engine::Eng().routines().Start(root, std::move(routine));
}

// Takes the callback by value because the coroutine frame must keep its own copy while the reload
// is pending. An empty callback is skipped.
engine::Routine ReReadThen(LoginController::Callback succ) {
  co_await LoginController::LoginCallback();
  if (succ) succ();
}

void BindAccount(const LoginController::Callback& succ, const LoginController::Callback& fail,
                 bool waitForReRead) {
  GameRoot* root = GameRoot::Instance();
  UserManager* user = UserManager::instance();
  // Without a root, its net manager or a user there is nothing to send or to send it with, so fail
  // runs inside this call and no request is made.
  if (!root || !root->netManager || !user) {
    if (fail) fail();
    return;
  }
  root->netManager->Login(
      user->repLoginBodyInfo,
      [succ, waitForReRead](const std::optional<std::string>&) {
        // With waitForReRead set, succ runs after the loading scene is back and nextInit has been
        // called. Otherwise the reload is merely started and succ follows directly, while the
        // reload may still be under way.
        if (waitForReRead) {
          RunOnRoot(ReReadThen(succ));
          return;
        }
        LogManager::Log_Detail("[Login] AppleSignIn succ and MyServe succ,Next to ReAuth");
        RunOnRoot(LoginController::LoginCallback());
        if (succ) succ();
      },
      fail);
}

// Both callbacks are copies, since the sign-in lambda that holds the originals may be gone when
// the delay ends.
engine::Routine BindAfterDelay(LoginController::Callback succ, LoginController::Callback fail) {
  co_await engine::Seconds(LoginController::kBindDelaySeconds);
  BindAccount(succ, fail, true);
}

}  // namespace

void LoginController::LoginGoogle(const Callback& succ, const Callback& fail) {
  KvSigninManager* signIn = KvSigninManager::Instance();
  if (!signIn) {
    if (fail) fail();
    return;
  }
  signIn->SignInGoogle(
      [succ, fail](const platform::GoogleSignInUser& googleUser) {
        RepLoginBodyInfo body;
        body.account = googleUser.userId;
        body.accountType = kGoogleAccount;
        // The picture is optional: without one the avatar keeps its default and the binding still
        // goes ahead.
        if (googleUser.imageUrl)
          body.avatar = *googleUser.imageUrl;
        else
          LogManager::Log("[Login] signIn succ but no picture !!");
        body.name = googleUser.displayName;
        body.mail = googleUser.email;
        body.IdToken = googleUser.idToken;
        if (UserManager* user = UserManager::instance()) user->repLoginBodyInfo = body;
        RunOnRoot(BindAfterDelay(succ, fail));
      },
      [fail](KvSigninManager::KvSigninError) {
        LogManager::Log_Detail("[Login] LoginGogleSignIn fail !!! ");
        if (fail) fail();
      });
}

void LoginController::LoginApple(const Callback& succ, const Callback& fail) {
  KvSigninManager* signIn = KvSigninManager::Instance();
  if (!signIn) {
    if (fail) fail();
    return;
  }
  signIn->SignInApple(
      [succ, fail](const std::string& userId) {
        LogManager::Log_Detail("[Login] AppleSignIn succ,next to my Serve");
        RepLoginBodyInfo body;
        body.account = userId;
        body.accountType = kAppleAccount;
        if (UserManager* user = UserManager::instance()) user->repLoginBodyInfo = body;
        BindAccount(succ, fail, false);
      },
      [fail](KvSigninManager::KvSigninError) {
        LogManager::Log_Detail("[Login] AppleSignIn Fail");
        if (fail) fail();
      });
}

engine::Routine LoginController::LoginCallback() {
  LogManager::Log("登录重读取0");
  Prefs::DeleteKey(UserManager::kSkinPreference);
  LogManager::Log("登录重读取1");
  // A single load replaces every scene but the objects kept across loads, the root among them.
  auto load = engine::Eng().scenes().LoadSceneAsync(GameRoot::kLoadingScene, engine::LoadSceneMode::Single);
  // A plain frame wait: a lambda holding the load inside the awaited expression trips the compiler's
  // handling of coroutine temporaries.
  while (!load->isDone()) co_await engine::NextFrame();
  // The panels are hidden once the load is done and before nextInit starts the start-up steps
  // again.
  UIMgr::GetInstance().HidePanel("LoginPanel");
  UIMgr::GetInstance().HidePanel("MainPanel");
  UIMgr::GetInstance().HidePanel("TopPanel");
  LogManager::Log("登录重读取2");
  if (GameRoot* root = GameRoot::Instance()) root->nextInit();
  LogManager::Log("登录重读取3");
}
