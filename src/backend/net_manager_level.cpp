// The level road and what is used on it: entry against stamina, clear rewards, stamina recovery, props
// and skins.
#include <fmt/format.h>

#include "backend/net_manager.h"
#include "backend/reply_values.h"
#include "backend/user_manager.h"
#include "client_kit/kv_extension.h"
#include "engine/log.h"
#include "foundation/evt_svc.h"
#include "foundation/log_manager.h"

using Json = nlohmann::ordered_json;
using KV = KvExtension;

namespace {

using namespace reply_values;

std::string ErrorText(KvReqError error) {
  return KvReqErrorName(error);
}

}  // namespace

// Claims the reward for the level in the player state. The reply moves that state on to the next
// level before the caller hears of the gold and diamonds won.
void NetManager::ReqClearanceReward(int starsNum, const std::function<void(int, int)>& successCall,
                                    const Action& failCB) {
  UserManager& user = User();
  Json keys = Json::object();
  keys["playLevel"] = user.passLevel();
  // The suffix is fixed here: uid 42 gives "42#0". GetRewardByStar builds the same form with the
  // chest's open count after the sign.
  keys["num"] = user.uid() + "#" + "0";
  keys["starsNum"] = starsNum;
  LogManager::Log_Detail(
      fmt::format("[Req][ReqClearanceReward] param- playLevel::{0}  num::{1}  StarsNum::{2}",
                  user.passLevel(), keys["num"].get<std::string>(), starsNum));
  Handlers handlers;
  // The reply is read into locals first and the player is changed afterwards, so a read that
  // throws leaves the player state untouched.
  handlers.apply = [successCall](const KvResponse& response) {
    const Json* data = response.data.get();
    Json assets;
    KV::PromiseDeserializeValue(data, "assetsVO", assets);
    const int aSign = KV::SafeValueOf<int>(data, "aSign");
    const int goldWon = KV::SafeValueOf<int>(data, "goldNum");
    const int diamondsWon = KV::SafeValueOf<int>(data, "diamondNum");
    const int nextLevel = KV::SafeValueOf<int>(data, "nextLevel");
    // This reply names its tickets "ticket"; the other replies that carry assetsVO in this file
    // and the next are read with "ticketNum".
    const Totals totals = Totals::Read(&assets, "ticket");
    UserManager& user = User();
    user.aSign = aSign;
    user.SetPassLevel(nextLevel);
    // Each applied reply adds one, whatever starsNum was sent. GetRewardByStar sets the count back
    // to 0.
    user.userinfo_starsNum += 1;
    totals.Apply(user);
    // Sent after the star count has changed, so that listeners read the new number.
    EvtSvc::Broadcast(EvtID::GetChestInfo);
    // The caller's callback is handed back as an action with its two values, not run inside this
    // handler.
    return CallBack(successCall, goldWon, diamondsWon);
  };
  handlers.fail = failCB;
  handlers.retry = true;
  handlers.pays = true;
  Dispatch({"/plinqo/playLog/getRewardByFood",
            "[Req][ReqClearanceReward] result: code::{0} message::{1} data::{2}"},
           keys, std::move(handlers));
}

void NetManager::GetDoubleReward2(int playLevel, int aSign, const std::function<void(int)>& successCall,
                                  const Action& failCallback) {
  Json keys = Json::object();
  // The level sent is one below the argument: playLevel 8 goes out as 7. The log line below shows
  // the argument, 8.
  keys["playLevel"] = playLevel - 1;
  keys["aSign"] = aSign;
  LogManager::Log(fmt::format("[ GetDoubleReward2] playLevel::{0}  aSign::{1}", playLevel, aSign));
  Handlers handlers;
  handlers.apply = [successCall](const KvResponse& response) {
    const Json* data = response.data.get();
    Json assets;
    KV::PromiseDeserializeValue(data, "assetsVO", assets);
    // Totals and the doubled amount are both read before the totals are applied, so a failing read
    // changes nothing.
    const Totals totals = Totals::Read(&assets, "ticketNum");
    const int doubled = KV::SafeValueOf<int>(data, "doubleReward");
    totals.Apply(User());
    return CallBack(successCall, doubled);
  };
  handlers.fail = failCallback;
  handlers.retry = true;
  handlers.pays = true;
  Dispatch({"/plinqo/playLog/getDoubleReward", "[ GetDoubleReward2] result: code::{0} message::{1} data::{2}",
            Validity::NotTested},
           keys, std::move(handlers));
}

