#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "foundation/shop_types.h"

// The kinds of the tips box; each has its own icon, title and buttons.
enum class TipsType {
  Life = 0,
  Update = 1,
  NetError = 2,
  NoAD = 3,
  FullLife = 4,
  MissDiamond = 5,
  Exit = 6,
  Null = 7
};

// One-call popups: each loads its template, places a new copy on the top layer ("Canvas_Top") and hands
// the arguments to the popup. Popups are not cached and remove themselves when closed. At most one
// no-advert toast is open at a time; any number of the others may stack.
class GlobalUI : public engine::Component {
 public:
  using CallBack = std::function<void()>;

  static GlobalUI* instance() { return instance_.get(); }
  void Awake() override;

  void ShowTips(TipsType tipstype, const std::string& cont, CallBack CB_OK = {}, CallBack CB_Close = {});
  void ShowNetError(const std::string& cont, CallBack CB_OK = {}, CallBack CB_Close = {});
  void ShowGameUpdate(const std::string& cont, CallBack CB_OK = {}, CallBack CB_Close = {});
  void ShowReward(int cont);
  void ShowChestReward(SHOPITEM shopItem, int count, CallBack OK_CB = {});
  void ShowSpinReward(SHOPITEM shopItem, int count, CallBack CB = {}, CallBack OK_Anim_CB = {});
  void ShowNoAD();
  void ShowVictory(int RewardGold, int RewardDiamond, CallBack OK_CB = {}, CallBack OK_Anim_CB = {});
  void ShowFailPopup(CallBack OK_CB = {});

 private:
  static inline engine::Handle<GlobalUI> instance_;
};

// The full-screen input lock with a spinner, raised while a backend request or an advert runs. It is one
// switch, not a counter: the first caller that turns it off removes it.
class ReqLoading : public engine::Component {
 public:
  static ReqLoading* instance() { return instance_.get(); }
  void Configure(engine::Fields& fields) override;
  void Awake() override;

  bool isShow() const;
  void SetIsShow(bool show);

 private:
  static inline engine::Handle<ReqLoading> instance_;
  engine::Handle<engine::Object> LockUI;
  engine::Handle<engine::Object> Image;
  std::shared_ptr<void> t;  // the running spin
};
