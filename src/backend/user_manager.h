#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "backend/wire_records.h"
#include "engine/component.h"

namespace engine {
class Sprite;
}

// The client's copy of the signed-in player: identity, account status, currencies, stamina, props, the
// chosen skin, the chest countdown and the server records fetched at start-up. The backend client writes
// it from replies and screens read it. The setters of what screens show broadcast their change event on
// every set (the skin only on a change); the stamina and chest setters drive the countdowns. Only the
// skin is kept on the device.
class UserManager : public engine::Component {
 public:
  static constexpr int kDefaultSkin = 10001;
  static constexpr const char* kSkinPreference = "player";

  // Set when the component starts.
  static UserManager* instance() { return instance_.get(); }
  void Start() override;

  // Called by the start-up root once, before this component's own start.
  void Init();
  // Applies the "userInfo" of a purchase verification: currencies and the ad-removal flag.
  void UpdateInfo(const nlohmann::ordered_json* dataDic);

  // Identity and account.
  const std::string& Token() const { return token_; }
  void SetToken(std::string value) { token_ = std::move(value); }
  const std::string& uid() const { return uid_; }
  void SetUid(std::string value);
  const std::string& did() const { return did_; }
  void SetDid(std::string value);
  int status() const { return status_; }
  void SetStatus(int value);
  // `did` when set, else `uid`.
  std::string displayId() const;
  std::string Platform() const { return "2"; }

  std::string userName;
  std::string strAcatar;
  std::shared_ptr<engine::Sprite> spriteAcatar;
  std::string wid;
  RepLoginBodyInfo repLoginBodyInfo;

  // Currencies, stamina, props and progress.
  int goldNum() const { return goldNum_; }
  void SetGoldNum(int value);
  int diamondNum() const { return diamondNum_; }
  void SetDiamondNum(int value);
  int ticket() const { return ticket_; }
  void SetTicket(int value);
  int phyNum() const { return phyNum_; }
  void SetPhyNum(int value);
  // Seconds until the next stamina point; a value of 1 or more (re)starts the stamina countdown.
  int nextRecoveryCountDown() const { return nextRecoveryCountDown_; }
  void SetNextRecoveryCountDown(int value);
  int passLevel() const { return passLevel_; }
  void SetPassLevel(int value);
  int suggestPropNum() const { return suggestPropNum_; }
  void SetSuggestPropNum(int value);
  // Chest cooldown in seconds; a positive value starts the chest countdown, another stops it.
  int RemainTimeChest() const { return remainTime_Chest_; }
  void SetRemainTimeChest(int value);
  int CharacterIdx() const { return CharacterIdx_; }
  void SetCharacterIdx(int value);
  bool isNoAds() const { return isNoAds_; }
  void SetIsNoAds(bool value);

  std::shared_ptr<InfoFromBackEnd_PhysicalStrength> infoFromBackEnd_PhysicalStrength;
  int userinfo_starsNum = 0;
  int appInfo_starsNum = 0;
  int OpenNum = 0;
  int undoPropNum = 0;
  int shufflePropNum = 0;
  int aSign = 0;
  int mode = 0;
  int level = 0;
  int userProp = 0;
  int weapon = 0;
  int reviveNum = 0;
  int propPrice = 0;
  int currentNum = 0;

  // Meta-game state and server records, shared with the screens that show them.
  std::shared_ptr<LuckyDrawPanelData> luckyDrawPanelData;
  std::shared_ptr<AllTask> allTask;
  std::shared_ptr<ActivationInfo> activationInfo;
  std::shared_ptr<StoreInfo> storeInfo;
  std::shared_ptr<SignData> signData;
  // The player's skins, as the role list sent them.
  std::vector<RoleMap> LevelGameRoleVoRole;
  std::vector<RoleMap>& levelGameRoleVO_Role() { return LevelGameRoleVoRole; }
  const std::vector<RoleMap>& levelGameRoleVO_Role() const { return LevelGameRoleVoRole; }
  // Written only by the map list, which nothing calls.
  std::vector<RoleMap> LevelGameRoleVoMap;
  std::vector<RoleMap>& levelGameRoleVO_Map() { return LevelGameRoleVoMap; }
  const std::vector<RoleMap>& levelGameRoleVO_Map() const { return LevelGameRoleVoMap; }
  bool isActivation = false;
  std::string activationGifUrl;
  int webViewType = 0;
  bool YNGif() const { return YNGif_; }
  void SetYNGif(bool value) { YNGif_ = value; }
  bool YNminBtnSpin = false;

  // Written only by endpoints that nothing calls.
  std::string avatar;
  int Prop = 0;
  int itemId1 = 0, rewardNum1 = 0, itemId2 = 0, rewardNum2 = 0, itemId3 = 0, rewardNum3 = 0;

 private:
  static inline engine::Handle<UserManager> instance_;

  std::string token_;
  std::string uid_;
  std::string did_;
  int status_ = 0;
  int goldNum_ = 0;
  int diamondNum_ = 0;
  int ticket_ = 0;
  int phyNum_ = 0;
  int nextRecoveryCountDown_ = 0;
  int passLevel_ = 0;
  int suggestPropNum_ = 0;
  int remainTime_Chest_ = 0;
  int CharacterIdx_ = kDefaultSkin;
  bool isNoAds_ = false;
  bool YNGif_ = false;
};
