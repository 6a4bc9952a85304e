// Binding the game account to a Google or Apple account, over scripted providers and the development
// server: the body that goes out, when it goes, and start-up running again afterwards.
#include "startup/login_controller.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "client_kit/kv_signin_manager.h"
#include "engine/log.h"
#include "platform/desktop/billing/test_proofs.h"
#include "startup_fixture.h"

namespace {

// Passes every request on and notes its address and the game time it left at.
class RecordingHttp : public ForwardingHttp {
 public:
  using ForwardingHttp::ForwardingHttp;
  // The address is noted before forwarding, because the request is moved away in the call. The
  // time is the engine's game time, so delays can be measured independently of how fast the test
  // runs.
  platform::RequestId Send(platform::HttpRequest request, const engine::Tracked* owner,
                           platform::HttpCallback done) override {
    sent.emplace_back(request.url, engine::Eng().time().time());
    return ForwardingHttp::Send(std::move(request), owner, std::move(done));
  }

  // The game times at which requests to `path` left.
  std::vector<double> Times(const std::string& path) const {
    // Requests carry full addresses, so a path is matched by its ending. The times come back in
    // sending order, and an empty list means that no such request left.
    std::vector<double> times;
    for (const auto& [url, time] : sent)
      if (EndsWith(url, path)) times.push_back(time);
    return times;
  }
  std::vector<std::pair<std::string, double>> sent;
};

// Holds back the callback of each sign-in, so the test decides when the answer comes and what it
// says. Callbacks stay in pending after being answered, which is why tests with several sign-ins
// take the last one.
class ScriptedGoogle : public platform::GoogleSignIn {
 public:
  void Configure(const platform::GoogleSignInConfiguration&) override {}
  void SignIn(Done done) override { pending.push_back(std::move(done)); }
  void SignOut() override {}
  void Disconnect() override {}
  std::vector<Done> pending;
};

// Answers from Update and not inside the login call. The outcome is fixed when the login is asked
// for: user is copied into the queued call, so changing it afterwards has no effect on that
// answer.
class ScriptedAppleManager : public platform::AppleAuthManager {
 public:
  void LoginWithAppleId(const platform::AppleLoginOptions&, const std::string&, const std::string&,
                        std::function<void(const platform::AppleCredential&)> onCredential,
                        std::function<void(const std::string&)> onError) override {
    // Answered on the next pump, with the scripted outcome.
    if (error)
      queued.emplace_back([onError] { onError("refused"); });
    else
      queued.emplace_back([onCredential, user = user] {
        onCredential({platform::AppleCredentialKind::AppleId, user});
      });
  }
  void Update() override {
    // The queue is moved out before it runs, so a callback that asks for another login adds to a
    // fresh queue and not to the list being walked. That new request is answered on the next
    // Update.
    auto due = std::move(queued);
    queued.clear();
    for (auto& call : due) call();
  }
  std::string user;
  bool error = false;
  std::vector<std::function<void()>> queued;
};

// Hands its user and error to each manager at creation. A test must therefore set them before the
// manager is made, as later changes do not reach one that already exists.
class ScriptedApple : public platform::AppleSignIn {
 public:
  bool IsCurrentPlatformSupported() const override { return supported; }
  std::unique_ptr<platform::AppleAuthManager> CreateManager() override {
    auto manager = std::make_unique<ScriptedAppleManager>();
    manager->user = user;
    manager->error = error;
    return manager;
  }
  bool supported = true;
  bool error = false;
  std::string user;
};

constexpr const char* kLoginPath = "/plinqo/user/login";
constexpr const char* kAuthPath = "/auth/device";

class LoginControllerTest : public StartupTest {
 protected:
  void TearDown() override {
    // The sink writes to logs_ through this, so it is removed before the rest of the fixture is
    // torn down.
    engine::Log::SetSink({});
    StartupTest::TearDown();
  }
  // A game at the end of its start-up, with the scripted providers in place of the stand-ins.
  void LaunchBooted() {
    // Wraps the existing transport in the recorder before start-up runs, so the first
    // authentication is recorded as well. The services own the recorder; http_ merely points at it
    // and must not be used once they are gone.
    beforeBoot = [this] {
      auto& http = app_->services().http;
      auto recording = std::make_unique<RecordingHttp>(std::move(http));
      http_ = recording.get();
      http = std::move(recording);
    };
    Launch({{"isDebug", true}, {"isDebug_Detail", true}});
    Boot();
    openedScene.reset();
    KvSigninManager::SetProviders(&google_, &apple_);
    // Installed after start-up, so logs_ holds what the sign-in itself causes.
    engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { logs_.emplace_back(line); });
  }
  bool Logged(const std::string& text) const {
    for (const auto& line : logs_)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  std::string ApplicationId() { return app_->services().device->applicationId(); }

  RecordingHttp* http_ = nullptr;
  ScriptedGoogle google_;
  ScriptedApple apple_;
  std::vector<std::string> logs_;
  LoginController controller_;
  int succeeded_ = 0, failed_ = 0;
  LoginController::Callback succ_ = [this] { ++succeeded_; };
  LoginController::Callback fail_ = [this] { ++failed_; };
};

TEST_F(LoginControllerTest, GoogleBindingWaitsHalfASecondThenRunsStartUpAgain) {
  LaunchBooted();
  Prefs::SetString(UserManager::kSkinPreference, "10002");
  // Start-up has already authenticated, so the test compares with this count and not with zero.
  const size_t authsBefore = http_->Times(kAuthPath).size();

  controller_.LoginGoogle(succ_, fail_);
  ASSERT_EQ(google_.pending.size(), 1u);
  platform::GoogleSignInUser account;
  account.userId = "google-player-7";
  account.displayName = "Player Seven";
  account.email = "seven@example.org";
  account.idToken = platform::desktop::test_proofs::IdToken(account.userId, ApplicationId());
  const double answeredAt = engine::Eng().time().time();
  // The answer is delivered directly, before another frame runs, so the body can be checked at
  // once while the request itself is still waiting.
  google_.pending[0](platform::GoogleSignInStatus::Success, account);

  // The body, without a picture.
  const RepLoginBodyInfo& body = user().repLoginBodyInfo;
  EXPECT_EQ(body.account, "google-player-7");
  EXPECT_EQ(body.accountType, 2);
  EXPECT_EQ(body.avatar, std::nullopt);
  EXPECT_EQ(body.name, "Player Seven");
  EXPECT_EQ(body.mail, "seven@example.org");
  EXPECT_EQ(body.IdToken, account.idToken);
  EXPECT_TRUE(Logged("[Login] signIn succ but no picture !!"));

  ASSERT_TRUE(RunUntil([this] { return !http_->Times(kLoginPath).empty(); }, 2.0));
  const double delay = http_->Times(kLoginPath)[0] - answeredAt;
  // The small tolerance absorbs rounding in summed frame times. The upper bound of 0.6 leaves room
  // for the frame in which the wait ends but would catch a doubled delay.
  EXPECT_GE(delay, 0.5 - 1e-6);
  EXPECT_LT(delay, 0.6);

  // Reported once the loading scene is back and start-up has sent device authentication again.
  ASSERT_TRUE(RunUntil([this] { return succeeded_ > 0; }, 10.0));
  EXPECT_EQ(engine::Eng().scenes().activeScene()->name(), GameRoot::kLoadingScene);
  // Exactly one more authentication than before: start-up has run again, and not twice.
  EXPECT_EQ(http_->Times(kAuthPath).size(), authsBefore + 1);
  // The skin chosen before the binding must not survive it.
  EXPECT_FALSE(Prefs::HasKey(UserManager::kSkinPreference));
  Boot();
  // Checked again after the second start-up has finished, since a callback kept too long would
  // push the count to 2.
  EXPECT_EQ(succeeded_, 1);
  EXPECT_EQ(failed_, 0);
  EXPECT_EQ(user().status(), 1);
  // No log line may contain the id token, even with the debug switches turned on at launch.
  for (const auto& line : logs_) EXPECT_EQ(line.find(*account.idToken), std::string::npos) << line;
}

TEST_F(LoginControllerTest, AppleBindingSendsOnlyTheAccountAtOnceAndReportsBeforeTheReRead) {
  LaunchBooted();
  apple_.user = std::string(platform::desktop::test_proofs::kStore) + ".apple.player-8";
  // Planted so that the check for an empty avatar below proves the old value is cleared, not
  // merely that it was never set.
  user().repLoginBodyInfo.avatar = "left from an earlier binding";
  const size_t authsBefore = http_->Times(kAuthPath).size();

  controller_.LoginApple(succ_, fail_);
  ASSERT_TRUE(RunUntil([this] { return !http_->Times(kLoginPath).empty(); }, 1.0));
  const RepLoginBodyInfo& body = user().repLoginBodyInfo;
  EXPECT_EQ(body.account, apple_.user);
  EXPECT_EQ(body.accountType, 3);
  EXPECT_EQ(body.avatar, std::nullopt);
  EXPECT_EQ(body.name, std::nullopt);
  EXPECT_EQ(body.mail, std::nullopt);
  EXPECT_EQ(body.IdToken, std::nullopt);
  EXPECT_TRUE(Logged("[Login] AppleSignIn succ,next to my Serve"));

  ASSERT_TRUE(RunUntil([this] { return succeeded_ > 0; }, 10.0));
  // Success arrives here with the count still unchanged, unlike the Google path, where the new
  // authentication has already left by then. The extra one shows up after the Boot below.
  EXPECT_EQ(http_->Times(kAuthPath).size(), authsBefore) << "waited for the re-read";
  Boot();
  EXPECT_EQ(succeeded_, 1);
  EXPECT_EQ(failed_, 0);
  EXPECT_EQ(http_->Times(kAuthPath).size(), authsBefore + 1);
  EXPECT_EQ(user().status(), 1);
}

// The cases share one fixture and run in order, so provider settings carry over: the Apple error
// stays set when the unsupported case runs.
TEST_F(LoginControllerTest, AFailedSignInFailsOnceAndSendsNothing) {
  LaunchBooted();
  struct Case {
    const char* name;
    std::function<void()> run;
    const char* log;
  };
  const Case cases[] = {
      {"Google cancelled",
       [this] {
         controller_.LoginGoogle(succ_, fail_);
         google_.pending.back()(platform::GoogleSignInStatus::Canceled, {});
       },
       "[Login] LoginGogleSignIn fail !!! "},
      {"Google failed",
       [this] {
         controller_.LoginGoogle(succ_, fail_);
         google_.pending.back()(platform::GoogleSignInStatus::Failed, {});
       },
       "[Login] LoginGogleSignIn fail !!! "},
      {"Apple refused",
       [this] {
         apple_.error = true;
         controller_.LoginApple(succ_, fail_);
       },
       "[Login] AppleSignIn Fail"},
      {"Apple unsupported",
       [this] {
         apple_.supported = false;
         controller_.LoginApple(succ_, fail_);
       },
       "[Login] AppleSignIn Fail"},
  };
  for (const Case& c : cases) {
    // Reset for each case, so that the check for 1 catches a missing report as well as a double
    // one.
    failed_ = 0;
    logs_.clear();
    c.run();
    // Gives the queued Apple answer frames to arrive in, and any late second callback or request
    // time to show itself.
    RunSeconds(1);
    EXPECT_EQ(failed_, 1) << c.name;
    EXPECT_TRUE(Logged(c.log)) << c.name;
  }
  EXPECT_EQ(succeeded_, 0);
  // Without callbacks the same failure is simply dropped: logged, and nothing is called.
  logs_.clear();
  // Calling an empty std::function throws bad_function_call, so the failure path has to test the
  // callback before using it.
  controller_.LoginGoogle({}, {});
  EXPECT_NO_THROW(google_.pending.back()(platform::GoogleSignInStatus::Canceled, {}));
  RunSeconds(1);
  EXPECT_TRUE(Logged("[Login] LoginGogleSignIn fail !!! "));
  // Looks back over the whole test: none of the failures above, with or without callbacks, let a
  // login request out.
  EXPECT_TRUE(http_->Times(kLoginPath).empty());
}

}  // namespace
