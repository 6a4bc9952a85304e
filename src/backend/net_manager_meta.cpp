// The meta-game endpoints: lucky wheel, tasks, daily sign-in, star chest, web gift and activation.
#include <fmt/format.h>

#include "backend/net_manager.h"
#include "backend/reply_values.h"
#include "backend/user_manager.h"
#include "client_kit/kv_extension.h"
#include "client_kit/kv_networking.h"
#include "engine/log.h"
#include "foundation/evt_svc.h"
#include "foundation/json_manager.h"
#include "foundation/log_manager.h"
#include "foundation/text_keys.h"
#include "platform/services.h"

using Json = nlohmann::ordered_json;
using KV = KvExtension;

using namespace reply_values;

namespace {

// The first prop entry of `data` as (id, count); nothing when there is none.
std::optional<std::pair<int, int>> FirstProp(const Json* data) {
  // The whole list is read even though one entry is used; the pair is returned as a copy because
  // the list is local.
  auto props = ReadProps(data);
  if (props.empty()) return std::nullopt;
  return props.front();
}

}  // namespace

// ---- Lucky wheel ----

void NetManager::GetLuckyDrawInfo(const std::function<void(std::shared_ptr<LuckyDrawPanelData>)>& successCall,
                                  const StartUpRun* startUp) {
  Handlers handlers;
  // A handle instead of a bare pointer: the manager may be gone by the time the action returned
  // below runs, and the handle can be tested then.
  auto self = Self();
  handlers.apply = [self, successCall](const KvResponse& response) {
    const Json* data = response.data.get();
    auto panel = std::make_shared<LuckyDrawPanelData>();
    panel->maxCount = KV::PromiseValueOf<int>(data, "maxCount");
    panel->currentCount = KV::PromiseValueOf<int>(data, "num");
    std::vector<Json> items;
    KV::PromiseDeserializeValue(data, "items", items);
    for (const Json& entry : items) {
      // An entry may be an object or a string that holds one. With exceptions turned off, bad text
      // parses to a discarded value, which is not an object and so falls into the branch below.
      Json item = entry.is_string() ? Json::parse(entry.get<std::string>(), nullptr, false) : entry;
      // Each unreadable slot says so, and still takes its place on the wheel.
      if (!item.is_object() || item.empty()) {
        ServerError(response);
        // An empty object stands in for the bad entry, so later slots keep their index.
        // LoadWheelIcons finds its slots by that index.
        item = Json::object();
      }
      LuckyDrawItem slot;
      slot.itemId = KV::SafeValueOf<int>(&item, "itemId");
      slot.type = KV::SafeValueOf<int>(&item, "type");
      slot.GoldNumber = KV::SafeValueOf<int>(&item, "number");
      slot.spriteAddress = KV::SafeValueOf<std::string>(&item, "icon");
      panel->luckyDrawItems.push_back(std::move(slot));
    }
    // Must be set before the returned action runs, because LoadWheelIcons takes its list from the
    // player state and not from its argument. Until then the slots have no sprites.
    User().luckyDrawPanelData = panel;
    // The icons are loaded first; the call back comes when they are in.
    return [self, panel, successCall] {
      // With the manager gone there is nobody to run the loading routine, so the caller gets the
      // panel at once, without icons.
      if (auto* manager = self.get())
        manager->StartRoutine(LoadWheelIcons(self, panel, successCall));
      else if (successCall)
        successCall(panel);
    };
  };
  handlers.retry = true;
  handlers.SentBy(startUp);
  Dispatch({"/plinqo/bigTurntable/items", "[GetLuckyDrawInfo]::response.code::{0} message::{1} data::{2} "},
           Json::object(), std::move(handlers));
}

