// Endpoint operations that no screen calls: reads of the older game-data module, the timed box, user
// updates by goods, the play-log reports through the direct helpers, the painted wheel and the map list.
#include <array>
#include <cstdint>

#include <fmt/format.h>

#include "backend/net_manager.h"
#include "backend/reply_values.h"
#include "backend/safety_manager.h"
#include "backend/user_manager.h"
#include "client_kit/kv_extension.h"
#include "engine/log.h"
#include "foundation/log_manager.h"

using Json = nlohmann::ordered_json;
using KV = KvExtension;
using reply_values::Totals;

void NetManager::UpdGameData(const Action&, const Action&) {
  // The address is all there is: the request was never sent.
  [[maybe_unused]] const std::string url = URL() + "/hovrek/data/updGameData";
}

void NetManager::GetGameData(const Action& /*succCB*/, const Action& failCB) {
  LogManager::Log("[Req][GetGameData] 1");
  Handlers handlers;
  handlers.apply = [](const KvResponse&) {
    LogManager::Log("[Req][GetGameData] 3");
    LogManager::Log("[Req][GetGameData] 4");
    return Action{};
  };
  handlers.serverError = [failCB](const KvResponse& response) {
    LogManager::Log("[Req][GetGameData] 3");
    ServerError(response);
    if (failCB) failCB();
  };
  handlers.retry = true;
  Dispatch({"/hovrek/data/getGameData", "[Req][GetGameData] 2", Validity::TipsOnly}, Json::object(),
           std::move(handlers));
}

void NetManager::HovrekStats(const Action& /*succCB*/, const Action& failCB) {
  Handlers handlers;
  handlers.fail = failCB;
  handlers.retry = true;
  Dispatch({"/hovrek/data/hovrekStats", "[Req][HovrekStats] response.code::{0}\n message::{1}\n data::{2}",
            Validity::TipsOnly},
           Json::object(), std::move(handlers));
}

void NetManager::GetBoxReward(const std::function<void(int)>& successCall, const Action& failCall) {
  UserManager& user = User();
  Json keys = Json::object();
  keys["num"] = user.uid() + "#" + std::to_string(user.OpenNum);
  Handlers handlers;
  handlers.apply = [successCall](const KvResponse& response) {
    const Json* data = response.data.get();
    std::optional<Totals> totals;
    if (const Json* assets = KV::Find(data, "assetsVO"); assets && assets->is_object())
      totals = Totals::Read(assets, "ticketNum");
    const Json* openNum = KV::Find(data, "openNum");
    std::optional<int> opened;
    if (openNum && !openNum->is_null()) opened = KV::Convert<int>(*openNum);
    std::optional<int> remain;
    if (const Json* time = KV::Find(data, "remainTime"); time && !time->is_null())
      remain = static_cast<int>(KV::Convert<std::int64_t>(*time) / 1000);
    const int reward = KV::SafeValueOf<int>(data, "reward");
    UserManager& user = User();
    if (totals) totals->Apply(user);
    if (opened) user.OpenNum = *opened;
    if (remain) user.SetRemainTimeChest(*remain);
    return CallBack(successCall, reward);
  };
  handlers.fail = failCall;
  handlers.retry = true;
  handlers.pays = true;
  Dispatch({"/plinqo/box/getReward", "[GetBoxReward] result::response.code::{0} message::{1} data::{2} ",
            Validity::TipsOnly},
           keys, std::move(handlers));
}

void NetManager::GetWeb(std::function<void(std::string)> successCall) {
  // Nothing is sent; a reply would have handed "webUrl" to the callback.
  webCallback_ = std::move(successCall);
}

void NetManager::UpdUserProp(int goodsId, const ReplyText& succCB, const ReplyText& failCB) {
  UpdUser("[UpdUserProp]", goodsId, succCB, failCB);
}

void NetManager::UpdUserWeapon(int goodsId, const ReplyText& succCB, const ReplyText& failCB) {
  UpdUser("[ UpdUserWeapon]", goodsId, succCB, failCB);
}

void NetManager::UpdUser(const char* tag, int goodsId, const ReplyText& /*succCB*/, const ReplyText& failCB) {
  Json keys = Json::object();
  keys["goodsId"] = goodsId;
  Handlers handlers;
  handlers.apply = [](const KvResponse& response) {
    std::optional<Json> info;
    KV::SafeDeserializeValue(response.data.get(), "userInfo", info);
    if (!info) return Action{};
    const Json* in = &*info;
    const std::string uid = KV::SafeValueOf<std::string>(in, "uid");
    const int status = KV::SafeValueOf<int>(in, "status");
    const Totals gold{Totals::Read(in, "ticketNum").gold, std::nullopt, std::nullopt};
    const int passLevel = KV::SafeValueOf<int>(in, "passLevel");
    const std::string did = KV::SafeValueOf<std::string>(in, "did");
    const std::string token = KV::SafeValueOf<std::string>(in, "token");
    const std::string userName = KV::SafeValueOf<std::string>(in, "userName");
    const std::string avatar = KV::SafeValueOf<std::string>(in, "avatar");
    const bool isActivation = KV::SafeValueOf<bool>(in, "isActivation");
    const std::string wid = KV::SafeValueOf<std::string>(in, "wid");
    const int prop = KV::SafeValueOf<int>(in, "prop");
    const int weapon = KV::SafeValueOf<int>(in, "weapon");
    UserManager& user = User();
    user.SetUid(uid);
    user.SetStatus(status);
    gold.Apply(user);
    user.SetPassLevel(passLevel);
    user.SetDid(did);
    user.SetToken(token);
    user.userName = userName;
    user.avatar = avatar;
    user.isActivation = isActivation;
    user.wid = wid;
    user.Prop = prop;
    user.weapon = weapon;
    return Action{};
  };
  handlers.serverError = [failCB](const KvResponse& response) {
    ServerError(response);
    if (!response.isValid() && failCB) failCB(response.message);
  };
  handlers.transport = [](KvReqError error, const Action& again, const Action&) {
    NetError(KvReqErrorName(error), again);
  };
  Dispatch({"/plinqo/user/updUserWeapon",
            std::string(tag) + " cbData.code::{0}\n cbData.message::{1}\n cbData.data::{2}\n"},
           keys, std::move(handlers));
}

