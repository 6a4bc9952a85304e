/*
 * Keeps the listeners of the event bus in one table from event id to chain. Adding, removing and
 * counting, like the header's Broadcast, first go through LiveChain, which drops listeners of
 * destroyed owners and erases an emptied entry. A returned chain therefore has a front listener,
 * whose signature stands for the whole chain.
 */
#include "foundation/evt_svc.h"

#include <algorithm>

#include <fmt/format.h>

namespace {

// Indexed by the EvtID value, so the order must follow the enum: entry 4 is EndPhyTimer because
// its id is 4.
constexpr const char* kNames[] = {
    "None",
    "ChangeLanguage",
    "UpdateStoreItem",
    "GetChestInfo",
    "EndPhyTimer",
    "StartPhyTimer",
    "ADChange",
    "UpdateTopNum",
    "ChangeCoin",
    "UpdateTxtLevel",
    "UpdateTxtDeductPhy",
    "UpdateTetTopMenuCoinNum",
    "UpdateTetTopMenuPhyNum",
    "UpdateTetTopMenuDiamondNum",
    "GIF_UrlValid",
    "StartLogiWarnCountdownn",
    "whetStartPhyTime",
    "UIUpdate_MenuLevel",
    "UI_Evt_RedPoint_Login",
    "UI_Evt_RedPoint_Spin",
    "UI_Evt_RedPoint_Store",
    "UI_Evt_RedPoint_Task",
    "UI_Menu_RedPointIcon_Login",
    "UI_Menu_RedPointIcon_Spin",
    "UI_Menu_RedPointIcon_Store",
    "UI_Menu_RedPointIcon_Task",
    "UpdateIAPInitData",
    "DiamondNum_Changed",
    "EndLuckTimer",
    "UpdateADs",
    "Data_UID_Update",
    "Gold_Changed",
    "PhyNum_Changed",
    "TicketNum_Changed",
    "PassLevel_Changed",
    "PauseAndUnPauseMusic",
    "UI_Evt_RedPoint_Chest",
    "IsUse_Change",
    "suggestPropNum_Changed",
    "UI_Evt_RedPoint_Sign",
    "UI_Menu_RedPointIcon_Sign",
};

}  // namespace

const char* EvtName(EvtID id) {
  int i = static_cast<int>(id);
  return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "Unknown";
}

// Built on the first call, so code that runs during static initialisation can already register
// listeners.
std::map<EvtID, EvtSvc::Chain>& EvtSvc::m_EventTable() {
  static std::map<EvtID, Chain> table;
  return table;
}

EvtSvc::Chain* EvtSvc::LiveChain(EvtID eventType) {
  auto it = m_EventTable().find(eventType);
  if (it == m_EventTable().end()) return nullptr;
  std::erase_if(it->second, [](const Listener& l) { return l.Dead(); });
  if (it->second.empty()) {
    m_EventTable().erase(it);
    return nullptr;
  }
  return &it->second;
}

size_t EvtSvc::ListenerCount(EvtID eventType) {
  auto* chain = LiveChain(eventType);
  return chain ? chain->size() : 0;
}

void EvtSvc::Reset() {
  m_EventTable().clear();
}

void EvtSvc::Add(EvtID eventType, const Signature& signature, Listener listener) {
  // The first listener fixes the signature of an id; once the chain has emptied, the next one may
  // bring another.
  auto* live = LiveChain(eventType);
  if (live && live->front().signature != signature)
    throw EvtSvcError(
        fmt::format("尝试为事件{0}添加不同事件的委托,当前事件所对应的委托是{1},要添加的委托类型{2}",
                    EvtName(eventType), live->front().signature.text, signature.text));
  // Looked up afresh, since LiveChain may have erased the entry; operator[] then makes a new one.
  m_EventTable()[eventType].push_back(std::move(listener));
}

void EvtSvc::Remove(EvtID eventType, const Signature& signature, const Listener& listener) {
  // An id without any entry: nothing to remove, and no error (callers remove only what they added).
  if (m_EventTable().find(eventType) == m_EventTable().end()) return;
  auto* chain = LiveChain(eventType);
  if (!chain) return;  // only the listeners of destroyed owners were left
  if (chain->front().signature != signature)
    throw EvtSvcError(
        fmt::format("移除监听错误：尝试为事件{0}移除不同类型的委托，当前委托类型为{1}，要移除的委托类型为{2}",
                    EvtName(eventType), chain->front().signature.text, signature.text));
  // Searches from the back, so when the same method was added twice the newest registration goes
  // first.
  auto match = std::find_if(chain->rbegin(), chain->rend(), [&](const Listener& l) {
    return l.owner == listener.owner && l.method == listener.method;
  });
  // The base of a reverse iterator lies one past its element. In a chain of three with the match
  // at index 2, base() is 3, and stepping on once gives 2, the one to erase.
  if (match != chain->rend()) chain->erase(std::next(match).base());
  if (chain->empty()) m_EventTable().erase(eventType);
}

std::string EvtSvc::BroadcastError(EvtID eventType) {
  return fmt::format("广播事件错误：事件{0}对应的委托具有不同类型", EvtName(eventType));
}