// Fills the slots one after another, from the stored file when it can be read and by download
// otherwise. Each step waits for the one before, and the caller is called back once, after the
// last slot.
engine::Routine NetManager::LoadWheelIcons(
    engine::Handle<NetManager> self, std::shared_ptr<LuckyDrawPanelData> panel,
    std::function<void(std::shared_ptr<LuckyDrawPanelData>)> successCall) {
  const std::string folder = Platform().files->persistentDataPath() + kIconFolder;
  LogManager::Log_Detail(" [Local Image postion] " + folder);
  // The folder has to exist before the first download tries to store a file in it.
  if (!Platform().files->Exists(folder)) Platform().files->CreateDirectory(folder);
  // The list is looked up anew at each step: a later wheel reply replaces it under this loop.
  for (size_t i = 0;; ++i) {
    // This local reference keeps the list alive through the waits below, even when a later reply
    // puts another list in its place. A missing list or an index past its end stops the loop.
    auto current = User().luckyDrawPanelData;
    if (!current || i >= current->luckyDrawItems.size()) break;
    const LuckyDrawItem slot = current->luckyDrawItems[i];
    // The name comes from the item id, so id 12 is stored as "12.jpg" whatever the address says.
    // Two slots with the same id share the file: the second finds what the first one stored.
    const std::string file = folder + std::to_string(slot.itemId) + ".jpg";
    if (Platform().files->Exists(file)) {
      // The outer pointer is a box that the loading routine fills; the inner one is the sprite and
      // stays null when the file could not be used.
      auto loaded = std::make_shared<std::shared_ptr<engine::Sprite>>();
      auto load = LoadImageAsync(file, loaded);
      co_await load;
      if (*loaded) {
        current->luckyDrawItems[i].sprite = *loaded;
        continue;
      }
      // The stored file was no picture and is gone now: fetch it again.
    }
    // Cleared first, because a failed download ends without calling `store`. The slot then has no
    // sprite rather than an old one.
    current->luckyDrawItems[i].sprite.reset();
    // The callback holds the list weakly and checks the index again, so it neither keeps a
    // replaced list alive nor writes past its end.
    std::weak_ptr<LuckyDrawPanelData> target = current;
    SpriteCallback store = [target, i](std::shared_ptr<engine::Sprite> sprite) {
      if (auto list = target.lock(); list && i < list->luckyDrawItems.size())
        list->luckyDrawItems[i].sprite = std::move(sprite);
    };
    // A named routine: GCC 12 mishandles temporaries inside co_await expressions.
    auto download = DownloadImageCoroutine(slot.spriteAddress, file, std::move(store));
    // A failed download also ends normally here, so one bad icon does not keep the later ones from
    // loading.
    co_await download;
  }
  (void)self;
  // The caller gets the panel of the reply that started this routine, which is a different object
  // from the one in the player state if a later reply has replaced it.
  if (successCall) successCall(panel);
}

