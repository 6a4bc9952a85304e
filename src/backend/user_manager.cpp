/*
 * Holds the player's values and tells the rest of the game about changes: a setter stores the
 * value first and then broadcasts, so a listener that reads back gets the new one. Init puts the
 * start-up state in place and loads the saved skin. The stamina and chest setters pass their
 * seconds on to TimeManager, which does the counting, so the copies here keep the last value set
 * and do not tick down. UpdateInfo applies several values of one reply through the same setters.
 */
#include "backend/user_manager.h"

#include <fmt/format.h>

#include "backend/time_manager.h"
#include "client_kit/kv_extension.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "foundation/evt_svc.h"
#include "foundation/log_manager.h"
#include "foundation/prefs.h"

QB_COMPONENT(UserManager);

void UserManager::Start() {
  instance_ = this;
  engine::Eng().scenes().DontDestroyOnLoad(&node());
}

// Drops the records of the wheel, stamina, tasks and activation, and sets the uid to the
// placeholder "0". SetUid and SetIsNoAds broadcast from here, so listeners already registered hear
// the reset.
void UserManager::Init() {
  luckyDrawPanelData.reset();
  infoFromBackEnd_PhysicalStrength.reset();
  allTask.reset();
  activationInfo.reset();
  SetUid("0");
  webViewType = 1;
  activationGifUrl = "0";
  SetIsNoAds(false);
  YNminBtnSpin = true;
  const bool stored = Prefs::HasKey(kSkinPreference);
  // Assigned directly, not through SetCharacterIdx, so loading the skin neither writes the
  // preference back nor broadcasts a change.
  CharacterIdx_ = Prefs::GetInt(kSkinPreference, kDefaultSkin);
  LogManager::Log_Detail(fmt::format("[Skin] preference \"player\" exists::{}", stored));
  LogManager::Log_Detail(fmt::format("[Skin] Skin id::{}", CharacterIdx_));
}

void UserManager::SetUid(std::string value) {
  uid_ = std::move(value);
  EvtSvc::Broadcast(EvtID::Data_UID_Update);
}

// Shares the uid's event because displayId depends on both: setting a did replaces the uid on
// screen, and clearing it brings the uid back.
void UserManager::SetDid(std::string value) {
  did_ = std::move(value);
  EvtSvc::Broadcast(EvtID::Data_UID_Update);
}

void UserManager::SetStatus(int value) {
  status_ = value;
  // The event carries true only for status 0, so the login red point is on for that status and off
  // for the others.
  EvtSvc::Broadcast(EvtID::UI_Evt_RedPoint_Login, value == 0);
}

// Writes a log line on each call that finds a did; the Chinese text says that did now has a value.
std::string UserManager::displayId() const {
  if (did_.empty()) return uid_;
  engine::Log::Always("有值了did::" + did_);
  return did_;
}

void UserManager::SetGoldNum(int value) {
  goldNum_ = value;
  EvtSvc::Broadcast(EvtID::Gold_Changed);
}

void UserManager::SetDiamondNum(int value) {
  diamondNum_ = value;
  EvtSvc::Broadcast(EvtID::DiamondNum_Changed);
}

void UserManager::SetTicket(int value) {
  ticket_ = value;
  EvtSvc::Broadcast(EvtID::TicketNum_Changed);
}

void UserManager::SetPhyNum(int value) {
  phyNum_ = value;
  EvtSvc::Broadcast(EvtID::PhyNum_Changed);
}

void UserManager::SetPassLevel(int value) {
  passLevel_ = value;
  EvtSvc::Broadcast(EvtID::PassLevel_Changed);
}

void UserManager::SetSuggestPropNum(int value) {
  suggestPropNum_ = value;
  EvtSvc::Broadcast(EvtID::suggestPropNum_Changed);
}

void UserManager::SetIsNoAds(bool value) {
  isNoAds_ = value;
  EvtSvc::Broadcast(EvtID::UpdateADs);
}

// The value is stored even when there is no TimeManager. A value of 1 or more replaces a running
// countdown, for example 30 restarts it at 30 seconds.
void UserManager::SetNextRecoveryCountDown(int value) {
  nextRecoveryCountDown_ = value;
  auto* timer = TimeManager::Instance();
  if (!timer) return;
  // A countdown already running keeps its task: its next tick stops it and asks for recovery.
  if (value >= 1)
    timer->StartPhyCDTimer(value);
  else
    timer->SetCdPhyStrQuietly(0);
}

