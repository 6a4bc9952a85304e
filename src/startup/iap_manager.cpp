/*
 * Carries a purchase from the shop's request to the confirmed transaction. Init gives the store
 * the product list and this object as listener, and OnInitialized fills the static store pointers
 * that IsInitialized tests. BuyProductByID parks two callbacks under the product id; the store
 * answers later through ProcessPurchase, OnPurchaseFailed or OnGooglePlayDeferredPurchase. Unless
 * the purchase is deferred, ProcessPurchase sends its receipt to the backend, whose reply leads to
 * Confirm and Succeed, or to Fail alone. Deferred purchases are mirrored in the preferences, so
 * their hold outlives a restart.
 */
#include "startup/iap_manager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "backend/net_manager.h"
#include "client_kit/kv_extension.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "foundation/evt_svc.h"
#include "foundation/i18n.h"
#include "foundation/log_manager.h"
#include "foundation/prefs.h"
#include "foundation/text_keys.h"
#include "platform/services.h"
#include "startup/game_root.h"

QB_COMPONENT(IAPManager);

using Json = nlohmann::ordered_json;

namespace {

int FailureText(platform::PurchaseFailureReason reason) {
  using R = platform::PurchaseFailureReason;
  switch (reason) {
    case R::PurchasingUnavailable:
      return TextKey::kPurchasingUnavailable;
    case R::ExistingPurchasePending:
      return TextKey::kExistingPurchasePending;
    case R::ProductUnavailable:
      return TextKey::kProductUnavailable;
    case R::UserCancelled:
      return TextKey::kPurchaseCancelled;
    case R::PaymentDeclined:
      return TextKey::kPaymentDeclined;
    case R::DuplicateTransaction:
      return TextKey::kDuplicateTransaction;
    case R::SignatureInvalid:
    case R::Unknown:
      return TextKey::kPurchaseFailed;
  }
  // Reached only by a value that matches none of the cases, such as an enumerator added later; the
  // player then still gets the general failure text.
  return TextKey::kPurchaseFailed;
}

using ReceiptMap = std::map<std::string, Json>;

// A receipt entry read as a map in its turn: the entry is an object or the JSON text of one. A missing
// entry gives an empty map.
ReceiptMap Nested(const ReceiptMap& parent, const char* key) {
  auto entry = parent.find(key);
  if (entry == parent.end() || entry->second.is_null()) return {};
  const Json& value = entry->second;
  // A string value is parsed as it stands, because dump() would wrap it in quotes and escapes and
  // the parser would see a string instead of an object. Any other value goes back to text first,
  // so both forms take the same path.
  auto map = KvExtension::JsonToDictionary<Json>(value.is_string() ? value.get<std::string>() : value.dump());
  return map ? std::move(*map) : ReceiptMap();
}

// The store stays uninitialised after a failure; nothing retries.
void LogInitializeFailure(platform::InitializationFailureReason reason, const std::string& prefix) {
  using R = platform::InitializationFailureReason;
  switch (reason) {
    case R::PurchasingUnavailable:
      LogManager::LogError(prefix +
                           "Billing disabled! Ask the user if billing is disabled in device settings.");
      break;
    case R::NoProductsAvailable:
      LogManager::LogError(prefix +
                           "No products available for purchase! Developer configuration error; check product "
                           "metadata!");
      break;
    case R::AppNotKnown:
      LogManager::LogError(prefix + "Is your App correctly uploaded on the relevant publisher console?");
      break;
    case R::Unknown:
      break;
  }
  // Written for each reason, after the specific line if there is one; Unknown gets only this line.
  LogManager::LogError("IAP初始化失败");
}

// Looked up anew for each verification. The result is null without a root or with an empty handle,
// and both verify methods turn that into a failure for the shop.
NetManager* Backend() {
  GameRoot* root = GameRoot::Instance();
  return root ? root->netManager.get() : nullptr;
}

}  // namespace

std::string IAPManager::Text(int key) {
  return I18N::Instance().GetString(key);
}

// Without services or a device the answer is Android, while OnIPhone answers false in that case,
// so the two are never true together. A platform that is neither gets false from both.
bool IAPManager::OnAndroid() {
  const platform::Services* services = GameRoot::boot().services;
  return !services || !services->device || services->device->platform() == platform::DevicePlatform::Android;
}

bool IAPManager::OnIPhone() {
  const platform::Services* services = GameRoot::boot().services;
  return services && services->device && services->device->platform() == platform::DevicePlatform::IPhone;
}

void IAPManager::IAPDebugLog(const std::string& text) {
  if (LogManager::switches().isDebug) engine::Log::Info("IAP------" + text);
}

