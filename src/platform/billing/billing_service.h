#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/handle.h"

namespace platform {

// The store's billing service as a purchasing package offers it: a catalogue initialised from product
// definitions, purchases that stay pending until the game confirms them, Google's deferred (slow-payment)
// purchases and Apple's restore. Every answer arrives on the frame loop, through the listener.

enum class ProductType { Consumable, NonConsumable, Subscription };

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
  // The identifier of the product in the store's own console.
  std::string storeSpecificId;
};

struct ProductMetadata {
  std::string localizedTitle;
  std::string localizedPriceString;
  std::string localizedDescription;
  std::string isoCurrencyCode;
};

// One product of the catalogue. `receipt` and `transactionID` belong to the purchase in hand, if any.
struct Product {
  ProductDefinition definition;
  ProductMetadata metadata;
  bool availableToPurchase = true;
  bool hasReceipt = false;
  std::string receipt;
  std::string transactionID;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown, Unknown };

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};

const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

// What the game answers for a purchase it has been handed.
enum class PurchaseProcessingResult { Complete, Pending };

// The catalogue and the purchase entry, present once the store is ready.
class StoreController {
 public:
  virtual ~StoreController() = default;
  virtual std::vector<Product> products() const = 0;
  // The product with this id, or nothing.
  virtual std::optional<Product> WithID(const std::string& id) const = 0;
  // Starts a purchase; it ends in ProcessPurchase, OnPurchaseFailed or a deferred notice.
  virtual void InitiatePurchase(const std::string& productId) = 0;
  // Tells the store that the purchase of this product (the one last handed over) has been delivered.
  virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

// Apple's extension: restore earlier purchases; they come back through ProcessPurchase.
class AppleExtensions {
 public:
  virtual ~AppleExtensions() = default;
  virtual void RestoreTransactions(std::function<void(bool ok, std::string message)> done) = 0;
};

// Google Play's extension.
class GooglePlayStoreExtensions {
 public:
  virtual ~GooglePlayStoreExtensions() = default;
  // The purchase of this product waits for a slow payment.
  virtual bool IsPurchasedProductDeferred(const Product& product) const = 0;
};

class ExtensionProvider {
 public:
  virtual ~ExtensionProvider() = default;
  virtual AppleExtensions* apple() = 0;
  virtual GooglePlayStoreExtensions* googlePlay() = 0;
};

// Receives the store's answers.
class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
  virtual void OnInitialized(StoreController* controller, ExtensionProvider* extensions) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
};

struct StoreConfiguration {
  std::vector<ProductDefinition> products;
  // Google Play: called when a purchase is accepted but waits for its payment.
  std::function<void(const Product&)> onDeferredPurchase;
};

class BillingService {
 public:
  virtual ~BillingService() = default;
  // Starts (or restarts) the store with this catalogue. `owner` is the listener's object: nothing is
  // called once it is gone. Purchases left unconfirmed earlier are handed over again once ready.
  virtual void Initialize(StoreListener* listener, const engine::Tracked* owner,
                          StoreConfiguration configuration) = 0;
};

}  // namespace platform
