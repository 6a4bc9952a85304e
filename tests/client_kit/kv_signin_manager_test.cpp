// The sign-in bridge over scripted providers: the one instance, the Google configuration, and how every
// provider outcome reaches the caller.
#include "client_kit/kv_signin_manager.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace {

using Error = KvSigninManager::KvSigninError;

// Records what is asked of Google and keeps each sign-in's callback instead of calling it, so a
// test chooses both the outcome and the moment of the answer.
class ScriptedGoogle : public platform::GoogleSignIn {
 public:
  void Configure(const platform::GoogleSignInConfiguration& configuration) override {
    configurations.push_back(configuration);
  }
  void SignIn(Done done) override { pending.push_back(std::move(done)); }
  void SignOut() override { ++signOuts; }
  void Disconnect() override { ++disconnects; }

  // Every configuration is kept, not just the last, so a second call to Configure shows up as a
  // size other than 1.
  std::vector<platform::GoogleSignInConfiguration> configurations;
  std::vector<Done> pending;
  int signOuts = 0, disconnects = 0;
};

// Answers are held until the owner pumps the manager, as the provider's manager does.
class ScriptedAppleManager : public platform::AppleAuthManager {
 public:
  // One recorded sign-in: what was asked for, and both callbacks, through which the test later
  // answers it.
  struct Login {
    platform::AppleLoginOptions options;
    std::string nonce, state;
    std::function<void(const platform::AppleCredential&)> onCredential;
    std::function<void(const std::string&)> onError;
  };
  // The list is borrowed: it belongs to ScriptedApple, which has to outlive this manager.
  explicit ScriptedAppleManager(std::vector<Login>* logins) : logins_(logins) {}
  void LoginWithAppleId(const platform::AppleLoginOptions& options, const std::string& nonce,
                        const std::string& state,
                        std::function<void(const platform::AppleCredential&)> onCredential,
                        std::function<void(const std::string&)> onError) override {
    logins_->push_back({options, nonce, state, std::move(onCredential), std::move(onError)});
  }
  void Update() override {
    // The queue is moved out before its calls run, so a call that queues another answer does not
    // disturb the loop; that answer waits for the next Update.
    auto due = std::move(queued);
    queued.clear();
    for (auto& call : due) call();
  }
  std::vector<std::function<void()>> queued;

 private:
  std::vector<Login>* logins_;
};

class ScriptedApple : public platform::AppleSignIn {
 public:
  bool IsCurrentPlatformSupported() const override { return supported; }
  std::unique_ptr<platform::AppleAuthManager> CreateManager() override {
    ++created;
    auto manager = std::make_unique<ScriptedAppleManager>(&logins);
    // Taken before ownership passes to the caller, so it is good only for as long as the caller
    // keeps the manager.
    last = manager.get();
    return manager;
  }
  bool supported = true;
  int created = 0;
  ScriptedAppleManager* last = nullptr;
  std::vector<ScriptedAppleManager::Login> logins;
};

class KvSigninManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineOptions options;
    options.assetsDir = QB_TEST_DATA_DIR;
    options.drawing = false;
    options.audio = false;
    options.clock = std::make_unique<engine::SimulatedClock>(1.7e12);
    engine_ = std::make_unique<engine::Engine>(std::move(options));
    // The providers are static to the class, so they are in place before a test adds its first
    // manager.
    KvSigninManager::SetProviders(&google_, &apple_);
  }
  void TearDown() override {
    // The engine, with the managers in its scenes, goes while the scripted providers are still
    // registered. The static pointers are cleared after that, because google_ and apple_ die with
    // the fixture.
    engine_.reset();
    KvSigninManager::SetProviders(nullptr, nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Step(false);
  }
  KvSigninManager* Place(const std::string& clientId) {
    auto object = std::make_unique<engine::Object>("KvSigninManager");
    auto* manager = object->AddComponent<KvSigninManager>();
    // Set before the object joins the scene, so the id is there by the time the component starts
    // and configures Google.
    manager->androidClientId = clientId;
    engine_->scenes().AddRoot(std::move(object));
    // The scene owns the manager now. For a second copy this pointer goes dead once frames have
    // run, since the copy is removed.
    return manager;
  }

  std::unique_ptr<engine::Engine> engine_;
  ScriptedGoogle google_;
  ScriptedApple apple_;
};

TEST_F(KvSigninManagerTest, TheFirstObjectStaysAndConfiguresGoogleOnceWhenItStarts) {
  KvSigninManager* first = Place("web-client-1");
  EXPECT_EQ(KvSigninManager::Instance(), first);
  EXPECT_EQ(first->node().scene()->name(), "DontDestroyOnLoad");
  EXPECT_TRUE(google_.configurations.empty()) << "configured before it started";

  // A handle can still be asked after its object is destroyed, and is then false; a raw pointer
  // could not be tested that way.
  engine::Handle<engine::Object> second = &Place("web-client-2")->node();
  Frames(2);
  EXPECT_FALSE(second) << "a later copy stays";
  EXPECT_EQ(KvSigninManager::Instance(), first);
  // One configuration after two managers and two frames: neither the later copy nor a further
  // frame configures Google again, and the id is the first object's.
  ASSERT_EQ(google_.configurations.size(), 1u);
  const auto& configuration = google_.configurations[0];
  EXPECT_EQ(configuration.webClientId, "web-client-1");
  EXPECT_TRUE(configuration.requestEmail);
  EXPECT_TRUE(configuration.requestIdToken);
  EXPECT_TRUE(configuration.requestProfile);

  first->SignOutGoogle();
  first->DisconnectGoogle();
  EXPECT_EQ(google_.signOuts, 1);
  EXPECT_EQ(google_.disconnects, 1);
}

