#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "foundation/i18n.h"
#include "foundation/log_manager.h"
#include "foundation/text_keys.h"
#include "platform/desktop/billing/desktop_billing.h"
#include "platform/desktop/billing/test_proofs.h"
#include "startup/iap_manager.h"
#include "startup_fixture.h"

namespace {

using Json = nlohmann::ordered_json;
using Choice = platform::desktop::DesktopBilling::Choice;

constexpr const char* kDiamonds = "org.example.quobbeton.diamonds_60";
constexpr int kDiamondsInPack = 60;
constexpr const char* kRemoveAds = "org.example.quobbeton.remove_ads";

// What one purchase reported to the shop row.
struct Outcome {
  std::vector<std::string> successes;
  std::vector<std::string> failures;
  IAPManager::TextCallback onSuccess() {
    return [this](const std::string& text) { successes.push_back(text); };
  }
  IAPManager::TextCallback onFail() {
    return [this](const std::string& text) { failures.push_back(text); };
  }
  size_t count() const { return successes.size() + failures.size(); }
};

std::string Text(int key) {
  return I18N::Instance().GetString(key);
}

class PurchaseTest : public StartupTest {
 protected:
  void Start(const Json& settings = Json::object()) {
    Launch(settings);
    Boot();
    ASSERT_TRUE(RunUntil([] { return IAPManager::IsInitialized(); })) << "the store did not become ready";
    ASSERT_NE(IAPManager::Instance(), nullptr);
  }
  IAPManager& iap() { return *IAPManager::Instance(); }
  platform::desktop::DesktopBilling& billing() { return app_->billing(); }