void NetManager::GetLuckyDrawReward(std::function<void(ReqLuckReward)> successCall,
                                    std::function<void(std::string)> failCall) {
  UserManager& user = User();
  // The panel holds the draw count that the request must send. Without it only the tip is shown:
  // nothing is sent and neither callback runs.
  if (!user.luckyDrawPanelData) {
    Tips(TipsType::NetError, Text(TextKey::kSomethingWentWrong));
    return;
  }
  Json keys = Json::object();
  // The count comes from "num" in the wheel info and is replaced by "todayNum" after each applied
  // draw, so a draw made after that sends the updated number.
  keys["frequency"] = user.luckyDrawPanelData->currentCount;
  Handlers handlers;
  auto self = Self();
  handlers.apply = [self, successCall = std::move(successCall)](const KvResponse& response) {
    const Json* data = response.data.get();
    UserManager& user = User();
    ReqLuckReward result;
    result.itemId = KV::SafeValueOf<int>(data, "itemId");
    const int todayNum = KV::SafeValueOf<int>(data, "todayNum");
    KV::PromiseGetValue(data, "rewardNum", result.rewardNum);
    Json assets;
    const bool hasAssets = KV::PromiseDeserializeValue(data, "assetsVO", assets);
    // Without assetsVO a default Totals is used instead of reading totals out of an empty value.
    const Totals totals = hasAssets ? Totals::Read(&assets, "ticketNum") : Totals{};
    Json info;
    const bool hasStamina = KV::PromiseDeserializeValue(data, "physicalStrengthInfo", info);
    const int stamina = hasStamina ? KV::SafeValueOf<int>(&info, "currentNum") : 0;
    // Same conversion as in ApplyStamina: 61500 in the reply becomes 61, and a value under 1000
    // becomes 0.
    const int countdown = hasStamina ? KV::SafeValueOf<int>(&info, "nextRecoveryCountDown") / 1000 : 0;
    const auto prop = FirstProp(data);

    // The player is changed only from here on, after the last read, so a reply that throws halfway
    // leaves everything as it was. The panel is tested again because the state may have changed
    // since the request was sent.
    if (user.luckyDrawPanelData) user.luckyDrawPanelData->currentCount = todayNum;
    totals.Apply(user);
    if (hasStamina) {
      // The record in the result is created with its default values; the stamina and countdown
      // themselves go into the player state.
      result.infoFromBackEnd_PhysicalStrength = std::make_shared<InfoFromBackEnd_PhysicalStrength>();
      user.SetPhyNum(stamina);
      user.SetNextRecoveryCountDown(countdown);
      // Asks the backend for the full stamina state. This reply is read only for the amount and
      // countdown, while ApplyStamina, run by that request, also takes infiniteTime and
      // lessPhysical and starts the timer event.
      NetPhyStrengthRecovery();
    }
    // Sent once totals and stamina are in place, and ahead of the prop count, which is applied
    // below.
    EvtSvc::Broadcast(EvtID::UpdateTopNum);
    if (prop) {
      result.propidNum = *prop;
      ApplyProp(user, prop->first, prop->second);
    }
    // Keeps the activation record's draw count in step locally, without asking for the record
    // again. Nothing is counted when no record has been loaded.
    if (user.activationInfo) user.activationInfo->currentBigTurntable += 1;
    (void)self;
    return CallBack(successCall, result);
  };
  // Takes a copy of `failCall`, and has to stay above the `fail` handler, which moves the original
  // away. In the other order this copy would come from a moved-from function.
  handlers.serverError = [failCall](const KvResponse& response) {
    ServerError(response);
    if (failCall) failCall(response.message);
  };
  // Failures without a server message reach the caller as an empty string.
  handlers.fail = [failCall = std::move(failCall)] {
    if (failCall) failCall(std::string());
  };
  handlers.transport = [](KvReqError, const Action& again, const Action& giveUp) {
    NetError(Text(TextKey::kSomethingWentWrong), again, giveUp);
  };
  handlers.pays = true;
  Dispatch({"/plinqo/bigTurntable/reward", "[ GetLuckyDrawReward ] response.code message data:: {0} {1}  {2}",
            Validity::TipsOnly},
           keys, std::move(handlers));
}

// ---- Tasks ----

void NetManager::GetTaskInfo(const std::function<void(std::shared_ptr<AllTask>)>& successCall,
                             const StartUpRun* startUp) {
  Handlers handlers;
  handlers.apply = [successCall](const KvResponse& response) {
    const Json* data = response.data.get();
    // Both lists are read into locals before the new AllTask is built and stored, so a throw here
    // keeps the tasks the player already had.
    std::vector<TaskItemData> achievements, daily;
    KV::PromiseDeserializeValue(data, "achievementTasks", achievements);
    KV::PromiseDeserializeValue(data, "dayTasks", daily);
    auto tasks = std::make_shared<AllTask>();
    // Filed under taskId, the key by which GetTaskReward2 later removes a claimed task.
    for (auto& task : achievements) tasks->achiTasks.TryAdd(task.taskId, task);
    for (auto& task : daily) tasks->dayTasks.TryAdd(task.taskId, task);
    User().allTask = tasks;
    return CallBack(successCall, tasks);
  };
  handlers.retry = true;
  handlers.SentBy(startUp);
  Dispatch({"/plinqo/task/taskList", " [GetTaskInfo]  result: code::{0} message::{1} data::{2}"},
           Json::object(), std::move(handlers));
}

