#include "platform/desktop/billing/desktop_billing.h"

#include <algorithm>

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

constexpr const char* kStandInName = "billing";

std::vector<std::string> TextList(const Json& entry, const char* key) {
  std::vector<std::string> out;
  if (!entry.contains(key)) return out;
  const Json& list = entry.at(key);
  if (!list.is_array())
    throw SettingsError(std::string("\"standIns.billing.") + key + "\" must be a list of texts");
  for (const Json& item : list) {
    if (!item.is_string())
      throw SettingsError(std::string("\"standIns.billing.") + key + "\" must be a list of texts");
    out.push_back(item.get<std::string>());
  }
  return out;
}

void Validate(const Json& entry) {
  ReadStandInBehaviour(entry, kStandInName, {"prices", "unavailable", "nonConsumable", "deferSeconds"});
  TextList(entry, "unavailable");
  TextList(entry, "nonConsumable");
  if (entry.contains("prices")) {
    const Json& prices = entry.at("prices");
    if (!prices.is_object()) throw SettingsError("\"standIns.billing.prices\" must be an object of texts");
    for (auto& [id, text] : prices.items())
      if (!text.is_string()) throw SettingsError("\"standIns.billing.prices." + id + "\" must be a text");
  }
  if (entry.contains("deferSeconds") &&
      (!entry.at("deferSeconds").is_number() || entry.at("deferSeconds").get<double>() < 0))
    throw SettingsError("\"standIns.billing.deferSeconds\" must be 0 or more");
}

const bool kRegistered = RegisterStandIn(kStandInName, Validate);

engine::Routine RunAfter(double seconds, std::weak_ptr<bool> alive, std::function<void()> call) {
  if (seconds > 0)
    co_await engine::Seconds(static_cast<float>(seconds));
  else
    co_await engine::NextFrame();
  if (alive.lock()) engine::Guarded("billing stand-in", call);
}

engine::Text* TextAt(engine::Object* root, const char* name) {
  engine::Object* found = root ? root->FindDeep(name) : nullptr;
  return found ? found->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

DesktopBilling::DesktopBilling(const Settings& settings, Files* files)
    : files_(files), packageName_(settings.applicationId) {
  (void)kRegistered;
  const Json& entry = settings.standIn(kStandInName);
  behaviour_ =
      ReadStandInBehaviour(entry, kStandInName, {"prices", "unavailable", "nonConsumable", "deferSeconds"});
  if (entry.contains("prices"))
    for (auto& [id, text] : entry.at("prices").items()) prices_[id] = text.get<std::string>();
  for (auto& id : TextList(entry, "unavailable")) unavailable_.insert(id);
  for (auto& id : TextList(entry, "nonConsumable")) nonConsumable_.insert(id);
  if (entry.contains("deferSeconds")) deferSeconds_ = entry.at("deferSeconds").get<double>();
  Load();
  // A slow payment has come through while the game was closed.
  for (Purchase& purchase : pending_) purchase.deferred = false;
}

DesktopBilling::~DesktopBilling() {
  *alive_ = false;
  alive_.reset();
}

void DesktopBilling::Load() {
  if (!files_) return;
  auto text = files_->ReadFile(kStateFile);
  if (!text) return;
  try {
    Json state = Json::parse(*text);
    auto read = [](const Json& list, std::vector<Purchase>& into) {
      if (!list.is_array()) return;
      for (const Json& p : list)
        into.push_back({p.at("productId").get<std::string>(), p.at("orderId").get<std::string>(),
                        p.at("purchaseTime").get<std::int64_t>(), p.value("deferred", false)});
    };
    if (state.contains("pending")) read(state.at("pending"), pending_);
    if (state.contains("owned")) read(state.at("owned"), owned_);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("billing stand-in: ") + kStateFile + " unreadable: " + error.what());
    pending_.clear();
    owned_.clear();
  }
}

void DesktopBilling::Save() const {
  if (!files_) return;
  auto write = [](const std::vector<Purchase>& list) {
    Json out = Json::array();
    for (const Purchase& p : list)
      out.push_back({{"productId", p.productId},
                     {"orderId", p.orderId},
                     {"purchaseTime", p.purchaseTime},
                     {"deferred", p.deferred}});
    return out;
  };
  const Json state = {{"pending", write(pending_)}, {"owned", write(owned_)}};
  files_->WriteFileAtomic(kStateFile, state.dump(2));
}

