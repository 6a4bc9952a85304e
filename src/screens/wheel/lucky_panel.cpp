/*
 * Runs the wheel from opening to cooldown. Start merges the server's slot list into the template's
 * records, and the opening routine waits for that before it builds and reveals the slots. A press
 * leads through the advert and the server's spin request to a reply whose item id is looked up
 * among the slots, and the wheel then turns to the one found. Both outcomes of the lookup end in
 * SpinEnded, which starts the cooldown. Update recomputes the spin button and the counter each
 * frame from the shared flags, the user's draw data and the timer.
 */
#include "screens/wheel/lucky_panel.h"

#include <cmath>
#include <sstream>

#include <fmt/format.h>

#include "backend/time_manager.h"
#include "backend/user_manager.h"
#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/resources.h"
#include "engine/templates.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/evt_svc.h"
#include "foundation/global_ui.h"
#include "foundation/i18n.h"
#include "foundation/log_manager.h"
#include "foundation/text_keys.h"
#include "foundation/zy_tween.h"
#include "screens/common/list_rows.h"
#include "screens/common/meta_links.h"
#include "screens/common/reveal.h"

QB_COMPONENT(LuckyPanel);

namespace {

constexpr float kRevealDelay = 0.2f;
constexpr float kFirstSlotAt = 0.6f;
constexpr float kSlotStep = 0.1f;

// The reward kind of a server slot type; nothing for a type the wheel does not know.
std::optional<SHOPITEM> KindOfType(int type) {
  switch (type) {
    case 1:
      return SHOPITEM::COIN;
    case 2:
      return SHOPITEM::DIAMOND;
    case 3:
      return SHOPITEM::TICKET;
    case 4:
      return SHOPITEM::PHYSICAL;
    case 10001:
      return SHOPITEM::UNDO;
    case 10002:
      return SHOPITEM::SUGGEST;
    case 10003:
      return SHOPITEM::SHUFFLE;
    default:
      return std::nullopt;
  }
}

const char* KindName(SHOPITEM kind) {
  switch (kind) {
    case SHOPITEM::COIN:
      return "COIN";
    case SHOPITEM::UNDO:
      return "UNDO";
    case SHOPITEM::REMOVEADS:
      return "REMOVEADS";
    case SHOPITEM::SUGGEST:
      return "SUGGEST";
    case SHOPITEM::SHUFFLE:
      return "SHUFFLE";
    case SHOPITEM::PHYSICAL:
      return "PHYSICAL";
    case SHOPITEM::DIAMOND:
      return "DIAMOND";
    case SHOPITEM::TICKET:
      return "TICKET";
  }
  return "?";
}

// A template slot record written "KIND itemId count", e.g. "COIN 1 8".
ConfigItemShopData ParseSlot(const std::string& text, engine::Fields& fields) {
  // Fields are split on whitespace: "COIN 1 8" gives itemId 1 and countItem 8, and a missing
  // number leaves 0.
  std::istringstream in(text);
  std::string kind;
  ConfigItemShopData data;
  in >> kind >> data.itemId >> data.countItem;
  static const std::pair<const char*, SHOPITEM> kKinds[] = {
      {"COIN", SHOPITEM::COIN},       {"UNDO", SHOPITEM::UNDO},       {"REMOVEADS", SHOPITEM::REMOVEADS},
      {"SUGGEST", SHOPITEM::SUGGEST}, {"SHUFFLE", SHOPITEM::SHUFFLE}, {"PHYSICAL", SHOPITEM::PHYSICAL},
      {"DIAMOND", SHOPITEM::DIAMOND}, {"TICKET", SHOPITEM::TICKET}};
  for (auto& [name, value] : kKinds)
    if (kind == name) {
      data.shopItemType = value;
      return data;
    }
  fields.Fail("unknown slot kind \"" + kind + "\"");
}

}  // namespace

void LuckyPanel::Configure(engine::Fields& fields) {
  fields.Ref("btnClose", btnClose);
  fields.Ref("btnWatchAds", btnWatchAds);
  fields.Ref("txtFrequency", txtFrequency);
  fields.Ref("txtLogo", txtLogo);
  fields.Ref("spinObj", spinObj);
  fields.Ref("popup", popup);
  fields.Ref("Title", Title);
  fields.Ref("LuckyMiddle", LuckyMiddle);
  fields.Ref("NoAD", NoAD);
  fields.Refs("listItemsPos", listItemsPos);
  std::vector<std::string> slots;
  if (fields.Get("listDatas", slots))
    for (const std::string& slot : slots) listDatas_.push_back(ParseSlot(slot, fields));
  fields.Get("itemCoin", itemCoin);
  fields.Get("itemPhysical", itemPhysical);
  fields.Get("itemDiamond", itemDiamond);
  fields.Get("itemTicket", itemTicket);
  fields.Get("itemUndo", itemUndo);
  fields.Get("itemSuggest", itemSuggest);
  fields.Get("itemShuffle", itemShuffle);
}

