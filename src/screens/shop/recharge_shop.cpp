/*
 * Builds the recharge tab from the user's stored catalogue and takes it down again when the tab is
 * left. InitShop uses the stored catalogue if there is one and otherwise asks the backend; both
 * ways lead to UpdateShopitemUI, which clears the old rows, creates new ones hidden and then
 * starts their staged entrance. Rows paid for with money are also kept in Item_iap, so that the
 * purchase event can refresh their prices without a rebuild. The listener for that event is held
 * from InitShop until QuitShop or destruction.
 */
#include "screens/shop/recharge_shop.h"

#include "backend/net_manager.h"
#include "backend/user_manager.h"
#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/resources.h"
#include "engine/templates.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "foundation/evt_svc.h"
#include "foundation/log_manager.h"
#include "foundation/zy_tween.h"
#include "screens/common/list_rows.h"
#include "screens/shop/phy_long_item.h"
#include "screens/shop/recharge_item.h"

QB_COMPONENT(RechargeShop);

namespace {

constexpr float kAdRowAt = 0.01f;
constexpr float kLongRowAt = 0.1f;
constexpr float kRowsFrom = 0.1f;
constexpr float kRowStep = 0.05f;

// The first live child of that name ("(Clone)" ignored).
// The first child whose name is exactly `name`.
engine::Object* ChildNamed(engine::Object* container, std::string_view name) {
  // The match is exact, so "PhyLongItem" does not find "PhyLongItem(Clone)"; RowAndCopy asks for
  // both names.
  for (engine::Object* child : ChildrenOf(container))
    if (child->name() == name) return child;
  return nullptr;
}

// A row as the template names it, and the first copy made of it: the reveal pops in each that is there.
std::vector<engine::Handle<engine::Object>> RowAndCopy(engine::Object* container, const std::string& name) {
  // Handles are kept instead of plain pointers because the rows are used later, from a timed
  // callback, and a rebuild may have destroyed them by then.
  std::vector<engine::Handle<engine::Object>> found;
  for (const std::string& each : {name, name + "(Clone)"})
    if (engine::Object* row = ChildNamed(container, each)) found.emplace_back(row);
  return found;
}

bool CatalogueEmpty(const StoreInfo& store) {
  return store.physicalDic.empty() && store.goldDic.empty() && store.diamondDic.empty() &&
         store.newPropDic.empty();
}

}  // namespace

void RechargeShop::Configure(engine::Fields& fields) {
  fields.Ref("scrollView", scrollView);
  fields.Ref("topContent", topContent);
  fields.Ref("midContent", midContent);
  fields.Ref("botContent", botContent);
  fields.Ref("DiamondTitle", DiamondTitle);
  fields.Ref("diamondTitleTxt", diamondTitleTxt);
}

void RechargeShop::Awake() {
  instance_ = this;
}

void RechargeShop::OnDestroy() {
  Listen(false);
}

// The flag pairs each add with one remove. InitShop can run repeatedly without adding the listener
// twice, and OnDestroy after QuitShop removes nothing a second time.
void RechargeShop::Listen(bool on) {
  if (on == listening_) return;
  listening_ = on;
  if (on)
    EvtSvc::AddListener(EvtID::UpdateIAPInitData, this, &RechargeShop::UpdateIapItemsInterface);
  else
    EvtSvc::RemoveListener(EvtID::UpdateIAPInitData, this, &RechargeShop::UpdateIapItemsInterface);
}

void RechargeShop::InitShop() {
  node().SetActive(true);
  LogManager::Log_Detail("Recharge商店！启动！");
  Listen(true);
  UserManager* user = UserManager::instance();
  // With a stored catalogue the rows are built at once and no request is sent.
  if (user && user->storeInfo) return UpdateShopitemUI();
  if (!NetManager::Active()) return;
  // The reply is only tested here. SetGoodsInfo reads the rows from the user manager's storeInfo,
  // so the catalogue must be stored there before this callback runs. An empty catalogue leaves the
  // tab as it is.
  NetManager::GetStoreInfo(Bind([this](const std::shared_ptr<StoreInfo>& store) {
                             if (store && !CatalogueEmpty(*store)) UpdateShopitemUI();
                           }),
                           {});
}

void RechargeShop::UpdateShopitemUI() {
  ClearList();
  SetGoodsInfo();
  if (scrollView) scrollView->SetVerticalNormalizedPosition(1.0f);
  ShowViews1();
}

// The row objects and the lists go together, since the lists refer to these rows. A money row is
// in both its own list and Item_iap, so both are emptied.
void RechargeShop::ClearList() {
  DestroyChildren(topContent.get());
  DestroyChildren(midContent.get());
  DestroyChildren(botContent.get());
  adPhyItems_.clear();
  adItems_.clear();
  goldItems_.clear();
  diamondItems_.clear();
  diamondPhyItems_.clear();
  propItems_.clear();
  Item_iap.clear();
}