StoreListener* DesktopBilling::Listener() const {
  return owner_ ? listener_ : nullptr;
}

void DesktopBilling::Later(double seconds, std::function<void()> call) {
  engine::Eng().routines().Start(nullptr, RunAfter(seconds, alive_, std::move(call)));
}

void DesktopBilling::Initialize(StoreListener* listener, const engine::Tracked* owner,
                                StoreConfiguration configuration) {
  listener_ = listener;
  owner_ = owner;
  configuration_ = std::move(configuration);
  ready_ = false;
  const int generation = ++generation_;
  switch (behaviour_.mode) {
    case StandInMode::Stall:
      return;
    case StandInMode::Fail:
      Later(0, [this, generation] {
        if (generation != generation_) return;
        if (StoreListener* l = Listener()) {
          l->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
          l->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable,
                                "the test store is switched off");
        }
      });
      return;
    case StandInMode::Normal:
    case StandInMode::Late:
      break;
  }
  Later(behaviour_.mode == StandInMode::Late ? behaviour_.seconds : 0, [this, generation] {
    if (generation != generation_) return;
    StoreListener* l = Listener();
    if (!l) return;
    ready_ = true;
    l->OnInitialized(this, this);
    // Purchases that were paid but never confirmed come back, as a store hands them over at each start.
    std::vector<Purchase> again = pending_;
    for (const Purchase& purchase : again)
      if (!purchase.deferred) Deliver(purchase);
  });
}

const ProductDefinition* DesktopBilling::Definition(const std::string& id) const {
  for (const ProductDefinition& d : configuration_.products)
    if (d.id == id) return &d;
  return nullptr;
}

Product DesktopBilling::Describe(const ProductDefinition& definition) const {
  Product product;
  product.definition = definition;
  if (nonConsumable_.count(definition.id)) product.definition.type = ProductType::NonConsumable;
  auto price = prices_.find(definition.id);
  product.metadata = {"Test item " + definition.id, price == prices_.end() ? kDefaultPrice : price->second,
                      "A test purchase: nothing is paid.", "USD"};
  product.availableToPurchase = !unavailable_.count(definition.id);
  return product;
}

Product DesktopBilling::WithReceipt(const Purchase& purchase) const {
  const ProductDefinition* definition = Definition(purchase.productId);
  Product product = Describe(
      definition ? *definition
                 : ProductDefinition{purchase.productId, ProductType::Consumable, purchase.productId});
  product.hasReceipt = true;
  product.transactionID = purchase.orderId;
  product.receipt =
      test_proofs::Receipt(purchase.orderId, purchase.productId, packageName_, purchase.purchaseTime);
  return product;
}

std::vector<Product> DesktopBilling::products() const {
  std::vector<Product> out;
  for (const ProductDefinition& d : configuration_.products) out.push_back(Describe(d));
  return out;
}

std::optional<Product> DesktopBilling::WithID(const std::string& id) const {
  const ProductDefinition* definition = Definition(id);
  if (!definition) return std::nullopt;
  return Describe(*definition);
}