void NetManager::GetTaskReward2(TaskItemData taskItem, Action successCall, Action failCall) {
  Json keys = Json::object();
  // Read before `taskItem` is moved into the apply handler below.
  keys["aTaskId"] = taskItem.taskId;
  keys["currentNum"] = 0;
  LogManager::Log("[GetTaskReward2] dic::" + RedactedJson(keys));
  Handlers handlers;
  // The handler owns the task, because it needs the id and type when the reply comes, long after
  // this call has returned.
  handlers.apply = [taskItem = std::move(taskItem),
                    successCall = std::move(successCall)](const KvResponse& response) {
    Json assets;
    KV::PromiseDeserializeValue(response.data.get(), "assetsVO", assets);
    const Totals totals = Totals::Read(&assets, "ticketNum");
    UserManager& user = User();
    totals.Apply(user);
    if (user.allTask) {
      // Type 1 is removed from the daily tasks and every other type from the achievements. The
      // claimed task leaves the local list this way without a new GetTaskInfo request.
      if (taskItem.taskType == 1)
        user.allTask->dayTasks.Remove(taskItem.taskId);
      else
        user.allTask->achiTasks.Remove(taskItem.taskId);
    }
    return CallBack(successCall);
  };
  // Copied here and moved into the transport handler on the next statement; the order matters for
  // the same reason as in GetLuckyDrawReward.
  handlers.fail = failCall;
  handlers.transport = [failCall = std::move(failCall)](KvReqError, const Action& again,
                                                        const Action& giveUp) {
    // The retry action is wrapped so that it resends first and then calls the row's failure
    // callback. Giving up is passed on unchanged.
    NetError(
        Text(TextKey::kNetErrorRetry),
        [again, failCall] {
          again();
          // The row's failure only releases the request lock, which the resent claim raises again.
          if (failCall) failCall();
        },
        giveUp);
  };
  handlers.pays = true;
  Dispatch({"/plinqo/task/taskReward", "[ GetTaskReward2 ] result: code::{0} message::{1} data::{2}",
            Validity::TipsOnly},
           keys, std::move(handlers));
}

// ---- Daily sign-in ----

void NetManager::GetSignInInfo(const Action& successCB, Action failCB) {
  Handlers handlers;
  handlers.apply = [successCB](const KvResponse& response) {
    const Json* data = response.data.get();
    auto sign = std::make_shared<SignData>();
    sign->signStatus = TextFlag(data, "signStatus");
    sign->signInInfo = TextInt(data, "signInInfo");
    // The days are taken as text and parsed as a list of their own. If that gives no list, the
    // record keeps its default days and is still stored, and the caller still gets a success.
    auto days = JsonManager::JsonToList<SignInConfigVOS>(TextOf(data, "signInConfigVOS"));
    if (days) sign->signInConfigVOS = std::move(*days);
    // The new record replaces the old one only after its fields have been read.
    User().signData = sign;
    return CallBack(successCB);
  };
  handlers.fail = std::move(failCB);
  // Only the retry is given to the box; the give-up action is not used.
  handlers.transport = [](KvReqError, const Action& again, const Action&) {
    NetError("获取签到数据失败", again);
  };
  Dispatch({"/plinqo/sign/signInInfo", "[GetSignInInfo] result::response.code::{0} message::{1} data::{2} ",
            Validity::TipsOnly},
           Json::object(), std::move(handlers));
}