void IAPManager::IAPDebugLogError(const std::string& text) {
  if (LogManager::switches().isDebug) engine::Log::Error("IAP------" + text);
}

void IAPManager::Awake() {
  if (instance_ && instance_.get() != this) {
    // A later instance removes its whole node and returns before the lines below, which would
    // otherwise reset the static store pointers the first instance is using.
    node().Destroy();
    return;
  }
  instance_ = this;
  // A fresh game starts with the store not ready.
  m_StoreController = nullptr;
  m_StoreExtensionProvider = nullptr;
  m_AppleExtensions = nullptr;
  m_GooglePlayStoreExtensions = nullptr;
  engine::Eng().scenes().DontDestroyOnLoad(&node());
  LogManager::Log_Detail("[IAP] 注册表信息 " + Prefs::GetString(IAPShopId));
  LoadInProgress();
}

void IAPManager::OnDestroy() {
  // A duplicate that is being destroyed must leave the shared pointers alone; clearing them would
  // make the surviving manager look uninitialised.
  if (instance_ && instance_.get() != this) return;
  m_StoreController = nullptr;
  m_StoreExtensionProvider = nullptr;
  m_AppleExtensions = nullptr;
  m_GooglePlayStoreExtensions = nullptr;
}

void IAPManager::LoadInProgress() {
  // Emptied first, so that an entry that cannot be parsed leaves no deferred purchases instead of
  // old ones.
  InProgressDic.clear();
  const std::string text = Prefs::GetString(IAPShopId);
  try {
    if (auto stored = KvExtension::JsonToDictionary<std::int64_t>(text)) InProgressDic = std::move(*stored);
  } catch (const std::exception& error) {
    // A damaged entry only loses the ten-minute hold; the store still holds the purchases.
    engine::Log::Error(std::string("[IAP] stored deferred purchases unreadable: ") + error.what());
  }
}

void IAPManager::Init(const std::vector<GoodsRef>& goods) {
  // An empty list returns before anything is reset, so a store that is already running stays
  // usable with its former goods.
  if (goods.empty()) {
    LogManager::Log("[IAP] the ids is null or ids.Count<=0");
    return;
  }
  items = goods;
  // From here until OnInitialized, IsInitialized is false: a purchase or restore asked for during
  // a restart is answered with the store-not-ready text instead of reaching the old controller.
  m_StoreController = nullptr;
  m_StoreExtensionProvider = nullptr;
  m_AppleExtensions = nullptr;
  m_GooglePlayStoreExtensions = nullptr;
  platform::StoreConfiguration configuration;
  if (OnAndroid())
    configuration.onDeferredPurchase =
        Bind([this](const platform::Product& product) { OnGooglePlayDeferredPurchase(product); });
  // Null entries are skipped. Each remaining item is registered as a consumable, and its goods id
  // is passed for both ids, so the same string later finds the product, its callbacks and its
  // deferred entry.
  for (const GoodsRef& item : items)
    if (item)
      configuration.products.push_back({item->goodsId, platform::ProductType::Consumable, item->goodsId});
  platform::BillingService* billing = GameRoot::boot().billing;
  // With no billing service the pointers stay null, and later purchases end at the store-not-ready
  // answer.
  if (!billing) {
    LogManager::LogError("[IAP] no store on this device");
    return;
  }
  billing->Initialize(this, this, std::move(configuration));
}

bool IAPManager::IsInitialized() {
  // The store's objects belong to the manager that initialised it.
  return instance_ && m_StoreController && m_StoreExtensionProvider;
}

void IAPManager::OnInitialized(platform::StoreController* controller,
                               platform::ExtensionProvider* extensions) {
  LogManager::Log_Detail("[IAP] 初始化成功 OnInitialized inter");
  m_StoreController = controller;
  // IsInitialized needs this pointer as well as the controller, so a store that passes no
  // extensions still counts as not ready.
  m_StoreExtensionProvider = extensions;
  m_AppleExtensions = extensions ? extensions->apple() : nullptr;
  m_GooglePlayStoreExtensions = extensions ? extensions->googlePlay() : nullptr;
  for (const platform::Product& product : controller->products()) {
    const auto& m = product.metadata;
    LogManager::Log_Detail("[IAP] 获得的物品::" + m.localizedTitle + "|" + m.localizedPriceString + "|" +
                           m.localizedDescription + "|" + m.isoCurrencyCode);
  }
  // Prices are written into the goods before the broadcast below, so its listeners read the
  // store's localised text. An item the store does not know keeps the price it had.
  for (const GoodsRef& item : items)
    if (item)
      if (auto product = controller->WithID(item->goodsId))
        item->goodsPrice = product->metadata.localizedPriceString;
  LogManager::Log("[IAP] OnInitialized succ!! ,Products had return");
  EvtSvc::Broadcast(EvtID::UpdateIAPInitData);
}

