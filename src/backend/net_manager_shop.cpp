// The shop catalogue, purchases with gold, diamonds or adverts, and store receipt verification.
#include <fmt/format.h>

#include "backend/net_manager.h"
#include "backend/reply_values.h"
#include "backend/user_manager.h"
#include "client_kit/kv_extension.h"
#include "client_kit/kv_networking.h"
#include "engine/log.h"
#include "foundation/evt_svc.h"
#include "foundation/log_manager.h"
#include "foundation/text_keys.h"
#include "platform/services.h"

using Json = nlohmann::ordered_json;
using KV = KvExtension;

namespace {

constexpr int kRealMoney = 3;

}  // namespace

void NetManager::GetStoreInfo(const std::function<void(std::shared_ptr<StoreInfo>)>& successCall,
                              const Action& failCallback, const StartUpRun* startUp) {
  Handlers handlers;
  handlers.apply = [successCall](const KvResponse& response) {
    const Json* data = response.data.get();
    auto read = [&](const char* key) {
      return KV::SafeDeserializeOf<std::vector<GoodsRef>>(data, key).value_or(std::vector<GoodsRef>{});
    };
    const auto physical = read("physicalList");
    read("ticketList");  // read as the backend sends it, but nothing sells tickets
    const auto gold = read("goldList");
    const auto diamond = read("diamondList");
    const auto ad = read("adList");
    const auto props = read("newPropList");
    auto store = std::make_shared<StoreInfo>();
    auto enter = [&](const std::vector<GoodsRef>& list, OrderedMap<std::string, GoodsRef>& dic) {
      for (const auto& good : list)
        if (dic.TryAdd(good->goodsId, good) && good->goodsUseType == kRealMoney)
          store->iapGoods.push_back(good);
    };
    enter(physical, store->physicalDic);
    enter(gold, store->goldDic);
    enter(diamond, store->diamondDic);
    enter(ad, store->adDic);
    enter(props, store->newPropDic);
    User().storeInfo = store;
    return CallBack(successCall, store);
  };
  handlers.serverError = [failCallback](const KvResponse& response) {
    LogManager::Log("[ GetStoreInfo] code!=1   " + response.message);
    ServerError(response);
    if (failCallback) failCallback();
  };
  handlers.fail = failCallback;
  handlers.retry = true;
  handlers.SentBy(startUp);
  Dispatch({"/plinqo/shop/shopList", "[ GetStoreInfo] result: code::{0} message::{1} data::{2}",
            Validity::TipsOnly},
           Json::object(), std::move(handlers));
}

void NetManager::BuyGoods(GoodsRef itemData, std::function<void(GoodsRef)> successCall, Action failCallback) {
  if (!itemData) throw std::invalid_argument("BuyGoods needs a good");
  Json keys = Json::object();
  keys["vdoNum"] = itemData->currentVodNum;
  keys["goodsId"] = itemData->goodsId;
  LogManager::Log_Detail(fmt::format("[ BuyGoods] dic[vdoNum]::{0}  dic[goodsId]::{1}",
                                     itemData->currentVodNum, itemData->goodsId));
  Handlers handlers;
  handlers.apply = [itemData = std::move(itemData),
                    successCall = std::move(successCall)](const KvResponse& response) {
    const Json* data = response.data.get();
    UserManager& user = User();
    // Read first.
    const auto assets = KV::SafeDeserializeOf<Json>(data, "assetsVO");
    Json info;
    const bool hasStamina = KV::PromiseDeserializeValue(data, "physicalStrengthInfo", info);
    InfoFromBackEnd_PhysicalStrength record;
    int stamina = 0, countdown = 0;
    if (hasStamina) {
      stamina = KV::SafeValueOf<int>(&info, "currentNum");
      record.infiniteTime = KV::SafeValueOf<std::int64_t>(&info, "infiniteTime");
      countdown = KV::SafeValueOf<int>(&info, "nextRecoveryCountDown") / 1000;
      record.lessPhysical = KV::SafeValueOf<int>(&info, "lessPhysical");
    }
    int vdoNum = 0;
    const bool hasVdoNum = KV::SafeGetValue(data, "vdoNum", vdoNum);
    const auto props = reply_values::ReadProps(data);
    // Then write.
    if (assets) reply_values::Totals::Read(&*assets, "ticket").Apply(user);
    if (hasStamina) {
      user.SetPhyNum(stamina);
      user.SetNextRecoveryCountDown(countdown);
      user.infoFromBackEnd_PhysicalStrength = std::make_shared<InfoFromBackEnd_PhysicalStrength>(record);
      itemData->currentVodNum = stamina;
    }
    EvtSvc::Broadcast(EvtID::whetStartPhyTime);
    EvtSvc::Broadcast(EvtID::StartPhyTimer);
    if (hasVdoNum) itemData->currentVodNum = vdoNum;
    // Only the first entry counts here.
    if (!props.empty()) reply_values::ApplyProp(user, props.front().first, props.front().second);
    return CallBack(successCall, itemData);
  };
  handlers.serverError = [failCallback](const KvResponse& response) {
    LogManager::Log("[ BuyGoods] code!=1   " + response.message);
    ServerError(response);
    if (failCallback) failCallback();
  };
  handlers.fail = std::move(failCallback);
  handlers.retry = true;
  handlers.pays = true;
  Dispatch(
      {"/plinqo/shop/buyGoods", "[ BuyGoods] result: code::{0} message::{1} data::{2}\n", Validity::TipsOnly},
      keys, std::move(handlers));
}

