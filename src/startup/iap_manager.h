#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "backend/wire_records.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "platform/billing/billing_service.h"

// Sells the shop's real-money goods through the store and lets the backend decide whether a purchase
// counts: every purchase stays pending at the store until the backend has verified its receipt, and only
// then is it confirmed and reported. Remembers Google's deferred purchases for ten minutes, keeps one
// pair of callbacks per product for the shop rows, and offers Apple's restore. The first instance wins
// and is kept across scene loads.
class IAPManager : public engine::Component, public platform::StoreListener {
 public:
  using TextCallback = std::function<void(const std::string&)>;

  static IAPManager* Instance() { return instance_.get(); }

  void Awake() override;
  void OnDestroy() override;

  // Starts (or restarts) the store with the goods' ids.
  void Init(const std::vector<GoodsRef>& goods);
  static bool IsInitialized();
  void BuyProductByID(const std::string& productId, TextCallback successCallback, TextCallback failCallback);
  void RestorePurchases(TextCallback successCallback, const TextCallback& failCallback);
  // Moves the restore's callbacks to a product.
  void UpdateRestoreCallBack(const std::string& productId);
  // An error line of the purchase flow, written only while the debug switch is on.
  static void IAPDebugLogError(const std::string& text);

  // The store's answers.
  void OnInitializeFailed(platform::InitializationFailureReason reason, const std::string& message) override;
  platform::PurchaseProcessingResult ProcessPurchase(const platform::Product& product) override;
  void OnPurchaseFailed(const platform::Product& product, platform::PurchaseFailureReason reason) override;
  void OnInitialized(platform::StoreController* controller, platform::ExtensionProvider* extensions) override;
  void OnInitializeFailed(platform::InitializationFailureReason reason) override;
  void OnGooglePlayDeferredPurchase(const platform::Product& product);

  const std::map<std::string, std::int64_t>& inProgress() const { return InProgressDic; }
  const std::vector<GoodsRef>& goods() const { return items; }

  static constexpr const char* IAPShopId = "IAPShopId";
  static constexpr const char* RestoreHoldId = "RestoreHoldId";
  static constexpr const char* IAPDelayTag = "IAPDelaySucc";
  // How long a deferred purchase blocks buying the same product again.
  static constexpr std::int64_t kDeferredHoldMs = 600000;

 private:
  void VerifyPayment(const platform::Product& product);
  void VerifyNonConsume(const platform::Product& product);
  void UpdateInProgressId(const std::string& productId, bool store, std::int64_t purchaseTime);
  void LoadInProgress();
  // Calls and drops the callbacks of `key`.
  void Succeed(const std::string& key, const std::string& text, bool drop = true);
  void Fail(const std::string& key, const std::string& text);
  void Confirm(const platform::Product& product);
  static void IAPDebugLog(const std::string& text);
  static std::string Text(int key);
  static bool OnAndroid();
  static bool OnIPhone();

  static inline engine::Handle<IAPManager> instance_;
  static inline platform::StoreController* m_StoreController = nullptr;
  static inline platform::ExtensionProvider* m_StoreExtensionProvider = nullptr;
  static inline platform::AppleExtensions* m_AppleExtensions = nullptr;
  static inline platform::GooglePlayStoreExtensions* m_GooglePlayStoreExtensions = nullptr;

  std::vector<GoodsRef> items;
  std::map<std::string, std::int64_t> InProgressDic;
  std::map<std::string, TextCallback> successCallMap;
  std::map<std::string, TextCallback> failCallMap;
};