void NetManager::GetSignIn(const std::function<void(int)>& successCB, Action failCB) {
  UserManager& user = User();
  Json keys = Json::object();
  // Sends the day number that GetSignInInfo stored, or 0 when no sign-in record has been loaded.
  keys["curNum"] = user.signData ? user.signData->signInInfo : 0;
  Handlers handlers;
  handlers.apply = [successCB](const KvResponse& response) {
    const Json* data = response.data.get();
    const int reward = TextInt(data, "signInReward");
    // Stays unset unless the reply really holds goldNum, so a missing value leaves the player's
    // gold alone instead of setting it to 0.
    std::optional<int> gold;
    if (const Json* assetsValue = KV::Find(data, "assetsVO"); assetsValue && !assetsValue->is_null()) {
      // The assets are brought to text and parsed again as a dictionary. If that fails, gold stays
      // unset and the sign-in still goes through.
      const auto assets = JsonManager::JsonToDictionary<Json>(TextForm(*assetsValue));
      if (assets)
        if (auto goldNum = assets->find("goldNum"); goldNum != assets->end()) gold = TextInt(goldNum->second);
    }
    UserManager& user = User();
    if (gold) user.SetGoldNum(*gold);
    // The calendar's rows follow the player state, so today reads claimed also after a settle.
    if (user.signData) user.signData->ClaimToday();
    // The caller hears of the reward after gold and calendar are updated, so a screen redrawn from
    // the callback shows today as claimed.
    return CallBack(successCB, reward);
  };
  handlers.fail = std::move(failCB);
  handlers.transport = [](KvReqError, const Action& again, const Action& giveUp) {
    NetError(Text(TextKey::kCheckInNetError), again, giveUp);
  };
  handlers.pays = true;
  Dispatch({"/plinqo/sign/signIn", "[GetSignIn] result::response.code::{0} message::{1} data::{2} ",
            Validity::TipsOnly},
           keys, std::move(handlers));
}

// ---- Star chest ----

void NetManager::GetBoxCoolingTime(const std::function<void(std::string)>& successCall,
                                   const StartUpRun* startUp) {
  Handlers handlers;
  handlers.apply = [successCall](const KvResponse& response) {
    const Json* data = response.data.get();
    // A reply without "remainTime" reads as no cooldown, so that start-up goes on.
    int remainTime = 0;
    KV::PromiseGetValue(data, "remainTime", remainTime);
    const Json* openNum = KV::Find(data, "openNum");
    // Unset means that the reply had no usable openNum; the count in the player state is then left
    // as it is.
    std::optional<int> opened;
    if (openNum && !openNum->is_null())
      opened = static_cast<int>(ParseDecimal(KV::Convert<std::string>(*openNum)));
    // The player state gets the time divided by 1000, while the callback below gets the undivided
    // number as text: a remainTime of 90500 is stored as 90 and passed on as "90500".
    User().SetRemainTimeChest(remainTime / 1000);
    // The open count is taken in after the callback.
    return [successCall, remainTime, opened] {
      // While this callback runs, the player's OpenNum is still the old one; code that needs the
      // new count must not read it here.
      if (successCall) successCall(std::to_string(remainTime));
      if (opened) User().OpenNum = *opened;
    };
  };
  handlers.retry = true;
  handlers.SentBy(startUp);
  Dispatch({"/plinqo/box/boxCoolingTime",
            "[Chest] info cbData.code::{0}\n cbData.message::{1}\n cbData.data::{2}", Validity::NotTested},
           Json::object(), std::move(handlers));
}