void NetManager::StartGame(const std::string& uid, const std::string& param, ReplyText successCallball,
                           ReplyText failCallball, Action reconnectionCallback) {
  PostPlayLog("/plinqo/playLog/entrance", uid, param, std::move(successCallball), std::move(failCallball),
              std::move(reconnectionCallback));
}

void NetManager::FinishGame(const std::string& uid, const std::string& param, ReplyText successCallball,
                            ReplyText failCallball, Action reconnectionCallback) {
  PostPlayLog("/plinqo/playLog/getReward", uid, param, std::move(successCallball), std::move(failCallball),
              std::move(reconnectionCallback));
}

void NetManager::PostPlayLog(const char* path, const std::string& uid, const std::string& param,
                             ReplyText successCallball, ReplyText failCallball, Action reconnectionCallback) {
  const std::string url = URL() + path;
  std::optional<ReqUserInfo> sealed;
  try {
    sealed = SafetyManager::GetSafetyInfo(param, uid);
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("[PlayLog] the request cannot be sealed: ") + error.what());
  }
  LogManager::Log_Detail("url:" + url + ",param:" + param);
  if (!sealed) {
    // Nothing to send (an empty report, or no usable key): the caller hears of it at once.
    if (failCallball) failCallball(std::string());
    return;
  }
  StartRoutine(HttpPost(url, std::move(*sealed), std::move(successCallball), std::move(failCallball),
                        std::move(reconnectionCallback)));
}

void NetManager::ReviveByDiamond(ReplyText successCallball, ReplyText failCallball,
                                 Action reconnectionCallback) {
  StartRoutine(HttpGet(URL() + "/plinqo/playLog/revive", std::nullopt, std::move(successCallball),
                       std::move(failCallball), std::move(reconnectionCallback)));
}

void NetManager::ReqKeyRewardByPaint(int frequency, int type, const Action& succCB, const Action& failCB) {
  Json keys = Json::object();
  keys["frequency"] = frequency;
  keys["tableType"] = 3;
  keys["type"] = type;
  Handlers handlers;
  handlers.apply = [succCB](const KvResponse& response) {
    const Json* data = response.data.get();
    std::optional<Json> items;
    KV::SafeDeserializeValue(data, "itemList", items);
    std::optional<std::array<int, 6>> won;
    if (items) {
      const Json* list = &*items;
      won =
          std::array<int, 6>{KV::SafeValueOf<int>(list, "itemId1"), KV::SafeValueOf<int>(list, "rewardNum1"),
                             KV::SafeValueOf<int>(list, "itemId2"), KV::SafeValueOf<int>(list, "rewardNum2"),
                             KV::SafeValueOf<int>(list, "itemId3"), KV::SafeValueOf<int>(list, "rewardNum3")};
    }
    const int todayNum = KV::SafeValueOf<int>(data, "todayNum");
    Json assets;
    KV::PromiseDeserializeValue(data, "assetsVO", assets);
    const Totals totals = Totals::Read(&assets, "ticket");
    UserManager& user = User();
    if (won) {
      user.itemId1 = (*won)[0];
      user.rewardNum1 = (*won)[1];
      user.itemId2 = (*won)[2];
      user.rewardNum2 = (*won)[3];
      user.itemId3 = (*won)[4];
      user.rewardNum3 = (*won)[5];
    }
    user.currentNum = todayNum;
    totals.Apply(user);
    return CallBack(succCB);
  };
  handlers.fail = failCB;
  handlers.transport = [](KvReqError error, const Action& again, const Action& giveUp) {
    NetError(KvReqErrorName(error), again, giveUp);
  };
  handlers.pays = true;
  Dispatch({"/plinqo/bigTurntable/rewardByPaint",
            "[ReqKeyRewardByPaint] cbData.code::{0}\n cbData.message::{1}\n cbData.data::{2}\n"},
           keys, std::move(handlers));
}

void NetManager::GetMapList(const Action& /*succCB*/, const Action& failCB) {
  Handlers handlers;
  handlers.apply = [](const KvResponse& response) {
    std::optional<std::vector<RoleMap>> maps;
    KV::SafeDeserializeValue(response.data.get(), "levelGameRoleVO", maps);
    User().LevelGameRoleVoMap = maps ? std::move(*maps) : std::vector<RoleMap>();
    return Action{};
  };
  handlers.fail = failCB;
  handlers.transport = [](KvReqError error, const Action& again, const Action&) {
    NetError(KvReqErrorName(error), again);
  };
  Dispatch(
      {"/plinqo/prop/weaponList", "[GetMapList] cbData.code::{0}\n cbData.message::{1}\n cbData.data::{2}\n"},
      Json::object(), std::move(handlers));
}