engine::Object* RechargeShop::AddRow(const char* path, engine::Object* container) {
  if (!container) return nullptr;
  engine::Object* row = engine::Eng().resources().Instantiate(path, container);
  // Rows start hidden so that they do not flash up before their turn in the entrance. A null
  // result means no container or no instance, and callers then skip that good.
  if (row) row->SetActive(false);
  return row;
}

void RechargeShop::SetGoodsInfo() {
  UserManager* user = UserManager::instance();
  if (!user || !user->storeInfo) return;
  const StoreInfo& store = *user->storeInfo;
  // Uses the component that the template brings, or adds one if it has none, so Init has a row to
  // fill either way.
  auto general = [this](const GoodsRef& goods, engine::Object* container, auto& list) {
    engine::Object* row = AddRow(kRechargeItem, container);
    if (!row) return;
    auto* item = row->GetComponent<RechargeItem>();
    if (!item) item = row->AddComponent<RechargeItem>();
    item->Init(goods);
    list.push_back(item);
    if (goods->goodsUseType == static_cast<int>(GoodsUseType::Money)) Item_iap.emplace_back(item);
  };
  auto isStamina = [](const GoodsRef& goods, GoodsUseType use) {
    return goods && goods->goodsUseType == static_cast<int>(use) &&
           goods->goodsType == static_cast<int>(MoneyGoodsType::physical);
  };

  // Stamina goods are read in two passes: those for adverts become long rows at the top here,
  // those for diamonds become ordinary rows in the middle further down. Stamina paid for in
  // another way gets no row.
  for (const auto& [id, goods] : store.physicalDic) {
    if (!isStamina(goods, GoodsUseType::Ad)) continue;
    engine::Object* row = AddRow(kPhyLongItem, topContent.get());
    if (!row) continue;
    auto* item = row->GetComponent<PhyLongItem>();
    if (!item) item = row->AddComponent<PhyLongItem>();
    item->Init(goods);
    // In an empty container the first row gets min(1, 0) = 0 and the second min(1, 1) = 1. A third
    // also gets 1 and so lands ahead of the second.
    row->SetSiblingIndex(std::min(1, static_cast<int>(ChildrenOf(topContent.get()).size()) - 1));
    adPhyItems_.emplace_back(item);
  }
  for (const auto& [id, goods] : store.goldDic)
    if (goods) general(goods, midContent.get(), goldItems_);
  // The order of these loops is the order on screen in the middle section: gold, diamonds not sold
  // for money, stamina for diamonds, then props.
  for (const auto& [id, goods] : store.diamondDic)
    if (goods)
      general(
          goods,
          goods->goodsUseType == static_cast<int>(GoodsUseType::Money) ? botContent.get() : midContent.get(),
          diamondItems_);
  for (const auto& [id, goods] : store.physicalDic)
    if (isStamina(goods, GoodsUseType::Diamond)) general(goods, midContent.get(), diamondPhyItems_);
  for (const auto& [id, goods] : store.newPropDic)
    if (goods) general(goods, midContent.get(), propItems_);
}

void RechargeShop::ShowViews1() {
  engine::Sequence sequence(this);
  auto popIn = [](std::vector<engine::Handle<engine::Object>> rows) {
    return [rows = std::move(rows)] {
      for (const auto& row : rows)
        if (row) ZyTween::ShowView(row.get());
    };
  };
  sequence.InsertCallback(kAdRowAt, popIn(RowAndCopy(topContent.get(), "ADItem")));
  sequence.InsertCallback(kLongRowAt, popIn(RowAndCopy(topContent.get(), "PhyLongItem")));
  // The middle rows, then the money diamonds of the bottom section, one after another.
  std::vector<engine::Object*> rows = ChildrenOf(midContent.get());
  const std::vector<engine::Object*> bottom = ChildrenOf(botContent.get());
  rows.insert(rows.end(), bottom.begin(), bottom.end());
  // The start passed on is 0.1 + 0.05 = 0.15, just after the long row at 0.1.
  RevealRows(*this, rows, kRowsFrom + kRowStep, kRowStep);
  // The heading is shown only when the bottom section has rows under it.
  if (DiamondTitle) DiamondTitle->SetActive(!bottom.empty());
}

void RechargeShop::UpdateIapItemsInterface() {
  // The cast of a null pointer gives null, so a row that has gone is skipped, as is one without a
  // store price.
  for (auto& row : Item_iap)
    if (auto* price = dynamic_cast<ShopItemProtocol*>(row.get())) price->UpdateInterface();
}

void RechargeShop::QuitShop() {
  ClearList();
  Listen(false);
  node().SetActive(false);
}