void UserManager::SetRemainTimeChest(int value) {
  // Must come before the timer calls: Judge_StopChestCDTimer reads this field through the
  // instance, and an old positive value would make it leave the countdown running.
  remainTime_Chest_ = value;
  auto* timer = TimeManager::Instance();
  if (value >= 1) {
    if (timer) timer->StartChestCDTimer(value);
    LogManager::Log_Detail(fmt::format(" [Chest] Broad Event CD Time >0 ,[remainTime_Chest::{0}]", value));
  } else {
    if (timer) timer->Judge_StopChestCDTimer();
    LogManager::Log_Detail("[Chest] Event CD Time <=0 , ");
  }
}

// Setting the current skin again returns early, which saves a preference write and a needless
// IsUse_Change.
void UserManager::SetCharacterIdx(int value) {
  if (value == CharacterIdx_) return;
  CharacterIdx_ = value;
  Prefs::SetInt(kSkinPreference, value);
  LogManager::Log_Detail(fmt::format("[Skin] Skin id Change::{0}", value));
  EvtSvc::Broadcast(EvtID::IsUse_Change);
}

// A null `dataDic` returns without any broadcast. Fields that are absent or null keep the player's
// current value, while an explicit 0 is applied.
void UserManager::UpdateInfo(const nlohmann::ordered_json* dataDic) {
  if (!dataDic) return;
  // Read everything first, so that a value that cannot be read changes nothing.
  auto text = [&](const char* key) { return KvExtension::SafeValueOf<std::string>(dataDic, key); };
  // Separates a field that was sent from one that was not, since the 0 used below for a missing
  // number would otherwise wipe a currency.
  auto given = [&](const char* key) {
    const auto* value = KvExtension::Find(dataDic, key);
    return value && !value->is_null();
  };
  const bool hasGold = given("goldNum");
  const bool hasDiamond = given("diamondNum");
  const bool hasTicket = given("ticketNum");
  const bool hasNoAd = given("isNoAd");
  // ParseDecimal takes whole numbers only, so a text such as "12.5" throws KvConversionError here,
  // before the first setter runs.
  const int gold = hasGold ? static_cast<int>(ParseDecimal(text("goldNum"))) : 0;
  const int diamond = hasDiamond ? static_cast<int>(ParseDecimal(text("diamondNum"))) : 0;
  const int tickets = hasTicket ? static_cast<int>(ParseDecimal(text("ticketNum"))) : 0;
  // ParseFlag knows only true and false, in either letter case; a text such as "1" throws.
  const bool noAd = hasNoAd && ParseFlag(text("isNoAd"));
  if (hasGold) SetGoldNum(gold);
  if (hasDiamond) SetDiamondNum(diamond);
  if (hasTicket) SetTicket(tickets);
  if (hasNoAd) SetIsNoAds(noAd);
  // Logged after the setters, so each line shows the parsed value beside the stored one. The
  // Chinese text reads "data returned by the non-consumable purchase".
  if (hasGold)
    LogManager::Log_Detail(
        fmt::format("购买非消耗返回的数据 goldNum.ToString()::{0} userManager.goldNum::{1}", gold, goldNum_));
  if (hasDiamond)
    LogManager::Log_Detail(fmt::format(
        "购买非消耗返回的数据 diamondNum.ToString()::{0} userManager.diamondNum::{1}", diamond, diamondNum_));
  if (hasTicket)
    LogManager::Log_Detail(
        fmt::format("购买非消耗返回的数据 ticket.ToString()::{0} userManager.ticket::{1}", tickets, ticket_));
  if (hasNoAd)
    LogManager::Log_Detail(
        fmt::format("购买非消耗返回的数据 isNoAd.ToString()::{0} userManager.isNoAd::{1}", noAd, isNoAds_));
  // Both top-menu events go out even when the reply held neither currency.
  EvtSvc::Broadcast(EvtID::UpdateTetTopMenuCoinNum);
  EvtSvc::Broadcast(EvtID::UpdateTetTopMenuDiamondNum);
}