// Null while there is no user manager or it holds no draw data, so callers test the result.
LuckyDrawPanelData* LuckyPanel::Data() {
  UserManager* user = UserManager::instance();
  return user ? user->luckyDrawPanelData.get() : nullptr;
}

void LuckyPanel::OnEnable() {
  if (txtLogo) txtLogo->SetText(I18N::Instance().GetString(TextKey::kLuckySpinTitle));
  UpdateBtnState();
}

void LuckyPanel::Start() {
  UpdateTxtFrequency();
  // Slots beyond a short server list stay empty.
  filledSlots_ = 0;
  if (LuckyDrawPanelData* data = Data()) {
    // The shorter list sets the limit: ten records against eight server items fill eight, and both
    // lists are indexed within range.
    filledSlots_ = std::min(listDatas_.size(), data->luckyDrawItems.size());
    for (size_t i = 0; i < filledSlots_; ++i) {
      const LuckyDrawItem& item = data->luckyDrawItems[i];
      // A type without a known kind keeps the kind the template gave this slot; the id and count
      // still come from the server.
      if (auto kind = KindOfType(item.type)) listDatas_[i].shopItemType = *kind;
      listDatas_[i].itemId = item.itemId;
      listDatas_[i].countItem = item.GoldNumber;
    }
  }
  // Lets OpenSpinPopup go on. It must follow the merge, or InitListItems would copy records that
  // the server has not filled yet.
  started_ = true;
}

void LuckyPanel::ShowMe() {
  StartRoutine(OpenSpinPopup());
}

engine::Routine LuckyPanel::OpenSpinPopup() {
  // The popup goes dark before the node is switched on, so it does not show half-built while the
  // routine waits for Start; it is the first entry in the later reveal.
  if (popup) popup->SetActive(false);
  node().SetActive(true);
  auto started = [this] { return started_; };
  co_await engine::Until(started);
  EvtSvc::Broadcast(EvtID::UI_Evt_RedPoint_Spin, false);
  co_await InitViews();
}

engine::Routine LuckyPanel::InitViews() {
  InitGOActiveFalse();
  InitListItems();
  co_await engine::Seconds(kRevealDelay);
  InitView_ShowView();
}

void LuckyPanel::InitGOActiveFalse() {
  HideParts({Title.get(), LuckyMiddle.get(), NoAD.get(), btnClose ? btnClose->object() : nullptr});
  for (auto& position : listItemsPos)
    if (position) position->SetActive(false);
  if (btnWatchAds) {
    btnWatchAds->node().SetActive(false);
    // Only a starting value: Update sets it again from the cooldown, the spins left and the two
    // flags.
    btnWatchAds->SetInteractable(true);
  }
}

std::string LuckyPanel::ItemTemplate(SHOPITEM kind) const {
  switch (kind) {
    case SHOPITEM::COIN:
      return itemCoin;
    case SHOPITEM::UNDO:
      return itemUndo;
    case SHOPITEM::SUGGEST:
      return itemSuggest;
    case SHOPITEM::SHUFFLE:
      return itemShuffle;
    case SHOPITEM::PHYSICAL:
      return itemPhysical;
    case SHOPITEM::DIAMOND:
      return itemDiamond;
    case SHOPITEM::TICKET:
      return itemTicket;
    case SHOPITEM::REMOVEADS:
      return {};
  }
  return {};
}

void LuckyPanel::InitListItems() {
  // Clears the items of an earlier opening, which would otherwise pile up under the same
  // positions.
  for (auto& position : listItemsPos) DestroyChildren(position.get());
  // Copies the filled records only, so the lookup in OnSpinReply cannot match a template record
  // that the server did not fill.
  listSpinDatas_.assign(listDatas_.begin(), listDatas_.begin() + static_cast<long>(filledSlots_));
  for (size_t k = 0; k < listItemsPos.size() && k < listSpinDatas_.size(); ++k) {
    const std::string path = ItemTemplate(listSpinDatas_[k].shopItemType);
    // A kind without a template, such as REMOVEADS, leaves its position empty but keeps its index,
    // so the slots after it still line up with their sectors.
    if (path.empty() || !listItemsPos[k]) continue;
    engine::Object* item = engine::Eng().resources().Instantiate(path, listItemsPos[k].get());
    if (auto* view = item ? item->GetComponent<LuckyItem>() : nullptr) view->InitSpinItem(listSpinDatas_[k]);
  }
}