void IAPManager::OnInitializeFailed(platform::InitializationFailureReason reason) {
  LogInitializeFailure(reason, "IAP初始化失败 ");
}

void IAPManager::OnInitializeFailed(platform::InitializationFailureReason reason,
                                    const std::string& /*message*/) {
  LogInitializeFailure(reason, "IAP失败 ");
}

// The checks run in a fixed order: store ready, no deferred payment on hold, product listed and
// available. Each refusal calls the given failCallback directly and leaves the callback maps
// untouched, so a purchase already waiting for this product is not disturbed.
void IAPManager::BuyProductByID(const std::string& productId, TextCallback successCallback,
                                TextCallback failCallback) {
  LogManager::Log_Detail("[IAP] BuyProductByID函数里的 1 物品是::" + productId);
  if (!IsInitialized()) {
    IAPDebugLog("BuyProductByID FAIL. Not initialized.");
    if (failCallback) failCallback(Text(TextKey::kStoreNotReady));
    return;
  }
  for (const platform::Product& listed : m_StoreController->products())
    LogManager::Log_Detail(fmt::format("[IAP] 获得的m_StoreController物品id::{}|{}|{}", listed.definition.id,
                                       listed.availableToPurchase, listed.definition.storeSpecificId));
  std::optional<platform::Product> product = m_StoreController->WithID(productId);
  LogManager::Log_Detail("[IAP] BuyProductByID函数里的 2 物品是::" + productId);
  if (auto pending = InProgressDic.find(productId); pending != InProgressDic.end()) {
    const auto now = static_cast<std::int64_t>(engine::Eng().clock().NowMs());
    // Both times must be milliseconds on the same clock. With a stored time of 1000000, a try at
    // 1599999 gives 599999 and is refused; at 1600000 the difference is 600000, so the hold ends
    // and the purchase goes on. A stored time ahead of the clock gives a negative difference and
    // keeps the hold.
    if (now - pending->second < kDeferredHoldMs) {
      IAPDebugLog("BuyProductByID FAIL. A deferred payment is pending: " + productId);
      if (failCallback) failCallback(Text(TextKey::kPaymentStillPending));
      return;
    }
    // The expired entry is removed from the preferences too, even if the availability check below
    // then refuses the purchase.
    UpdateInProgressId(productId, false, 0);
  }
  if (product && product->availableToPurchase) {
    LogManager::Log_Detail("[IAP] BuyProductByID函数里的 3 物品是::" + productId);
    // An unfinished purchase of the same product keeps its callbacks.
    if (!successCallMap.count(productId)) successCallMap[productId] = std::move(successCallback);
    if (!failCallMap.count(productId)) failCallMap[productId] = std::move(failCallback);
    // Comes after the callbacks are stored: if the store answers from inside this call, Succeed or
    // Fail must already find them under the product id.
    m_StoreController->InitiatePurchase(productId);
    return;
  }
  IAPDebugLog(
      "BuyProductByID: FAIL. Not purchasing product, either is not found or is not available for purchase");
  if (failCallback) failCallback(Text(TextKey::kProductNotListed));
}

// Both branches answer Pending, so the store keeps the transaction open until Confirm is called.
// The call may also concern a purchase that was not started in this session; then no callbacks are
// stored and only the verification takes place.
platform::PurchaseProcessingResult IAPManager::ProcessPurchase(const platform::Product& product) {
  // The receipt itself is never written to the log.
  LogManager::Log_Detail("[IAP] 将消耗品购买交易保存到云端 中的谷歌给的收据 e:: ");
  // A deferred purchase is not paid yet, so its receipt does not go to the backend. The callbacks
  // stay in place for the later call that brings the completed purchase.
  if (OnAndroid() && m_GooglePlayStoreExtensions &&
      m_GooglePlayStoreExtensions->IsPurchasedProductDeferred(product)) {
    LogManager::Log("[IAP] 安卓IAP支付 将消耗品购买交易保存到云端,设置状态为交易中 deffer return pending");
    return platform::PurchaseProcessingResult::Pending;
  }
  LogManager::Log("[IAP] IOS系统 将消耗品购买交易保存到云端,设置状态为交易中 商品id是 process product::" +
                  product.definition.id + ",接下来给后端发要买的物品");
  if (product.definition.type == platform::ProductType::NonConsumable)
    VerifyNonConsume(product);
  else
    VerifyPayment(product);
  // The backend has only been asked at this point. Completing the transaction here would take it
  // off the store's list before the receipt is accepted, and a refused or lost reply could not be
  // made good by a new delivery.
  return platform::PurchaseProcessingResult::Pending;
}