void DesktopBilling::Deliver(const Purchase& purchase) {
  StoreListener* l = Listener();
  if (!l) return;
  Product product = WithReceipt(purchase);
  if (l->ProcessPurchase(product) == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(product);
}

void DesktopBilling::InitiatePurchase(const std::string& productId) {
  const ProductDefinition* definition = Definition(productId);
  auto failLater = [this, productId](PurchaseFailureReason reason) {
    Later(0, [this, productId, reason] {
      if (StoreListener* l = Listener()) {
        const ProductDefinition* d = Definition(productId);
        l->OnPurchaseFailed(Describe(d ? *d : ProductDefinition{productId}), reason);
      }
    });
  };
  if (!ready_) return failLater(PurchaseFailureReason::PurchasingUnavailable);
  if (!definition || unavailable_.count(productId))
    return failLater(PurchaseFailureReason::ProductUnavailable);
  const bool waiting = std::any_of(pending_.begin(), pending_.end(),
                                   [&](const Purchase& p) { return p.productId == productId; });
  if (waiting || sheetProduct_) return failLater(PurchaseFailureReason::ExistingPurchasePending);
  OpenSheet(productId);
}

void DesktopBilling::Answer(Choice choice) {
  if (!sheetProduct_) return;
  const std::string productId = *sheetProduct_;
  CloseSheet();
  switch (choice) {
    case Choice::Cancel:
    case Choice::Decline: {
      const auto reason = choice == Choice::Cancel ? PurchaseFailureReason::UserCancelled
                                                   : PurchaseFailureReason::PaymentDeclined;
      Later(0, [this, productId, reason] {
        if (StoreListener* l = Listener()) {
          const ProductDefinition* d = Definition(productId);
          l->OnPurchaseFailed(Describe(d ? *d : ProductDefinition{productId}), reason);
        }
      });
      return;
    }
    case Choice::Buy:
    case Choice::Defer:
      break;
  }
  Purchase purchase{productId, "DT-" + test_proofs::RandomHex(12),
                    static_cast<std::int64_t>(engine::Eng().clock().NowMs()), choice == Choice::Defer};
  // On disk before the game hears of it, so that a kill from here on still delivers it.
  pending_.push_back(purchase);
  Save();
  if (choice == Choice::Buy) {
    Later(0, [this, purchase] { Deliver(purchase); });
    return;
  }
  Later(0, [this, purchase] {
    if (StoreListener* l = Listener(); l && configuration_.onDeferredPurchase)
      configuration_.onDeferredPurchase(WithReceipt(purchase));
  });
  Later(deferSeconds_, [this, orderId = purchase.orderId] { CompleteDeferred(orderId); });
}

void DesktopBilling::CompleteDeferred(const std::string& orderId) {
  auto found =
      std::find_if(pending_.begin(), pending_.end(), [&](const Purchase& p) { return p.orderId == orderId; });
  if (found == pending_.end() || !found->deferred) return;
  found->deferred = false;
  Purchase purchase = *found;
  Save();
  Deliver(purchase);
}

bool DesktopBilling::IsPurchasedProductDeferred(const Product& product) const {
  return std::any_of(pending_.begin(), pending_.end(),
                     [&](const Purchase& p) { return p.orderId == product.transactionID && p.deferred; });
}

void DesktopBilling::ConfirmPendingPurchase(const Product& product) {
  auto found = std::find_if(pending_.begin(), pending_.end(), [&](const Purchase& p) {
    return product.transactionID.empty() ? p.productId == product.definition.id
                                         : p.orderId == product.transactionID;
  });
  if (found == pending_.end()) return;
  if (nonConsumable_.count(found->productId)) owned_.push_back(*found);
  pending_.erase(found);
  Save();
}

void DesktopBilling::RestoreTransactions(std::function<void(bool ok, std::string message)> done) {
  Later(behaviour_.mode == StandInMode::Late ? behaviour_.seconds : 0, [this, done] {
    if (behaviour_.mode == StandInMode::Fail) {
      if (done) done(false, "the test store is switched off");
      return;
    }
    std::vector<Purchase> restored = owned_;
    for (const Purchase& purchase : restored) {
      StoreListener* l = Listener();
      if (!l) break;
      // A restored purchase is handed over as it was bought; confirming it again changes nothing.
      l->ProcessPurchase(WithReceipt(purchase));
    }
    if (done) done(true, "");
  });
}

void DesktopBilling::OpenSheet(const std::string& productId) {
  sheetProduct_ = productId;
  auto& eng = engine::Eng();
  // Without its template the sheet is answered through Answer() only.
  if (!eng.resources().TemplateExists(kSheetTemplate)) return;
  engine::Object* sheet = eng.resources().Instantiate(kSheetTemplate);
  if (!sheet) return;
  eng.scenes().DontDestroyOnLoad(sheet);
  sheet_ = sheet;
  if (engine::Text* text = TextAt(sheet, "txtStoreProduct")) {
    const ProductDefinition* d = Definition(productId);
    Product product = Describe(d ? *d : ProductDefinition{productId});
    text->SetText(product.metadata.localizedTitle + "\n" + product.metadata.localizedPriceString);
  }
  std::weak_ptr<bool> alive = alive_;
  auto wire = [&](const char* name, Choice choice) {
    engine::Object* object = sheet->FindDeep(name);
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (button)
      button->onClick.Add(sheet, [this, alive, choice] {
        if (alive.lock()) Answer(choice);
      });
  };
  wire("btnStoreBuy", Choice::Buy);
  wire("btnStoreDefer", Choice::Defer);
  wire("btnStoreDecline", Choice::Decline);
  wire("btnStoreCancel", Choice::Cancel);
}

void DesktopBilling::CloseSheet() {
  sheetProduct_.reset();
  if (sheet_) sheet_->Destroy();
  sheet_.reset();
}

}  // namespace platform::desktop