void LuckyPanel::InitView_ShowView() {
  engine::Object* close = btnClose ? btnClose->object() : nullptr;
  engine::Object* spin = btnWatchAds ? btnWatchAds->object() : nullptr;
  // The two buttons follow the row of slots: with 8 positions slotsEnd is 0.6 + 0.1 * 8 = 1.4, so
  // the spin button is due at 1.4 and the close button at 1.5.
  const float slotsEnd = kFirstSlotAt + kSlotStep * static_cast<float>(listItemsPos.size());
  Reveal(*this,
         {{0.01f, popup}, {0.4f, Title}, {0.5f, LuckyMiddle}, {slotsEnd, spin}, {slotsEnd + 0.1f, close}});
  std::vector<engine::Object*> positions;
  for (auto& position : listItemsPos) positions.push_back(position.get());
  RevealRows(*this, positions, kFirstSlotAt, kSlotStep);
}

bool LuckyPanel::SpinsLeft() const {
  const LuckyDrawPanelData* data = Data();
  // At 4 of 5 a spin is left, at 5 of 5 none. Without data the answer is no, which keeps the
  // button off.
  return data && data->currentCount < data->maxCount;
}

void LuckyPanel::UpdateTxtFrequency() {
  const LuckyDrawPanelData* data = Data();
  if (txtFrequency)
    txtFrequency->SetText(data ? fmt::format("{0}/{1}", data->currentCount, data->maxCount)
                               : std::string("0/0"));
}

void LuckyPanel::UpdateBtnState() {
  if (btnWatchAds) btnWatchAds->SetInteractable(SpinsLeft() && !isSpin_ && !advertShowing_);
}

void LuckyPanel::Update() {
  TimeManager* timer = TimeManager::Instance();
  // During the cooldown the counter shows whole seconds, rounded down, so 9.7 reads "9s". The
  // early return matters: UpdateBtnState does not look at the cooldown and could enable the button
  // again.
  if (timer && timer->isCD_LuckyDraw) {
    if (btnWatchAds) btnWatchAds->SetInteractable(false);
    if (txtFrequency)
      txtFrequency->SetText(
          fmt::format("{0}s", static_cast<int>(std::floor(timer->remainingTime_LuckyDraw))));
    return;
  }
  UpdateBtnState();
  UpdateTxtFrequency();
}

void LuckyPanel::OnClick(const std::string& btnName) {
  if (btnName == "btnWatchAds")
    TouchWatchAds();
  else if (btnName == "btnClose")
    TouchClose();
}

void LuckyPanel::TouchWatchAds() {
  // Repeats the button's own conditions, because this method is public and the button's state is
  // only as fresh as its last refresh.
  if (isSpin_ || advertShowing_ || !SpinsLeft()) return;
  TimeManager* timer = TimeManager::Instance();
  if (timer && timer->isCD_LuckyDraw) return;
  // While the spin is being asked for, the request lock holds the screen.
  if (ReqLoading* lock = ReqLoading::instance(); lock && lock->isShow()) return;
  CompleteMethod();
}

void LuckyPanel::CompleteMethod() {
  advertShowing_ = true;
  UpdateBtnState();
  // The callbacks hold a handle rather than the bare pointer, since the advert or the reply can
  // answer after the panel has gone; each tests it before touching the panel.
  engine::Handle<LuckyPanel> self = this;
  MetaLinks::ShowRewardAd(
      [self] {
        MetaLinks::RequestLock(true);
        // From here the lock takes the presses; it also comes off when a lost or unreadable reply's popup
        // closes, which calls back nothing, and the wheel must then take a press again.
        if (self) self->advertShowing_ = false;
        // The lock is freed whatever became of the wheel meanwhile; the rest needs the wheel.
        MetaLinks::SpinWheel(
            [self](const ReqLuckReward& reward) {
              MetaLinks::RequestLock(false);
              if (self) self->OnSpinReply(reward);
            },
            [](const std::string&) { MetaLinks::RequestLock(false); });
      },
      [self](KvAdError) {
        if (self) self->advertShowing_ = false;
        if (GlobalUI* ui = GlobalUI::instance()) ui->ShowNoAD();
      });
}