void IAPManager::Confirm(const platform::Product& product) {
  // A store that is initialising again has no controller: the purchase then comes back and is
  // answered as counted already.
  if (m_StoreController) m_StoreController->ConfirmPendingPurchase(product);
}

void IAPManager::VerifyPayment(const platform::Product& product) {
  LogManager::Log_Detail("[IAP] 要买的物品IAP内部通过,下一步向后端发送商品信息确认 product.id::" +
                         product.definition.id);
  NetManager* backend = Backend();
  // Nothing is confirmed here, so the purchase stays pending at the store although the shop is
  // told it failed.
  if (!backend) {
    Fail(product.definition.id, Text(TextKey::kPurchaseFailed));
    return;
  }
  // The product is captured by value because the reply comes later, when the reference passed in
  // may no longer be valid.
  backend->Verify(product.receipt, Bind([this, product] {
                    LogManager::Log_Detail("[IAP] 后端对商品信息校验成功,下一步需跟IAP内部确认购买");
                    Confirm(product);
                    // A verified purchase lifts its own hold at once; otherwise the product would
                    // stay blocked for the rest of the ten minutes.
                    if (InProgressDic.count(product.definition.id))
                      UpdateInProgressId(product.definition.id, false, 0);
                    Succeed(product.definition.id, Text(TextKey::kPurchaseDone));
                  }),
                  // Refused: not confirmed, so the store keeps the purchase and hands it over again later.
                  Bind([this, product] { Fail(product.definition.id, Text(TextKey::kPurchaseFailed)); }));
}

// Works like VerifyPayment, but the backend's isFirst flag also picks whom to tell: true means the
// callbacks stored under the product id, false the pair that RestorePurchases stored under
// RestoreHoldId.
void IAPManager::VerifyNonConsume(const platform::Product& product) {
  NetManager* backend = Backend();
  if (!backend) {
    Fail(product.definition.id, Text(TextKey::kPurchaseFailed));
    return;
  }
  backend->NonConsumeVerify2(product.receipt, product.definition.id, Bind([this, product](bool isFirst) {
                               Confirm(product);
                               // Restored products share that one pair. With three of them, the
                               // first reply calls and drops it, and the other two are confirmed
                               // but find no callback to call.
                               if (isFirst)
                                 Succeed(product.definition.id, Text(TextKey::kPurchaseDone));
                               else
                                 Succeed(RestoreHoldId, Text(TextKey::kRestoreDone));
                             }),
                             // Never confirmed when refused: the player keeps what was paid for at the store.
                             Bind([this, product](bool isFirst) {
                               if (isFirst)
                                 Fail(product.definition.id, Text(TextKey::kPurchaseFailed));
                               else
                                 Fail(RestoreHoldId, Text(TextKey::kRestoreRefused));
                             }));
}

void IAPManager::Succeed(const std::string& key, const std::string& text, bool drop) {
  TextCallback callback;
  // The callback is copied out because the erase below destroys the stored one. A key without an
  // entry leaves it empty, and nothing is called.
  if (auto found = successCallMap.find(key); found != successCallMap.end()) callback = found->second;
  if (drop) {
    successCallMap.erase(key);
    failCallMap.erase(key);
  }
  // Called last, after the maps are cleaned: a callback that buys the same product again stores a
  // new pair, which a later erase would remove.
  if (callback) callback(text);
}

// Drops both callbacks whatever the reason, in the same order as Succeed: copy, erase, then call.
void IAPManager::Fail(const std::string& key, const std::string& text) {
  TextCallback callback;
  if (auto found = failCallMap.find(key); found != failCallMap.end()) callback = found->second;
  successCallMap.erase(key);
  failCallMap.erase(key);
  if (callback) callback(text);
}

void IAPManager::OnPurchaseFailed(const platform::Product& product, platform::PurchaseFailureReason reason) {
  LogManager::LogError("[IAP] 购买失败 失败的物品是::" + product.definition.id +
                       " OnPurchaseFailed,reason::" + platform::PurchaseFailureReasonName(reason));
  // A purchase the user cancelled takes this path as well; only the text differs.
  Fail(product.definition.id, Text(FailureText(reason)));
}