void NetManager::GetphysicalStrength(const Action& succCall, const Action& failCall) {
  Json keys = Json::object();
  keys["playLevel"] = User().passLevel();
  LogManager::Log_Detail(fmt::format("[Req][GetphysicalStrength] param playLevel::{0}", User().passLevel()));
  Handlers handlers;
  // The stamina that the entry leaves is taken in when the reply tells it, so that a settled entry shows
  // it too; the caller's recovery request reads it again.
  handlers.apply = [succCall](const KvResponse& response) {
    Json info;
    // A reply without physicalStrengthInfo still counts as a success: the stamina stays as it was
    // and the caller is called back.
    if (KV::PromiseDeserializeValue(response.data.get(), "physicalStrengthInfo", info)) ApplyStamina(info);
    return CallBack(succCall);
  };
  handlers.fail = failCall;
  handlers.retry = true;
  handlers.pays = true;
  Dispatch({"/plinqo/playLog/entranceByPhysical",
            "[ GetphysicalStrength] result: code::{0} message::{1} data::{2}", Validity::TipsOnly},
           keys, std::move(handlers));
}

void NetManager::NetPhyStrengthRecovery() {
  // Without an active manager no request is sent.
  if (!Active()) return;
  Handlers handlers;
  handlers.apply = [](const KvResponse& response) {
    const Json* data = response.data.get();
    Json info;
    // Unlike the level entry, this request exists only to fetch the stamina, so a reply without it
    // is shown as a server error.
    if (KV::PromiseDeserializeValue(data, "physicalStrengthInfo", info))
      ApplyStamina(info);
    else
      ServerError(response);
    // An empty action, since there is no callback to run after the reply.
    return Action{};
  };
  // Other replies show the tips box only: there is no caller to tell.
  handlers.serverError = [](const KvResponse& response) { ServerError(response); };
  handlers.retry = true;
  Dispatch({"/plinqo/physical/recovery",
            "[ NetPhyStrengthRecovery ] result: code::{0} message::{1} data::{2}", Validity::TipsOnly},
           Json::object(), std::move(handlers));
}

// Shared by the level entry and the recovery request. It replaces the stamina record, sets the
// player's numbers and then tells the timer listeners.
void NetManager::ApplyStamina(const Json& info) {
  // A new record is built instead of changing the old one, so a holder of the earlier pointer
  // keeps consistent values.
  auto record = std::make_shared<InfoFromBackEnd_PhysicalStrength>();
  const int stamina = KV::SafeValueOf<int>(&info, "currentNum");
  record->infiniteTime = KV::SafeValueOf<std::int64_t>(&info, "infiniteTime");
  // The reply's countdown is divided by 1000 and the fraction is dropped: 61500 becomes 61, and
  // 999 becomes 0.
  const int countdown = KV::SafeValueOf<int>(&info, "nextRecoveryCountDown") / 1000;
  record->lessPhysical = KV::SafeValueOf<int>(&info, "lessPhysical");
  UserManager& user = User();
  user.SetPhyNum(stamina);
  user.SetNextRecoveryCountDown(countdown);
  user.infoFromBackEnd_PhysicalStrength = record;
  // The event depends on the countdown now stored in the player: a reply value of 61500 gives 61
  // and StartPhyTimer, while 999 gives 0 and whetStartPhyTime. It goes out last, so listeners find
  // the new stamina and record.
  EvtSvc::Broadcast(user.nextRecoveryCountDown() < 1 ? EvtID::whetStartPhyTime : EvtID::StartPhyTimer);
}

void NetManager::GetPropsNum(const TextCallback& succ, const TextCallback& fail, const StartUpRun* startUp) {
  Handlers handlers;
  handlers.apply = [succ](const KvResponse& response) {
    // ReadProps finishes before ApplyProps starts, so counts that cannot be read do not leave the
    // player half updated.
    ApplyProps(User(), ReadProps(response.data.get()));
    return CallBack(succ, std::nullopt);
  };
  // A refusal by the server passes its message to the caller; the plain failure handler below
  // passes no text. The caller can tell the two apart by that.
  handlers.serverError = [fail](const KvResponse& response) {
    ServerError(response);
    if (fail) fail(response.message);
  };
  handlers.fail = [fail] {
    if (fail) fail(std::nullopt);
  };
  handlers.retry = true;
  handlers.SentBy(startUp);
  Dispatch({"/plinqo/prop/getPropsNum", "[GetPropsNum] result: code::{0} message::{1} data::{2}",
            Validity::Rule4, platform::HttpMethod::Get},
           Json::object(), std::move(handlers));
}