void LuckyPanel::OnSpinReply(const ReqLuckReward& reward) {
  int index = -1;
  // The match is on item id, not on position. If two slots carry the same id the first is taken,
  // and its kind and count are what the popup shows.
  for (size_t i = 0; i < listSpinDatas_.size(); ++i)
    if (listSpinDatas_[i].itemId == reward.itemId) {
      index = static_cast<int>(i);
      break;
    }
  if (index < 0) {
    // The server granted a prize that no slot shows: say so rather than stop on a wrong one.
    LogManager::LogWarning(fmt::format("[Spin] no slot holds the prize {0}", reward.itemId));
    if (GlobalUI* ui = GlobalUI::instance())
      ui->ShowTips(TipsType::Null, I18N::Instance().GetString(TextKey::kWheelPrizeAdded));
    // Minus one skips the prize popup and the reward log, while the refreshes and the cooldown
    // still run as after a normal spin.
    SpinEnded(-1);
    return;
  }
  WatchAds_Finished(index);
}

void LuckyPanel::WatchAds_Finished(int index) {
  // A slot position past the eighth lies on an earlier sector: stop there, but show the slot won.
  indexResult_ = index % kSectors;
  LogManager::Log_Detail(fmt::format("[Spin] Point to which item Result::{0}", indexResult_));
  // Set before the turn starts: it disables the spin button and makes TouchClose refuse until the
  // tween's completion clears it.
  isSpin_ = true;
  UpdateBtnState();
  // With nothing to turn, the result is shown at once. The flag is cleared first because SpinEnded
  // refreshes the button from it.
  if (!spinObj) {
    isSpin_ = false;
    SpinEnded(index);
    return;
  }
  float& angle = spinObj->transform().localAngle;
  // Brings the resting angle into the range from 0 up to 360, so that turns do not add up over
  // several spins. Slot 2 stops at 90 - 2880 = -2790; fmod leaves -270 and adding 360 gives 90,
  // the same direction. A next stop at slot 3, -2745, is then 2835 degrees away, a little under
  // eight turns.
  angle = std::fmod(angle, 360.0f);
  if (angle < 0.0f) angle += 360.0f;
  engine::Tweens::Rotate(spinObj.get(), StopAngle(indexResult_), kSpinSeconds,
                         engine::RotateMode::FastBeyond360)
      .SetEase(engine::Ease::InOutExpo)
      .OnComplete(Bind([this, index] {
        isSpin_ = false;
        LogManager::Log("[Qj][lucky]转完了准备弹窗");
        SpinEnded(index);
      }));
}

void LuckyPanel::SpinEnded(int prizeIndex) {
  if (prizeIndex >= 0 && prizeIndex < static_cast<int>(listSpinDatas_.size())) {
    const ConfigItemShopData prize = listSpinDatas_[prizeIndex];
    // The callback captures nothing of the panel and reads the draw data when it runs, so it works
    // with the count of that moment even if the wheel has been closed.
    if (GlobalUI* ui = GlobalUI::instance())
      ui->ShowSpinReward(prize.shopItemType, prize.countItem, [] {
        const LuckyDrawPanelData* data = Data();
        if (data) MetaLinks::InterstitialOnEvenUse(data->currentCount);
      });
  }
  EvtSvc::Broadcast(EvtID::ChangeCoin);
  UpdateTxtFrequency();
  UpdateBtnState();
  EvtSvc::Broadcast(EvtID::UI_Menu_RedPointIcon_Spin, false);
  if (TimeManager* timer = TimeManager::Instance()) timer->StartSpinTimer(TimeManager::kSpinCooldown);
  if (prizeIndex >= 0 && prizeIndex < static_cast<int>(listSpinDatas_.size())) {
    const ConfigItemShopData& prize = listSpinDatas_[prizeIndex];
    LogManager::Log_Detail(
        fmt::format("[Spin] Reward::{0}//{1}", KindName(prize.shopItemType), prize.countItem));
  }
}

void LuckyPanel::TouchClose() {
  if (isSpin_) return;
  if (!popup) {
    UIMgr::GetInstance().HidePanel("LuckyPanel");
    return;
  }
  // The panel is hidden from the view's callback, which captures nothing and so does not depend on
  // this object still being there.
  ZyTween::HideView(popup.get(), [] { UIMgr::GetInstance().HidePanel("LuckyPanel"); });
}