  // Buys `product` and answers its sheet with `choice`; runs until the row hears of it.
  Outcome Buy(const std::string& product, std::optional<Choice> choice) {
    Outcome outcome;
    iap().BuyProductByID(product, outcome.onSuccess(), outcome.onFail());
    if (choice) {
      EXPECT_EQ(billing().sheetProduct(), product);
      billing().Answer(*choice);
    }
    EXPECT_TRUE(RunUntil([&] { return outcome.count() > 0; }, 10)) << "no answer for " << product;
    return outcome;
  }
};

TEST_F(PurchaseTest, AVerifiedPurchaseIsPaidConfirmedAndReported) {
  Start();
  const int before = user().diamondNum();
  Outcome outcome = Buy(kDiamonds, Choice::Buy);
  EXPECT_EQ(outcome.successes, std::vector<std::string>{Text(TextKey::kPurchaseDone)});
  EXPECT_TRUE(outcome.failures.empty());
  EXPECT_EQ(user().diamondNum(), before + kDiamondsInPack);
  EXPECT_EQ(billing().pendingCount(), 0u);
  // The store's localised prices replaced the catalogue's once the store was ready.
  const std::map<std::string, std::string> storePrices = {
      {kDiamonds, "$0.99"}, {"org.example.quobbeton.diamonds_330", "$4.99"}, {kRemoveAds, "$2.99"}};
  ASSERT_EQ(iap().goods().size(), storePrices.size());
  for (const GoodsRef& good : iap().goods()) EXPECT_EQ(good->goodsPrice, storePrices.at(good->goodsId));
}

TEST_F(PurchaseTest, StoreRefusalsReachTheRowWithTheirTexts) {
  Start({{"standIns", {{"billing", {{"unavailable", Json::array({kRemoveAds})}}}}}});
  struct Case {
    const char* product;
    std::optional<Choice> choice;
    int text;
  };
  const Case cases[] = {
      {kDiamonds, Choice::Cancel, TextKey::kPurchaseCancelled},
      {kDiamonds, Choice::Decline, TextKey::kPaymentDeclined},
      {kRemoveAds, std::nullopt, TextKey::kProductNotListed},
      {"not.in.the.catalogue", std::nullopt, TextKey::kProductNotListed},
  };
  const int before = user().diamondNum();
  for (const Case& c : cases) {
    Outcome outcome = Buy(c.product, c.choice);
    EXPECT_TRUE(outcome.successes.empty()) << c.product;
    EXPECT_EQ(outcome.failures, std::vector<std::string>{Text(c.text)}) << c.product;
  }
  EXPECT_EQ(user().diamondNum(), before);
  EXPECT_EQ(billing().pendingCount(), 0u);
  // The callbacks went with each refusal: the next purchase reports to its own row only.
  Outcome next = Buy(kDiamonds, Choice::Buy);
  EXPECT_EQ(next.successes, std::vector<std::string>{Text(TextKey::kPurchaseDone)});
}

TEST_F(PurchaseTest, ADeferredPurchaseHoldsTheProductUntilItsPaymentArrives) {
  Start({{"standIns", {{"billing", {{"deferSeconds", 5}}}}}});
  const int before = user().diamondNum();
  const auto deferredAt = static_cast<std::int64_t>(engine::Eng().clock().NowMs());
  Outcome outcome = Buy(kDiamonds, Choice::Defer);
  EXPECT_EQ(outcome.successes, std::vector<std::string>{IAPManager::IAPDelayTag});
  ASSERT_EQ(iap().inProgress().count(kDiamonds), 1u);
  // The hold starts at the purchase time that the receipt carries two levels down.
  EXPECT_EQ(iap().inProgress().at(kDiamonds), deferredAt);
  EXPECT_NE(Prefs::GetString(IAPManager::IAPShopId).find(kDiamonds), std::string::npos);

  // Within ten minutes of the deferral the product cannot be bought again.
  Outcome again = Buy(kDiamonds, std::nullopt);
  EXPECT_EQ(again.failures, std::vector<std::string>{Text(TextKey::kPaymentStillPending)});

  // The payment comes through: the first row hears of it, the hold goes, the diamonds arrive once.
  ASSERT_TRUE(RunUntil([&] { return outcome.successes.size() == 2; }, 10));
  EXPECT_EQ(outcome.successes[1], Text(TextKey::kPurchaseDone));
  EXPECT_TRUE(iap().inProgress().empty());
  EXPECT_EQ(Prefs::GetString(IAPManager::IAPShopId), "{}");
  EXPECT_EQ(user().diamondNum(), before + kDiamondsInPack);
  EXPECT_TRUE(again.successes.empty());
}

TEST_F(PurchaseTest, AnUnconfirmedPurchaseComesBackAtTheNextStartAndIsPaidOnce) {
  Start();
  // Stored pictures are read on worker threads at start-up; the shutdown below comes after them.
  RunSeconds(3);
  const int before = user().diamondNum();
  Outcome outcome;
  iap().BuyProductByID(kDiamonds, outcome.onSuccess(), outcome.onFail());
  billing().Answer(Choice::Buy);
  // The game is shut down between the payment and the verification (the kill test cuts it off with a
  // real kill).
  Shutdown();

  Start();
  ASSERT_TRUE(RunUntil([&] { return app_->billing().pendingCount() == 0; }, 10));
  EXPECT_EQ(user().diamondNum(), before + kDiamondsInPack);
  EXPECT_TRUE(popups_->shown.empty());

  RunSeconds(3);
  Start();
  RunSeconds(2);
  EXPECT_EQ(user().diamondNum(), before + kDiamondsInPack);
}

TEST_F(PurchaseTest, RestoreIsForIPhonesAndBringsBackWhatWasBought) {
  Start();
  ASSERT_FALSE(HasFatalFailure());
  Outcome android;
  iap().RestorePurchases(android.onSuccess(), android.onFail());
  EXPECT_EQ(android.failures, std::vector<std::string>{Text(TextKey::kRestoreNotSupported)});
  RunSeconds(3);  // see the unconfirmed-purchase test: pictures are still being read

  Start({{"device", {{"platform", "iPhone"}}},
         {"standIns", {{"billing", {{"nonConsumable", Json::array({kRemoveAds})}}}}}});
  ASSERT_FALSE(HasFatalFailure());
  Outcome bought = Buy(kRemoveAds, Choice::Buy);
  EXPECT_EQ(bought.successes, std::vector<std::string>{Text(TextKey::kPurchaseDone)});
  EXPECT_TRUE(user().isNoAds());

  Outcome restored;
  iap().RestorePurchases(restored.onSuccess(), restored.onFail());
  ASSERT_TRUE(RunUntil([&] { return restored.count() > 0; }, 10));
  EXPECT_EQ(restored.successes, std::vector<std::string>{Text(TextKey::kRestoreDone)});
  EXPECT_TRUE(restored.failures.empty());
}

TEST_F(PurchaseTest, RestoreCallbacksMovedToAProductHearOfItsPurchase) {
  Start({{"device", {{"platform", "iPhone"}}}});
  ASSERT_FALSE(HasFatalFailure());
  // Nothing to restore: the restore's callbacks stay registered.
  Outcome restore;
  iap().RestorePurchases(restore.onSuccess(), restore.onFail());
  RunSeconds(1);
  ASSERT_EQ(restore.count(), 0u);

  iap().UpdateRestoreCallBack(kDiamonds);
  Outcome row;
  iap().BuyProductByID(kDiamonds, row.onSuccess(), row.onFail());
  billing().Answer(Choice::Buy);
  ASSERT_TRUE(RunUntil([&] { return restore.count() > 0; }, 10));
  EXPECT_EQ(restore.successes, std::vector<std::string>{Text(TextKey::kPurchaseDone)});
  EXPECT_EQ(row.count(), 0u) << "the restore's callbacks stand for the product until its purchase ends";

  // They went with that purchase: the next one reports to its own row.
  Outcome next = Buy(kDiamonds, Choice::Buy);
  EXPECT_EQ(next.successes, std::vector<std::string>{Text(TextKey::kPurchaseDone)});
  EXPECT_EQ(restore.count(), 1u);
}

TEST(PurchaseLog, ErrorLinesAreWrittenOnlyWithTheDebugSwitch) {
  std::vector<std::string> errors;
  engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
  });
  const LogManager::Switches saved = LogManager::switches();
  LogManager::SetSwitches({.rootExists = true, .isDebug = false});
  IAPManager::IAPDebugLogError("quiet");
  LogManager::SetSwitches({.rootExists = true, .isDebug = true});
  IAPManager::IAPDebugLogError("heard");
  LogManager::SetSwitches(saved);
  engine::Log::SetSink({});
  EXPECT_EQ(errors, std::vector<std::string>{"IAP------heard"});
}

