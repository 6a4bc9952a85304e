#pragma once

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/handle.h"

// Every event of the game's bus, with the one argument list each carries (none, or one bool).
enum class EvtID : int {
  None = 0,
  ChangeLanguage = 1,
  UpdateStoreItem = 2,
  GetChestInfo = 3,
  EndPhyTimer = 4,
  StartPhyTimer = 5,
  ADChange = 6,
  UpdateTopNum = 7,
  ChangeCoin = 8,
  UpdateTxtLevel = 9,
  UpdateTxtDeductPhy = 10,
  UpdateTetTopMenuCoinNum = 11,
  UpdateTetTopMenuPhyNum = 12,
  UpdateTetTopMenuDiamondNum = 13,
  GIF_UrlValid = 14,
  StartLogiWarnCountdownn = 15,
  whetStartPhyTime = 16,
  UIUpdate_MenuLevel = 17,
  UI_Evt_RedPoint_Login = 18,
  UI_Evt_RedPoint_Spin = 19,
  UI_Evt_RedPoint_Store = 20,
  UI_Evt_RedPoint_Task = 21,
  UI_Menu_RedPointIcon_Login = 22,
  UI_Menu_RedPointIcon_Spin = 23,
  UI_Menu_RedPointIcon_Store = 24,
  UI_Menu_RedPointIcon_Task = 25,
  UpdateIAPInitData = 26,
  DiamondNum_Changed = 27,
  EndLuckTimer = 28,
  UpdateADs = 29,
  Data_UID_Update = 30,
  Gold_Changed = 31,
  PhyNum_Changed = 32,
  TicketNum_Changed = 33,
  PassLevel_Changed = 34,
  PauseAndUnPauseMusic = 35,
  UI_Evt_RedPoint_Chest = 36,
  IsUse_Change = 37,
  suggestPropNum_Changed = 38,
  UI_Evt_RedPoint_Sign = 39,
  UI_Menu_RedPointIcon_Sign = 40,
};

const char* EvtName(EvtID id);

// A programming error on the bus: a listener or broadcast whose argument list differs from the event's.
class EvtSvcError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The process-wide event bus. Each id carries one fixed argument list; the bus checks it on every
// registration, removal and broadcast. A listener is its owner together with the member function bound,
// so the owner removes exactly what it added. A listener whose owner (an engine object) has been
// destroyed is dropped from the table the next time its event is touched, and an event left without
// listeners loses its entry, as if the owner had removed what it added.
class EvtSvc {
 public:
  template <class Owner, class... Args>
  static void AddListener(EvtID eventType, Owner* owner, void (Owner::*method)(Args...)) {
    Add(eventType, Signature::Of<Args...>(), MakeListener(owner, method));
  }
  template <class Owner, class... Args>
  static void RemoveListener(EvtID eventType, Owner* owner, void (Owner::*method)(Args...)) {
    Remove(eventType, Signature::Of<Args...>(), MakeListener(owner, method));
  }
  template <class... Args>
  static void Broadcast(EvtID eventType, Args... args) {
    auto* chain = LiveChain(eventType);
    if (!chain) return;
    Signature wanted = Signature::Of<Args...>();
    if (chain->front().signature != wanted) throw EvtSvcError(BroadcastError(eventType));
    // Listeners added or removed by a listener take effect from the next broadcast.
    auto snapshot = *chain;
    for (auto& listener : snapshot) {
      if (listener.Dead()) continue;  // destroyed by an earlier listener of this broadcast
      (*static_cast<std::function<void(Args...)>*>(listener.call.get()))(args...);
    }
  }

  // The number of live listeners registered for `eventType` (tests and diagnostics).
  static size_t ListenerCount(EvtID eventType);
  // Forgets every listener, for a test that boots a fresh game.
  static void Reset();

 private:
  struct Signature {
    std::type_index type = typeid(void);
    std::string text;
    template <class... Args>
    static Signature Of() {
      std::string text = "CallBack";
      if constexpr (sizeof...(Args) > 0) {
        std::vector<std::string> names{TypeName<Args>()...};
        text += "<";
        for (size_t i = 0; i < names.size(); ++i) text += (i ? ", " : "") + names[i];
        text += ">";
      }
      return {typeid(void (*)(Args...)), text};
    }
    template <class T>
    static std::string TypeName() {
      if constexpr (std::is_same_v<T, bool>)
        return "bool";
      else if constexpr (std::is_same_v<T, int>)
        return "int";
      else if constexpr (std::is_same_v<T, float>)
        return "float";
      else
        return typeid(T).name();
    }
    bool operator!=(const Signature& o) const { return type != o.type; }
  };
  struct Listener {
    Signature signature;
    const void* owner;
    std::string method;  // the member function's bytes, for identity
    std::shared_ptr<void> call;
    std::weak_ptr<engine::Tracked*> token;
    bool tracked = false;
    bool Dead() const { return tracked && (token.expired() || !*token.lock()); }
  };

  template <class Owner, class... Args>
  static Listener MakeListener(Owner* owner, void (Owner::*method)(Args...)) {
    Listener l;
    l.signature = Signature::Of<Args...>();
    l.owner = owner;
    l.method.assign(reinterpret_cast<const char*>(&method), sizeof(method));
    l.call = std::make_shared<std::function<void(Args...)>>(
        [owner, method](Args... a) { (owner->*method)(a...); });
    if constexpr (std::is_base_of_v<engine::Tracked, Owner>) {
      l.token = static_cast<const engine::Tracked*>(owner)->Token();
      l.tracked = true;
    }
    return l;
  }

  using Chain = std::vector<Listener>;
  static std::map<EvtID, Chain>& m_EventTable();
  // The event's chain without the listeners of destroyed owners; null when none is left, in which case
  // the entry is gone too.
  static Chain* LiveChain(EvtID eventType);
  static void Add(EvtID eventType, const Signature& signature, Listener listener);
  static void Remove(EvtID eventType, const Signature& signature, const Listener& listener);
  static std::string BroadcastError(EvtID eventType);
};