void NetManager::Verify(const std::string& verifyInfo, const Action& successCallback,
                        const Action& failCallback) {
  // The popup's OK sends the receipt's request again as it was sealed; its close gives up.
  auto retry = [failCallback](const std::string& text, const Action& again) {
    NetError(text, again, failCallback);
  };
  // The receipt: {"Payload": "{\"json\": ..., \"signature\": ...}", ...}.
  Json payload;
  try {
    const Json receipt = Json::parse(verifyInfo);
    payload = Json::parse(KV::SafeValueOf<std::string>(&receipt, "Payload"));
    if (!payload.is_object()) throw KvConversionError("the payload is not an object");
  } catch (const std::exception&) {
    // Nothing usable to send: a request would only be refused.
    LogManager::LogError("[IAP Net Verify][IAP] the receipt has no usable payload");
    if (failCallback) failCallback();
    return;
  }
  Json keys = Json::object();
  Json inner = Json::object();
  inner["signature"] = KV::SafeValueOf<std::string>(&payload, "signature");
  inner["data"] = KV::SafeValueOf<std::string>(&payload, "json");
  keys["payload"] = inner;
  const std::string url = URL() + "/payment/transaction/verify";
  LogManager::Log_Detail("[IAP Net Verify][IAP] 有消耗内购后端请求参数 Request param- url:" + url +
                         ",param:" + RedactedJson(keys));
  auto onReply = [successCallback, retry](const KvResponse& response, const Action& again) {
    LogReply(
        "[IAP Net Verify][IAP] 有消耗内购后端返回的信息 response.code::{0} \n response.message::{1} \n "
        "response.data::{2} ",
        response);
    if (response.code == 2) {
      if (successCallback) successCallback();
      return;
    }
    if (response.code == 1) {
      std::optional<Json> userInfo;
      try {
        userInfo = KV::SafeDeserializeOf<Json>(response.data.get(), "userInfo");
        if (userInfo) User().UpdateInfo(&*userInfo);
      } catch (const std::exception& error) {
        // The purchase is verified; the totals come with the next read.
        engine::Log::Error(std::string("[IAP Net Verify] reply unreadable: ") + error.what());
      }
      if (successCallback) successCallback();
      return;
    }
    LogManager::Log("[IAP Net Verify][IAP] code!=1,2   response.message ::" + response.message);
    retry(response.message, again);
  };
  auto onFailure = [retry](KvReqError, const Action& again) {
    LogManager::Log("[IAP Net Verify][IAP]  The NetworkErrorl!!! Will ReTry");
    retry(Text(TextKey::kNetErrorRetry), again);
  };
  KvNetworking::Send(platform::HttpMethod::Post, url, keys, onReply, onFailure);
}

void NetManager::NonConsumeVerify2(const std::string& restoreInfo, const std::string& productId,
                                   const std::function<void(bool)>& successCallback,
                                   const std::function<void(bool)>& failCallback) {
  auto retry = [failCallback](const std::string& text, bool isFirst, const Action& again) {
    NetError(text, again, [failCallback, isFirst] {
      if (failCallback) failCallback(isFirst);
    });
  };
  Json receipt;
  try {
    receipt = Json::parse(restoreInfo);
    if (!receipt.is_object() || !KV::Has(&receipt, "Payload")) throw KvConversionError("no payload");
  } catch (const std::exception&) {
    LogManager::LogError("[Neq NonConsumeVerify2][IAP] the receipt has no usable payload");
    if (failCallback) failCallback(false);
    return;
  }
  Json keys = Json::object();
  keys["productId"] = productId;
  keys["payload"] = KV::SafeValueOf<std::string>(&receipt, "Payload");
  keys["transactionId"] = KV::SafeValueOf<std::string>(&receipt, "TransactionID");
  keys["bundleId"] =
      Platform().device ? Platform().device->applicationId() : Platform().settings.applicationId;
  LogManager::Log("[Neq NonConsumeVerify2][IAP] 无消耗内购服务器请求参数 Request param- dic::" +
                  RedactedJson(keys) + " ");
  auto onReply = [successCallback, retry](const KvResponse& response, const Action& again) {
    LogReply(
        "[Neq NonConsumeVerify2] [IAP]无消耗内购服务器返回信息 response.code::{0} \n response.message::{1} "
        "\n response.data::{2} ",
        response);
    bool isFirst = false;
    std::optional<Json> userInfo;
    bool readable = true;
    try {
      if (const Json* flag = KV::Find(response.data.get(), "isFirst"); flag && !flag->is_null())
        isFirst = ParseFlag(KV::Convert<std::string>(*flag));
      if (response.code == 1) userInfo = KV::SafeDeserializeOf<Json>(response.data.get(), "userInfo");
    } catch (const std::exception& error) {
      readable = false;
      engine::Log::Error(std::string("[Neq NonConsumeVerify2] reply unreadable: ") + error.what());
    }
    if (response.code == 2) {
      if (successCallback) successCallback(isFirst);
      return;
    }
    if (response.code == 1) {
      if (readable && userInfo) {
        try {
          User().UpdateInfo(&*userInfo);
        } catch (const std::exception& error) {
          engine::Log::Error(std::string("[Neq NonConsumeVerify2] totals unreadable: ") + error.what());
        }
      }
      if (successCallback) successCallback(isFirst);
      return;
    }
    LogManager::Log("[Neq NonConsumeVerify2][IAP]code!=1,2  response.message::" + response.message);
    retry(response.message, isFirst, again);
  };
  auto onFailure = [retry](KvReqError, const Action& again) {
    LogManager::Log("[Neq NonConsumeVerify2][IAP] The NetworkErrorl!!!");
    retry(Text(TextKey::kNetErrorRetry), false, again);
  };
  KvNetworking::Send(platform::HttpMethod::Post, URL() + "/payment/transaction/verifyV2", keys, onReply,
                     onFailure);
}