// The routine ends once the request is handed to Dispatch and does not wait for the reply. Code
// that awaits it must use the callbacks to learn the result.
engine::Routine NetManager::ReqUseProps(std::vector<int> propIdlist, TextCallback succ, TextCallback fail) {
  std::string ids;
  // Ids are joined by commas with none in front: 3, 5, 5 becomes "3,5,5". Repeated ids are kept,
  // and an empty list gives an empty string.
  for (size_t i = 0; i < propIdlist.size(); ++i) ids += (i ? "," : "") + std::to_string(propIdlist[i]);
  Json keys = Json::object();
  keys["propIds"] = ids;
  const std::string path = "/plinqo/prop/useProps";
  LogManager::Log_Detail(
      fmt::format("[ReqUseProps2] url::{0}  param::{1} \n", URL() + path, RedactedJson(keys)));
  Handlers handlers;
  handlers.apply = [succ](const KvResponse& response) {
    ApplyProps(User(), ReadProps(response.data.get()));
    return CallBack(succ, std::nullopt);
  };
  handlers.serverError = [fail](const KvResponse& response) {
    // Code 4 is a refusal that can still carry prop counts. They are taken in before the error is
    // shown, so the player sees the server's numbers.
    if (response.code == 4) {
      std::vector<std::pair<int, int>> props;
      try {
        // A throw is caught here so that the error box and the caller's failure callback still
        // follow; `props` is then still empty.
        props = ReadProps(response.data.get());
      } catch (const std::exception& error) {
        engine::Log::Error(std::string("[ReqUseProps2] counts unreadable: ") + error.what());
      }
      ApplyProps(User(), props);
      LogManager::Log(" The data is null!");
      ServerError(response);
      if (fail) fail(std::nullopt);
      return;
    }
    // For other codes the caller is told before the box is shown; for code 4 the box comes first.
    if (fail) fail(std::nullopt);
    NetError(response.message);
  };
  handlers.fail = [fail] {
    if (fail) fail(std::nullopt);
  };
  handlers.retry = true;
  handlers.pays = true;
  Dispatch({path, "[ReqUseProps2] result: code::{0} message::{1} data::{2}", Validity::NotTested}, keys,
           std::move(handlers));
  co_return;
}

void NetManager::GetRoleList(const Action& succCB, const Action& failCB, const StartUpRun* startUp) {
  Handlers handlers;
  handlers.apply = [succCB](const KvResponse& response) {
    std::vector<RoleMap> roles;
    // The list may still be empty after this, hence the check before front(), which is undefined
    // on an empty vector.
    KV::PromiseDeserializeValue(response.data.get(), "plinqoRoleVO", roles);
    // The first skin is always owned.
    if (!roles.empty()) roles.front().isUnlock = true;
    // The whole list is replaced, which also drops unlock marks made locally by UnlockSkin; the
    // reply's own marks count from here.
    User().LevelGameRoleVoRole = std::move(roles);
    return CallBack(succCB);
  };
  handlers.fail = failCB;
  // The give-up action is ignored, so the box is offered the retry alone; UnlockSkin passes both.
  handlers.transport = [](KvReqError error, const Action& again, const Action&) {
    NetError(ErrorText(error), again);
  };
  handlers.SentBy(startUp);
  Dispatch({"/plinqo/prop/roleList",
            "[Req][ GetRoleList] cbData.code::{0}\n cbData.message::{1}\n cbData.data::{2}\n"},
           Json::object(), std::move(handlers));
}

void NetManager::UnlockSkin(int SkinId, const Action& succCB, const Action& failCB) {
  Json keys = Json::object();
  // The number sent as roleId is also the one compared with each role's propId when the reply
  // arrives.
  keys["roleId"] = SkinId;
  Handlers handlers;
  handlers.apply = [SkinId, succCB](const KvResponse& response) {
    Json info;
    KV::PromiseDeserializeValue(response.data.get(), "userInfo", info);
    UserManager& user = User();
    // The new totals are applied before the skin is marked as owned, and both are done before the
    // caller is called back.
    Totals::Read(&info, "ticketNum").Apply(user);
    // The skin list reads the skin as owned, also when nobody waits for the reply to read it again.
    for (RoleMap& role : user.LevelGameRoleVoRole)
      if (role.propId == SkinId) role.isUnlock = true;
    return CallBack(succCB);
  };
  handlers.fail = failCB;
  handlers.transport = [](KvReqError error, const Action& again, const Action& giveUp) {
    NetError(ErrorText(error), again, giveUp);
  };
  handlers.pays = true;
  Dispatch(
      {"/plinqo/prop/unlockRole", "[unlockSkin] cbData.code::{0}\n cbData.message::{1}\n cbData.data::{2}\n"},
      keys, std::move(handlers));
}