TEST_F(KvSigninManagerTest, EveryGoogleOutcomeReachesOneCallback) {
  KvSigninManager* manager = Place("web-client");
  Frames(1);
  struct Case {
    platform::GoogleSignInStatus status;
    std::optional<Error> error;  // nullopt: success
  };
  const Case cases[] = {
      {platform::GoogleSignInStatus::Canceled, Error::Canceled},
      {platform::GoogleSignInStatus::Failed, Error::Default},
      {platform::GoogleSignInStatus::Success, std::nullopt},
  };
  // All the cases run on the same manager, so each also shows that the outcome before it does not
  // block a new sign-in.
  for (const Case& c : cases) {
    std::vector<std::string> users;
    std::vector<Error> errors;
    manager->SignInGoogle([&](const platform::GoogleSignInUser& user) { users.push_back(user.userId); },
                          [&](Error error) { errors.push_back(error); });
    ASSERT_EQ(google_.pending.size(), 1u);
    // Moved out and the list emptied before answering, so that each round finds exactly one
    // pending sign-in.
    auto done = std::move(google_.pending.back());
    google_.pending.clear();
    EXPECT_TRUE(users.empty() && errors.empty()) << "answered before the provider did";
    platform::GoogleSignInUser user;
    user.userId = "g-1";
    // The user carries an id even when the status is Canceled or Failed, so an empty `users` shows
    // that the status decides and not the presence of a user.
    done(c.status, user);
    if (c.error) {
      EXPECT_TRUE(users.empty());
      EXPECT_EQ(errors, std::vector<Error>{*c.error});
    } else {
      EXPECT_EQ(users, std::vector<std::string>{"g-1"});
      EXPECT_TRUE(errors.empty());
    }
    // Without callbacks the same outcome is simply dropped.
    manager->SignInGoogle({}, {});
    google_.pending.back()(c.status, user);
    google_.pending.clear();
  }
}

TEST_F(KvSigninManagerTest, AppleIsRefusedAtOnceWhereItIsNotSupported) {
  KvSigninManager* manager = Place("web-client");
  Frames(1);
  // Changed only after the manager has started, so support has to be asked for at the time of the
  // call; an answer kept from the start would fail here.
  apple_.supported = false;
  EXPECT_FALSE(manager->CanSignInApple());
  std::vector<Error> errors;
  manager->SignInApple([](const std::string&) { FAIL() << "signed in"; },
                       [&](Error e) { errors.push_back(e); });
  // No frame is stepped between the call and this check: the refusal comes from within SignInApple
  // itself.
  EXPECT_EQ(errors, std::vector<Error>{Error::Unspport});
  EXPECT_FALSE(manager->hasAppleManager());
  // Support is checked before a provider's manager is made, so a refusal leaves nothing behind to
  // pump.
  EXPECT_EQ(apple_.created, 0);
  manager->SignInApple({}, {});  // no callback: nothing to tell
}

TEST_F(KvSigninManagerTest, AppleAnswersArriveWhenTheManagerIsPumped) {
  KvSigninManager* manager = Place("web-client");
  Frames(1);
  ASSERT_TRUE(manager->CanSignInApple());
  struct Case {
    std::optional<platform::AppleCredentialKind> credential;  // nullopt: the provider's error
    std::optional<Error> error;                               // nullopt: success
  };
  // A password credential arrives through the success callback of the provider but still counts as
  // Default, because only an Apple ID credential gives a user. The provider's own error ends as
  // Default too.
  const Case cases[] = {
      {platform::AppleCredentialKind::AppleId, std::nullopt},
      {platform::AppleCredentialKind::Password, Error::Default},
      {std::nullopt, Error::Default},
  };
  for (const Case& c : cases) {
    std::vector<std::string> users;
    std::vector<Error> errors;
    manager->SignInApple([&](const std::string& user) { users.push_back(user); },
                         [&](Error e) { errors.push_back(e); });
    ASSERT_FALSE(apple_.logins.empty());
    // A reference into the vector, which the next sign-in may reallocate. The queued answer that
    // captures it runs in this round's Frames(1), before another login is added.
    const auto& login = apple_.logins.back();
    EXPECT_TRUE(login.options.includeFullName);
    EXPECT_TRUE(login.options.includeEmail);
    EXPECT_TRUE(login.nonce.empty());
    EXPECT_TRUE(login.state.empty());
    // The answer is queued on the manager that SignInApple had made, so `last` is set only once a
    // sign-in has been started.
    if (c.credential)
      apple_.last->queued.emplace_back([&login, kind = *c.credential] {
        login.onCredential({kind, "apple-user"});
      });
    else
      apple_.last->queued.emplace_back([&login] { login.onError("refused"); });
    EXPECT_TRUE(users.empty() && errors.empty());
    // One engine step makes the sign-in manager pump the Apple manager, whose Update runs the
    // queued answer; nothing here calls Update directly.
    Frames(1);
    if (c.error) {
      EXPECT_TRUE(users.empty());
      EXPECT_EQ(errors, std::vector<Error>{*c.error});
    } else {
      EXPECT_EQ(users, std::vector<std::string>{"apple-user"});
      EXPECT_TRUE(errors.empty());
    }
  }
  EXPECT_EQ(apple_.created, 1) << "one Apple manager for every sign-in";
}

}  // namespace
