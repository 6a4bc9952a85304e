#include "platform/desktop/signin/desktop_sign_in.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "platform/desktop/billing/test_proofs.h"
#include "platform/files.h"

namespace platform::desktop {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kStandInName = "signIn";

const bool kRegistered =
    RegisterStandIn(kStandInName, [](const Json& entry) { ReadStandInBehaviour(entry, kStandInName); });

engine::Routine RunAfter(double seconds, std::weak_ptr<bool> alive, std::function<void()> call) {
  if (seconds > 0)
    co_await engine::Seconds(static_cast<float>(seconds));
  else
    co_await engine::NextFrame();
  if (alive.lock()) engine::Guarded("sign-in stand-in", call);
}

void Later(const std::shared_ptr<bool>& alive, double seconds, std::function<void()> call) {
  engine::Eng().routines().Start(nullptr, RunAfter(seconds, alive, std::move(call)));
}

const char* ProviderName(SignInSheet::Provider provider) {
  return provider == SignInSheet::Provider::Google ? "Google" : "Apple";
}

// An Apple session: answers are held until the owner's next Update, as the provider's manager does.
class DesktopAppleAuthManager : public AppleAuthManager {
 public:
  explicit DesktopAppleAuthManager(SignInSheet& sheet) : sheet_(sheet) {}
  ~DesktopAppleAuthManager() override { *alive_ = false; }

  void LoginWithAppleId(const AppleLoginOptions&, const std::string&, const std::string&,
                        std::function<void(const AppleCredential&)> onCredential,
                        std::function<void(const std::string&)> onError) override {
    std::weak_ptr<bool> alive = alive_;
    sheet_.Ask(
        SignInSheet::Provider::Apple,
        [this, alive, onCredential, onError](bool accepted) {
          if (!alive.lock()) return;
          if (accepted) {
            AppleCredential credential{AppleCredentialKind::AppleId,
                                       sheet_.Account(SignInSheet::Provider::Apple)};
            queued_.emplace_back([onCredential, credential] { onCredential(credential); });
          } else {
            queued_.emplace_back([onError] { onError("The user canceled the authorization."); });
          }
        },
        [this, alive, onError] {
          if (alive.lock())
            queued_.emplace_back([onError] { onError("The test provider is switched off."); });
        });
  }

  void Update() override {
    auto due = std::move(queued_);
    queued_.clear();
    for (auto& call : due) call();
  }

 private:
  SignInSheet& sheet_;
  std::vector<std::function<void()>> queued_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

SignInSheet::SignInSheet(const Settings& settings, Files* files)
    : files_(files), behaviour_(ReadStandInBehaviour(settings.standIn(kStandInName), kStandInName)) {
  (void)kRegistered;
}

SignInSheet::~SignInSheet() {
  *alive_ = false;
}

std::string SignInSheet::Account(Provider provider) {
  const char* key = provider == Provider::Google ? "google" : "apple";
  Json accounts = Json::object();
  if (files_)
    if (auto text = files_->ReadFile(kAccountsFile)) {
      accounts = Json::parse(*text, nullptr, false);
      if (!accounts.is_object()) accounts = Json::object();
    }
  if (accounts.contains(key) && accounts.at(key).is_string()) return accounts.at(key).get<std::string>();
  std::string account = std::string(test_proofs::kStore) + "." + key + "." + test_proofs::RandomHex(8);
  accounts[key] = account;
  if (files_) files_->WriteFileAtomic(kAccountsFile, accounts.dump(2));
  return account;
}

void SignInSheet::Ask(Provider provider, std::function<void(bool)> done, std::function<void()> failed) {
  switch (behaviour_.mode) {
    case StandInMode::Stall:
      return;
    case StandInMode::Fail:
      Later(alive_, 0, std::move(failed));
      return;
    case StandInMode::Normal:
    case StandInMode::Late:
      break;
  }
  // A second question replaces one left open.
  if (asking_) Answer(false);
  asking_ = provider;
  done_ = std::move(done);
  if (behaviour_.mode == StandInMode::Late)
    Later(alive_, behaviour_.seconds, [this] { Open(); });
  else
    Open();
}

void SignInSheet::Answer(bool accept) {
  if (!asking_) return;
  auto done = std::move(done_);
  done_ = {};
  asking_.reset();
  Close();
  if (done) Later(alive_, 0, [done, accept] { done(accept); });
}

void SignInSheet::Open() {
  auto& eng = engine::Eng();
  if (!asking_ || sheet_ || !eng.resources().TemplateExists(kTemplate)) return;
  engine::Object* sheet = eng.resources().Instantiate(kTemplate);
  if (!sheet) return;
  eng.scenes().DontDestroyOnLoad(sheet);
  sheet_ = sheet;
  const Provider provider = *asking_;
  if (engine::Object* title = sheet->FindDeep("txtSignInTitle"))
    if (auto* text = title->GetComponent<engine::Text>())
      text->SetText(std::string("Test ") + ProviderName(provider) + " sign-in");
  if (engine::Object* account = sheet->FindDeep("txtSignInAccount"))
    if (auto* text = account->GetComponent<engine::Text>()) text->SetText(Account(provider));
  std::weak_ptr<bool> alive = alive_;
  auto wire = [&](const char* name, bool accept) {
    engine::Object* object = sheet->FindDeep(name);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (button)
      button->onClick.Add(sheet, [this, alive, accept] {
        if (alive.lock()) Answer(accept);
      });
  };
  wire("btnSignInAccept", true);
  wire("btnSignInCancel", false);
}

void SignInSheet::Close() {
  if (sheet_) sheet_->Destroy();
  sheet_.reset();
}

DesktopGoogleSignIn::DesktopGoogleSignIn(SignInSheet& sheet, std::string applicationId)
    : sheet_(sheet), applicationId_(std::move(applicationId)) {}

void DesktopGoogleSignIn::SignIn(Done done) {
  sheet_.Ask(
      SignInSheet::Provider::Google,
      [this, done](bool accepted) {
        if (!done) return;
        if (!accepted) {
          done(GoogleSignInStatus::Canceled, {});
          return;
        }
        GoogleSignInUser user;
        user.userId = sheet_.Account(SignInSheet::Provider::Google);
        user.displayName = "Test Player";
        user.email = "test.player@example.org";
        user.idToken = test_proofs::IdToken(user.userId, applicationId_);
        done(GoogleSignInStatus::Success, user);
      },
      [done] {
        if (done) done(GoogleSignInStatus::Failed, {});
      });
}

DesktopAppleSignIn::DesktopAppleSignIn(SignInSheet& sheet, DevicePlatform platform)
    : sheet_(sheet), platform_(platform) {}

std::unique_ptr<AppleAuthManager> DesktopAppleSignIn::CreateManager() {
  return std::make_unique<DesktopAppleAuthManager>(sheet_);
}

}  // namespace platform::desktop
