#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "platform/billing/billing_service.h"
#include "platform/settings.h"

namespace engine {
class Object;
}

namespace platform {
class Files;
}

namespace platform::desktop {

// This machine's store: a purchase sheet that takes no money and says so. Its buttons complete the
// purchase (btnStoreBuy), leave it waiting for a slow payment (btnStoreDefer), decline the payment
// (btnStoreDecline) or cancel (btnStoreCancel). Purchases stay on disk until the game confirms them and
// are handed over again at the next start; confirmed non-consumables are kept for the restore. Receipts
// are the test receipts that the development server checks.
//
// Settings: "standIns": {"billing": {"mode": ..., "seconds": ..., "prices": {"id": "text"},
// "unavailable": ["id"], "nonConsumable": ["id"], "deferSeconds": 10}}. Mode "fail" makes the store
// unavailable, "stall" never ready, "late" ready after "seconds" of game time.
class DesktopBilling : public BillingService,
                       public StoreController,
                       public ExtensionProvider,
                       public AppleExtensions,
                       public GooglePlayStoreExtensions {
 public:
  enum class Choice { Buy, Defer, Decline, Cancel };

  static constexpr const char* kSheetTemplate = "UI/StandIn/BillingSheet";
  static constexpr const char* kStateFile = "billing-stand-in.json";
  static constexpr const char* kDefaultPrice = "$0.00";

  DesktopBilling(const Settings& settings, Files* files);
  ~DesktopBilling() override;

  void Initialize(StoreListener* listener, const engine::Tracked* owner,
                  StoreConfiguration configuration) override;

  std::vector<Product> products() const override;
  std::optional<Product> WithID(const std::string& id) const override;
  void InitiatePurchase(const std::string& productId) override;
  void ConfirmPendingPurchase(const Product& product) override;

  AppleExtensions* apple() override { return this; }
  GooglePlayStoreExtensions* googlePlay() override { return this; }
  void RestoreTransactions(std::function<void(bool ok, std::string message)> done) override;
  bool IsPurchasedProductDeferred(const Product& product) const override;

  // The product whose sheet is open, if any.
  const std::optional<std::string>& sheetProduct() const { return sheetProduct_; }
  // Answers the open sheet, as its buttons do.
  void Answer(Choice choice);
  // Purchases paid (or waiting for payment) and not yet confirmed by the game.
  size_t pendingCount() const { return pending_.size(); }
  bool ready() const { return ready_; }

 private:
  struct Purchase {
    std::string productId;
    std::string orderId;
    std::int64_t purchaseTime = 0;
    bool deferred = false;
  };

  Product Describe(const ProductDefinition& definition) const;
  Product WithReceipt(const Purchase& purchase) const;
  const ProductDefinition* Definition(const std::string& id) const;
  void Deliver(const Purchase& purchase);
  void CompleteDeferred(const std::string& orderId);
  StoreListener* Listener() const;
  void Later(double seconds, std::function<void()> call);
  void OpenSheet(const std::string& productId);
  void CloseSheet();
  void Load();
  void Save() const;

  Files* files_;
  std::string packageName_;
  StandInBehaviour behaviour_;
  std::map<std::string, std::string> prices_;
  std::set<std::string> unavailable_;
  std::set<std::string> nonConsumable_;
  double deferSeconds_ = 10.0;

  StoreListener* listener_ = nullptr;
  engine::Handle<const engine::Tracked> owner_;
  StoreConfiguration configuration_;
  bool ready_ = false;
  int generation_ = 0;  // a new Initialize drops the answers of the earlier one

  std::vector<Purchase> pending_;
  std::vector<Purchase> owned_;
  std::optional<std::string> sheetProduct_;
  engine::Handle<engine::Object> sheet_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform::desktop