void NetManager::GetRewardByStar(const std::function<void(int)>& sucessCB, const Action& failCB) {
  UserManager& user = User();
  Json keys = Json::object();
  // Joins the user id and the number of chests opened: uid 42 with OpenNum 3 gives "42#3". The
  // count must therefore be current before a claim.
  keys["num"] = user.uid() + "#" + std::to_string(user.OpenNum);
  Handlers handlers;
  handlers.apply = [sucessCB](const KvResponse& response) {
    const Json* data = response.data.get();
    LogManager::Log("[Qj]星星宝箱返回数据::" + response.DataText());
    const int reward = TextInt(data, "reward");
    const int openNum = TextInt(data, "openNum");
    Json assets;
    const bool hasAssets = KV::PromiseDeserializeValue(data, "assetsVO", assets);
    std::optional<int> gold;
    // Gold is read only when both assetsVO and its goldNum are there, so that a reply without them
    // does not overwrite the player's gold.
    if (hasAssets && KV::Has(&assets, "goldNum")) gold = TextInt(&assets, "goldNum");
    UserManager& user = User();
    // Taken from the reply and not counted up locally; the next claim builds its "num" from it.
    user.OpenNum = openNum;
    // Opening the chest uses up the collected stars. ReqClearanceReward counts up again from 0.
    user.userinfo_starsNum = 0;
    if (gold) user.SetGoldNum(*gold);
    // Sent after the open count, stars and gold are set, since listeners of this event read the
    // chest's state from the player.
    EvtSvc::Broadcast(EvtID::GetChestInfo);
    return CallBack(sucessCB, reward);
  };
  handlers.fail = failCB;
  // No popup: the failure is given up at once.
  handlers.transport = [failCB](KvReqError error, const Action&, const Action& giveUp) {
    // The error name goes to the log because the player is shown nothing for this failure.
    LogManager::Log(fmt::format("[Qj] star chest request failed::{}", KvReqErrorName(error)));
    if (failCB) failCB();
    giveUp();
  };
  handlers.pays = true;
  Dispatch({"/plinqo/box/getRewardByStar", "", Validity::TipsOnly}, keys, std::move(handlers));
}

// ---- Web gift and activation ----

void NetManager::GetWebBgf(const Action& succ, const StartUpRun* startUp) {
  Handlers handlers;
  handlers.apply = [succ](const KvResponse& response) {
    // Optional, so that a reply without a gift can be told from a gift whose fields are empty.
    std::optional<Json> gift;
    KV::SafeDeserializeValue(response.data.get(), "webGift", gift);
    UserManager& user = User();
    if (gift) {
      // The three fields are read before the first one is stored, so that a throw does not leave a
      // mix of an old and a new gift.
      const bool isActivation = KV::SafeValueOf<bool>(&*gift, "isActivation");
      const std::string imgUrl = KV::SafeValueOf<std::string>(&*gift, "imgUrl");
      const int viewType = KV::SafeValueOf<int>(&*gift, "webViewType");
      user.isActivation = isActivation;
      user.activationGifUrl = imgUrl;
      user.webViewType = viewType;
      user.SetYNGif(true);
    } else {
      // Only the two flags are cleared. The picture address and view type keep their earlier
      // values, so readers have to test the flags first.
      user.isActivation = false;
      user.SetYNGif(false);
    }
    return CallBack(succ);
  };
  handlers.transportBox = Box::Tips;
  handlers.retry = true;
  handlers.SentBy(startUp);
  Dispatch({"/plinqo/user/getWebgf", "[GetWebBgf ] result: code::{0} message::{1} data::{2}"}, Json::object(),
           std::move(handlers));
}

void NetManager::GetActivationInfo(const std::function<void(std::shared_ptr<ActivationInfo>)>& succ,
                                   const StartUpRun* startUp) {
  Handlers handlers;
  handlers.apply = [succ](const KvResponse& response) {
    std::shared_ptr<ActivationInfo> record;
    try {
      // The conversion throws when the data does not fit the record, and the handler below logs
      // that before passing it on.
      record = std::make_shared<ActivationInfo>(response.data->get<ActivationInfo>());
    } catch (const std::exception&) {
      // No record: the reply is answered as one whose values cannot be read.
      LogManager::Log("[GetActivationInfo error] The activationInfo is null!");
      // Thrown again so that the lines below do not run: otherwise a null record would be stored
      // and the caller told of a success.
      throw;
    }
    // The player state and the callback share one record, so the draw count that
    // GetLuckyDrawReward raises in it is also seen by a caller that kept the pointer.
    User().activationInfo = record;
    return CallBack(succ, record);
  };
  handlers.retry = true;
  handlers.SentBy(startUp);
  Dispatch({"/plinqo/user/activationInfo", "[GetActivationInfo] result: code::{0} message::{1} data::{2}"},
           Json::object(), std::move(handlers));
}
