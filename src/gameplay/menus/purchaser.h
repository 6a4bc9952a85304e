#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace platform {
class ExtensionProvider;
class StoreController;
}  // namespace platform

// The offline menus' store glue. It declares five products and what each grants, but never hands its
// configuration to the store, so it is never initialised and every purchase request ends in a log line.
// The first instance that is still alive is kept.
class Purchaser : public engine::Component {
 public:
  static inline const std::string PRODUCT_5_HINTS = "item_5_hints";
  static inline const std::string PRODUCT_25_HINTS = "item_25_hints";
  static inline const std::string PRODUCT_100_HINTS = "item_100_hints";
  static inline const std::string PRODUCT_250_HINTS = "item_250_hints";
  static inline const std::string PRODUCT_REMOVE_ADS = "remove_ads";

  enum class ProductType { Consumable, NonConsumable };
  struct Product {
    std::string id;
    ProductType type;
  };
  enum class ProcessingResult { Complete, Pending };

  static Purchaser* Instance() { return instance_.get(); }

  void Configure(engine::Fields& fields) override;
  void Awake() override;
  void Start() override;

  // 5, 25, 100 or 250; any other count does nothing.
  void BuyHints(int hints);
  void Buy5Hints() { BuyProductID(PRODUCT_5_HINTS); }
  void Buy25Hints() { BuyProductID(PRODUCT_25_HINTS); }
  void Buy100Hints() { BuyProductID(PRODUCT_100_HINTS); }
  void Buy250Hints() { BuyProductID(PRODUCT_250_HINTS); }
  void BuyRemoveAds() { BuyProductID(PRODUCT_REMOVE_ADS); }
  void BuyProductID(const std::string& productId);
  void RestorePurchases();
  // Both the store controller and the extension provider are set.
  bool IsInitialized() const { return controller_ && extensions_; }
  void InitializePurchasing();
  const std::vector<std::string>& GetPrices() const { return prices; }

  // The store's callbacks, which the store never makes here. The store keeps what it hands over alive.
  void OnInitialized(platform::StoreController* controller, platform::ExtensionProvider* extensions);
  void OnInitializeFailed(const std::string& reason);
  ProcessingResult ProcessPurchase(const std::string& productId);
  void OnPurchaseFailed(const std::string& productId, const std::string& reason);

  // The configuration built at start: "remove_ads" first, then the four packs.
  const std::vector<Product>& configuration() const { return configuration_; }

  std::vector<std::string> prices;

 private:
  static inline engine::Handle<Purchaser> instance_;
  platform::StoreController* controller_ = nullptr;
  platform::ExtensionProvider* extensions_ = nullptr;
  std::vector<Product> configuration_;
};