// A store whose purchases carry receipts that the backend refuses; it records what the game confirms.
// A purchase is bought as a consumable; the restore brings back a non-consumable.
class ForgedStore : public platform::StoreController,
                    public platform::ExtensionProvider,
                    public platform::AppleExtensions {
 public:
  IAPManager* listener = nullptr;
  std::vector<std::string> confirmed;

  std::vector<platform::Product> products() const override { return {*WithID(kRemoveAds)}; }
  std::optional<platform::Product> WithID(const std::string& id) const override {
    platform::Product product;
    product.definition = {id, platform::ProductType::Consumable, id};
    product.metadata.localizedPriceString = "$0.00";
    return product;
  }
  void InitiatePurchase(const std::string& id) override {
    listener->ProcessPurchase(Forged(id, platform::ProductType::Consumable));
  }
  void ConfirmPendingPurchase(const platform::Product& product) override {
    confirmed.push_back(product.definition.id);
  }
  platform::AppleExtensions* apple() override { return this; }
  platform::GooglePlayStoreExtensions* googlePlay() override { return nullptr; }
  void RestoreTransactions(std::function<void(bool, std::string)> done) override {
    listener->ProcessPurchase(Forged(kRemoveAds, platform::ProductType::NonConsumable));
    done(true, "");
  }

 private:
  platform::Product Forged(const std::string& id, platform::ProductType type) const {
    platform::Product product = *WithID(id);
    product.definition.type = type;
    product.hasReceipt = true;
    product.transactionID = "DT-forged";
    // The checksum is of another text: the backend cannot count it.
    Json receipt =
        Json::parse(platform::desktop::test_proofs::Receipt("DT-forged", id, "org.example.quobbeton", 1));
    Json payload = Json::parse(receipt["Payload"].get<std::string>());
    payload["signature"] = platform::desktop::test_proofs::Checksum("something else");
    receipt["Payload"] = payload.dump();
    product.receipt = receipt.dump();
    return product;
  }
};

TEST_F(PurchaseTest, WhatTheBackendRefusesIsNeverConfirmed) {
  Start({{"device", {{"platform", "iPhone"}}}});
  ForgedStore store;
  store.listener = &iap();
  iap().OnInitialized(&store, &store);
  auto closeRefusal = [this] {
    ASSERT_TRUE(RunUntil([&] { return !popups_->shown.empty(); }, 10)) << "no refusal shown";
    // The player closes the offer to try again.
    auto close = popups_->shown.back().close;
    popups_->shown.clear();
    ASSERT_TRUE(close);
    close();
  };

  // A first purchase fails through its own row.
  Outcome row;
  iap().BuyProductByID(kRemoveAds, row.onSuccess(), row.onFail());
  closeRefusal();
  EXPECT_EQ(row.failures, std::vector<std::string>{Text(TextKey::kPurchaseFailed)});

  // A restored purchase fails through the restore's callbacks.
  Outcome restore;
  iap().RestorePurchases(restore.onSuccess(), restore.onFail());
  closeRefusal();
  EXPECT_EQ(restore.failures, std::vector<std::string>{Text(TextKey::kRestoreRefused)});

  EXPECT_TRUE(row.successes.empty());
  EXPECT_TRUE(restore.successes.empty());
  EXPECT_TRUE(store.confirmed.empty());
  EXPECT_FALSE(user().isNoAds());
}

}  // namespace