void IAPManager::OnGooglePlayDeferredPurchase(const platform::Product& product) {
  // Zero stays if the receipt has no readable time. The purchase is still recorded, but its hold
  // is over as soon as the clock reads 600000 or more.
  std::int64_t purchaseTime = 0;
  try {
    auto receipt = KvExtension::JsonToDictionary<Json>(product.receipt);
    // The time lies two layers down: the receipt holds Payload, Payload holds json, and json holds
    // purchaseTime. Each Nested call opens one layer, and a missing layer gives an empty map, so
    // the lookup simply finds nothing.
    const ReceiptMap purchase = Nested(Nested(receipt ? *receipt : ReceiptMap(), "Payload"), "json");
    if (auto time = purchase.find("purchaseTime"); time != purchase.end() && !time->second.is_null())
      purchaseTime = KvExtension::Convert<std::int64_t>(time->second);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("[IAP] deferred purchase receipt unreadable: ") + error.what());
  }
  LogManager::Log_Detail(fmt::format("[IAP]测试 购买时间purchaseTime::{0}", purchaseTime));
  UpdateInProgressId(product.definition.id, true, purchaseTime);
  // The callbacks stay for the completion, which comes through ProcessPurchase.
  Succeed(product.definition.id, IAPDelayTag, false);
}

void IAPManager::UpdateInProgressId(const std::string& productId, bool store, std::int64_t purchaseTime) {
  LogManager::Log(fmt::format(
      "[IAP] 注册表信息 InProgressDic延迟购买字典信息 商品是::{0} 是新增还是删除::{1} 购买的时间是::{2}",
      productId, store, purchaseTime));
  // emplace leaves an existing entry as it is: with 1000 stored, a second notice with 5000 keeps
  // 1000, so repeated notices do not lengthen the hold. When removing, purchaseTime is only
  // logged.
  if (store)
    InProgressDic.emplace(productId, purchaseTime);
  else
    InProgressDic.erase(productId);
  // The whole map is written anew on each change, as one object from product id to time, which is
  // the form LoadInProgress reads back.
  Json stored = Json::object();
  for (auto& [id, time] : InProgressDic) stored[id] = time;
  const std::string text = stored.dump();
  Prefs::SetString(IAPShopId, text);
  LogManager::Log("[IAP] 更新注册表延迟字典::" + text);
  Prefs::Save();
}

void IAPManager::RestorePurchases(TextCallback successCallback, const TextCallback& failCallback) {
  LogManager::Log("进入IAP恢复购买");
  if (!IsInitialized()) {
    IAPDebugLog("RestorePurchases FAIL. Not initialized.");
    if (failCallback) failCallback(Text(TextKey::kStoreNotReady));
    return;
  }
  if (!OnIPhone() || !m_AppleExtensions) {
    IAPDebugLog("RestorePurchases FAIL. Not supported on this platform.");
    if (failCallback) failCallback(Text(TextKey::kRestoreNotSupported));
    return;
  }
  // Stored under a fixed key instead of a product id, since it is not known yet which products the
  // store will bring back. A pair still waiting from an earlier restore is kept.
  if (!successCallMap.count(RestoreHoldId)) successCallMap[RestoreHoldId] = std::move(successCallback);
  if (!failCallMap.count(RestoreHoldId)) failCallMap[RestoreHoldId] = failCallback;
  LogManager::Log("[IAP] 发动恢复购买 ,向 Apple 发起恢复之前购买的请求。");
  m_AppleExtensions->RestoreTransactions(Bind([this, failCallback](bool ok, const std::string&) {
    LogManager::Log("[IAP] 发动恢复购买有结果了");
    // On success the pair stays in the maps, because the restored products arrive separately
    // through ProcessPurchase and VerifyNonConsume calls it from there.
    if (ok) return;
    successCallMap.erase(RestoreHoldId);
    failCallMap.erase(RestoreHoldId);
    if (failCallback) failCallback(Text(TextKey::kRestoreFailed));
  }));
}

// Afterwards the product's own result reaches these callbacks, and replies addressed to
// RestoreHoldId find none. A pair already stored for the product is overwritten; with no restore
// waiting, nothing changes.
void IAPManager::UpdateRestoreCallBack(const std::string& productId) {
  if (auto found = successCallMap.find(RestoreHoldId); found != successCallMap.end()) {
    successCallMap[productId] = found->second;
    // Erased only after the copy, since erasing invalidates the iterator it was read through.
    successCallMap.erase(RestoreHoldId);
  }
  if (auto found = failCallMap.find(RestoreHoldId); found != failCallMap.end()) {
    failCallMap[productId] = found->second;
    failCallMap.erase(RestoreHoldId);
  }
}
