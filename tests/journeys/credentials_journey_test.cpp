// With every log switch on, a player's credentials stay out of the log: the session tokens, the device
// identity, the sign-in provider's token and the store's receipts, through start-up, purchases (one of
// them retried from the net-error popup), a Google binding with its second start-up, and the server's
// own request lines.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dev_server.h"
#include "engine/log.h"
#include "journey_fixture.h"
#include "platform/desktop/billing/desktop_billing.h"
#include "platform/desktop/billing/test_proofs.h"

namespace {

constexpr const char* kDiamonds60 = "org.example.quobbeton.diamonds_60";

class CredentialsJourney : public JourneyTest {
 protected:
  void TearDown() override {
    engine::Log::SetSink({});
    JourneyTest::TearDown();
  }
  // Buys the 60 diamonds at the store's sheet and keeps the receipt that the game is handed.
  void PayForDiamonds() {
    ScrollTo(std::string(kDiamonds60) + "/btnBuy");
    Do(std::string("tap ") + kDiamonds60 + "/btnBuy");
    Do("tap btnStoreBuy");
    // The store keeps the purchase on disk until the game confirms it; its receipt is made from that.
    std::ifstream in(dataDir_ / platform::desktop::DesktopBilling::kStateFile);
    const Json pending = Json::parse(in).at("pending");
    ASSERT_EQ(pending.size(), 1u);
    const std::string receipt = platform::desktop::test_proofs::Receipt(
        pending[0].at("orderId"), kDiamonds60, "org.example.quobbeton", pending[0].at("purchaseTime"));
    const Json payload = Json::parse(Json::parse(receipt).at("Payload").get<std::string>());
    secrets_.push_back({"a receipt", receipt});
    secrets_.push_back({"a receipt's signature", payload.at("signature").get<std::string>()});
  }
  void KeepToken() { secrets_.push_back({"a session token", user().Token()}); }

  struct Secret {
    std::string what, text;
  };
  std::vector<Secret> secrets_;
  std::vector<std::string> lines_;
};

TEST_F(CredentialsJourney, NoCredentialReachesTheLogWithEveryLogSwitchOn) {
  engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { lines_.emplace_back(line); });
  LaunchHome({{"isDebug", true}, {"isDebug_Detail", true}, {"isDebug_AD_Detail", true}});
  KeepToken();
  secrets_.push_back({"the device identity", GameRoot::Instance()->GetDevice()});

  // A purchase whose verification answer is lost, taken again from the net-error popup, then one more.
  Do("tap btnShop");
  Do("wait ShopPanel/btnExit");
  app_->server()->SetFault({.kind = devserver::FaultKind::LoseReply, .path = "/payment/transaction/verify"});
  PayForDiamonds();
  Do("tap NetErrorPanel/btnOK");
  Do("wait SpinRewardPanel/btnOK");
  Do("tap SpinRewardPanel/btnOK");
  Step(2.5);
  PayForDiamonds();
  Do("wait SpinRewardPanel/btnOK");
  Do("tap SpinRewardPanel/btnOK");
  Step(1);
  Do("tap ShopPanel/btnExit");
  ASSERT_TRUE(AtHome(5));

  // A Google binding: the provider's token goes to the backend and start-up runs again with a new token.
  Do("tap MainPanel/btnPerson");
  Do("tap LoginPanel/btnGoogle");
  Do("tap btnSignInAccept");
  for (int i = 0; i < 600 && Visible("MainPanel/btnSetting"); ++i) driver_->Frame();
  ASSERT_TRUE(AtHome()) << "no home screen after the binding";
  ASSERT_TRUE(user().repLoginBodyInfo.IdToken.has_value());
  secrets_.push_back({"the sign-in token", *user().repLoginBodyInfo.IdToken});
  KeepToken();
  Step(2);

  ASSERT_GT(lines_.size(), 100u) << "the log switches did not take";
  for (const auto& secret : secrets_) {
    ASSERT_GE(secret.text.size(), 16u) << secret.what << " is too short to look for";
    const auto leak = std::find_if(lines_.begin(), lines_.end(), [&](const std::string& line) {
      return line.find(secret.text) != std::string::npos;
    });
    EXPECT_TRUE(leak == lines_.end()) << secret.what << " is in the log: " << *leak;
  }
}

}  // namespace
