// The backend client's shared reply conventions and the account endpoints.
#include "backend/net_manager.h"

#include <fmt/format.h>

#include "backend/user_manager.h"
#include "client_kit/kv_extension.h"
#include "client_kit/kv_networking.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/templates.h"
#include "foundation/evt_svc.h"
#include "foundation/i18n.h"
#include "foundation/log_manager.h"
#include "foundation/prefs.h"
#include "foundation/root_link.h"
#include "foundation/text_keys.h"
#include "platform/services.h"

// Turns a backend operation into a request for KvNetworking, and its answer into player state,
// message boxes and callbacks. Setup comes first: it binds services, popups and hooks and makes
// this the client that the static methods reach through Active. An endpoint method fills a
// Handlers and passes it to Dispatch, which applies the reply, offers the request again, shows the
// server's message or settles a request that was given up. ApplyAuth fills UserManager and
// KvNetworking from the device authentication. The install referral goes to KvNetworking directly.
QB_COMPONENT(NetManager);

using Json = nlohmann::ordered_json;
using KV = KvExtension;

// Without a popup host the text goes to the log and both actions are dropped, so whatever waits
// for ok or close is not run.
void NetManager::Popups::ShowTips(TipsType type, const std::string& text, Action ok, Action close) {
  if (auto* ui = GlobalUI::instance())
    ui->ShowTips(type, text, std::move(ok), std::move(close));
  else
    engine::Log::Warning("[Req] no popup host for: " + text);
}

void NetManager::Popups::ShowNetError(const std::string& text, Action ok, Action close) {
  if (auto* ui = GlobalUI::instance())
    ui->ShowNetError(text, std::move(ok), std::move(close));
  else
    engine::Log::Warning("[Req] no popup host for: " + text);
}

NetManager* NetManager::Active() {
  return active_.get();
}

void NetManager::Setup(platform::Services* services, UserManager* userManager, RootHooks hooks,
                       std::shared_ptr<Popups> popups) {
  services_ = services;
  userManager_ = userManager;
  hooks_ = std::move(hooks);
  popups_ = popups ? std::move(popups) : std::make_shared<Popups>();
  active_ = this;
  const auto& settings = services->settings;
  // The device's own application id takes precedence; the one in the settings serves where no
  // device is bound.
  KvNetworking::Configure({services->http.get(),
                           services->device ? services->device->applicationId() : settings.applicationId,
                           settings.cipher});
  RootLink::sysLanguage = [] { return GetSysLanguage(); };
}

void NetManager::OnDestroy() {
  // Only the active client withdraws the language lookup: an older client destroyed after a newer
  // one's Setup must leave it in place.
  if (active_.get() == this) RootLink::sysLanguage = {};
}

platform::Services& NetManager::Platform() {
  auto* self = Active();
  if (!self || !self->services_) throw std::logic_error("the backend client is not set up");
  return *self->services_;
}

UserManager& NetManager::User() {
  // The player state given to Setup comes first; the global UserManager serves when there is no
  // client or its handle is empty.
  if (auto* self = Active(); self && self->userManager_) return *self->userManager_;
  if (auto* user = UserManager::instance()) return *user;
  throw std::logic_error("no player state for the backend client");
}

std::string NetManager::URL() {
  const auto& settings = Platform().settings;
  // Endpoint paths begin with a slash, so all trailing slashes of the base are cut: a base ending
  // in "host//" ends in "host", and "/auth/device" follows with a single slash.
  std::string base = settings.isLocal ? settings.backend.developmentUrl : settings.backend.productionUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

int NetManager::GetSysLanguage() {
  auto* self = Active();
  // Without a client, services or a device the language counts as English, which gives 2 below.
  const auto language = self && self->services_ && self->services_->device
                            ? self->services_->device->systemLanguage()
                            : platform::SystemLanguage::English;
  // Indexed by the numeric value of platform::SystemLanguage, so order and length must follow that
  // enum; a language added there without a name here would read past the end.
  static constexpr const char* kNames[] = {"Chinese", "ChineseSimplified", "ChineseTraditional", "English",
                                           "Other"};
  LogManager::Log(std::string("[systemLanguage]::") + kNames[static_cast<int>(language)]);
  switch (language) {
    case platform::SystemLanguage::Chinese:
    case platform::SystemLanguage::ChineseSimplified:
      return 0;
    case platform::SystemLanguage::ChineseTraditional:
      return 1;
    default:
      return 2;
  }
}

std::string NetManager::Text(int key) {
  return I18N::Instance().GetString(key);
}

// With no client alive, a temporary default Popups takes the message, so callers need not check
// for one.
void NetManager::Tips(TipsType type, const std::string& text, Action ok, Action close) {
  auto* self = Active();
  if (self && self->popups_)
    self->popups_->ShowTips(type, text, std::move(ok), std::move(close));
  else
    Popups().ShowTips(type, text, std::move(ok), std::move(close));
}

void NetManager::NetError(const std::string& text, Action ok, Action close) {
  auto* self = Active();
  if (self && self->popups_)
    self->popups_->ShowNetError(text, std::move(ok), std::move(close));
  else
    Popups().ShowNetError(text, std::move(ok), std::move(close));
}

void NetManager::LogReply(const std::string& format, const KvResponse& response) {
  // An endpoint without a reply line (the star chest logs only what it applies) writes nothing here.
  if (format.empty() || !LogManager::switches().isDebug) return;
  // The format comes from the endpoint and is known only at run time, hence fmt::runtime. Its
  // placeholders must stay within {0} to {2}, since fmt throws on an index without an argument.
  LogManager::Log(fmt::format(fmt::runtime(format), response.code, response.message, response.DataText()));
}

void NetManager::Show(Box box, const std::string& text, Action ok, Action close) {
  if (box == Box::Tips)
    Tips(TipsType::NetError, text, std::move(ok), std::move(close));
  else
    NetError(text, std::move(ok), std::move(close));
}

bool NetManager::OfferAgainDuringStartUp(const Handlers& handlers, Box box, const std::string& text,
                                         const Action& again) {
  // The run is looked up when the failure arrives, not when the request is sent: a start-up
  // request that fails after End gets its ordinary handling.
  const auto run = handlers.startUp.lock();
  if (!run || !*run) return false;
  Show(box, text, again, again);
  return true;
}

void NetManager::Dispatch(const Endpoint& endpoint, const Json& keys, Handlers handlers) {
  // Both closures below and the popup actions outlive this call, so they share one Handlers and
  // one settling flag across the first attempt and its repeats.
  auto shared = std::make_shared<Handlers>(std::move(handlers));
  // Set when the player has given the request up and its settle is under way.
  auto settling = std::make_shared<bool>(false);
  // Every retry below is `again`: the request as it was sealed the first time.
  auto onReply = [endpoint, shared, settling](const KvResponse& response, const Action& again) {
    LogReply(endpoint.logFormat, response);
    // A code 1 reply without its data is a yes for NotTested alone; the other endpoints need a
    // valid reply as well.
    const bool judged = endpoint.validity == Validity::NotTested ? response.code == 1
                                                                 : response.isValid() && response.code == 1;
    // Must come before the other branches, as each of them could open a box or run a callback for
    // a request the player has already left.
    if (*settling) {
      Settle(endpoint, *shared, response, judged);
      return;
    }
    if (judged) {
      // The callback is kept out of the try block, so only what apply throws counts as an
      // unreadable reply. An exception from the callback comes after the state was written and
      // must not lead to the retry box.
      Action callBack;
      try {
        if (shared->apply) callBack = shared->apply(response);
      } catch (const std::exception& error) {
        // The reply said yes but its values cannot be read: nothing was applied, and the screen waiting
        // for it is freed when the player closes the box.
        engine::Log::Error(fmt::format("[Req] {} reply unreadable: {}", endpoint.path, error.what()));
        const std::string text = Text(TextKey::kNetErrorRetry);
        if (!OfferAgainDuringStartUp(*shared, Box::Tips, text, again))
          Tips(TipsType::NetError, text, shared->fail, shared->fail);
        return;
      }
      if (callBack) callBack();
      return;
    }
    // A reply without a message would give an empty box, so the retry text takes its place.
    if (OfferAgainDuringStartUp(*shared, Box::Tips,
                                response.message.empty() ? Text(TextKey::kNetErrorRetry) : response.message,
                                again))
      return;
    // A refusal is a refusal with or without its `data`: only a reply without a code of its own, or a yes
    // without values, is the tips box alone.
    const bool refusal = !response.isEmpty && response.code != 1;
    // For a TipsOnly endpoint, code 1 without data shows the box and stops here, while a non-empty
    // reply with code 5 and no data is a refusal and goes on to the failure callbacks.
    if (!response.isValid() && !refusal && endpoint.validity == Validity::TipsOnly) {
      ServerError(response);
      return;
    }
    // This handler takes over completely: it has to show the message and run the failure callback
    // itself, since neither follows.
    if (shared->serverError) {
      shared->serverError(response);
      return;
    }
    ServerError(response);
    if (shared->fail) shared->fail();
  };
  auto onFailure = [path = endpoint.path, shared, settling](KvReqError error, const Action& again) {
    // A settle that fails in transport ends here without a new box, so a request that was given up
    // is repeated no more than once.
    if (*settling) {
      engine::Log::Warning(fmt::format("[Req] {} not settled: {}", path, KvReqErrorName(error)));
      return;
    }
    const std::string text = Text(TextKey::kNetErrorRetry);
    if (OfferAgainDuringStartUp(*shared, shared->transportBox, text, again)) return;
    Action giveUp;
    // For a request that does not pay, giveUp stays empty and closing the box sends nothing.
    if (shared->pays)
      giveUp = [settling, again] {
        // The flag is set before the request goes out, so that its reply, however soon it comes,
        // is routed to Settle. The check turns a second close into nothing.
        if (*settling) return;
        *settling = true;
        again();
      };
    // The handler shows its own box. It must test giveUp before calling it, because an empty
    // std::function throws when called.
    if (shared->transport) {
      shared->transport(error, again, giveUp);
      return;
    }
    // Without retry, OK carries no action and the request is not repeated from this box.
    Show(shared->transportBox, text, shared->retry ? again : Action{}, giveUp);
  };
  // URL throws std::logic_error when no client is set up, so nothing is sent in that case.
  KvNetworking::Send(endpoint.method, URL() + endpoint.path, keys, onReply, onFailure);
}

void NetManager::Settle(const Endpoint& endpoint, const Handlers& handlers, const KvResponse& response,
                        bool judged) {
  if (!judged) {
    engine::Log::Warning(
        fmt::format("[Req] {} not settled: code {} {}", endpoint.path, response.code, response.message));
    return;
  }
  // An unreadable reply is only logged here: the player has left the request, so there is no box
  // to offer it again.
  try {
    // The player gave the request up: the call back is dropped with everything it would show.
    if (handlers.apply) handlers.apply(response);
  } catch (const std::exception& error) {
    engine::Log::Error(fmt::format("[Req] {} settle unreadable: {}", endpoint.path, error.what()));
  }
}

// ---- Device authentication ----

void NetManager::AuthDevice(const Action& finishCallback, const StartUpRun* startUp) {
  auto* self = Active();
  if (!self) throw std::logic_error("the backend client is not set up");
  Json keys = Json::object();
  // Without the hook the key is still sent, with an empty string.
  keys["device"] = self->hooks_.getDevice ? self->hooks_.getDevice() : std::string();
  LogManager::Log_Detail("[Req][Auth]::设备信息Device param::" + RedactedJson(keys));
  Handlers handlers;
  // The reply may come after the client is destroyed. The handle is then empty, the reply is
  // dropped and finishCallback does not run.
  engine::Handle<NetManager> handle = self;
  handlers.apply = [handle, finishCallback](const KvResponse& response) {
    auto* manager = handle.get();
    return manager ? manager->ApplyAuth(response, finishCallback) : Action{};
  };
  handlers.retry = true;
  // A null startUp leaves the weak pointer empty, and failures then follow the ordinary path.
  handlers.SentBy(startUp);
  Dispatch(
      {"/auth/device", "[Req][Auth] 设备认证response.code::{0}\n response.message::{1}\n response.data::{2}"},
      keys, std::move(handlers));
}

// Works in stages: update notice, reading, writing the identity, checking the status, writing the
// profile. What it returns is run by Dispatch afterwards; an empty Action means that
// finishCallback is not run.
NetManager::Action NetManager::ApplyAuth(const KvResponse& response, const Action& finishCallback) {
  const Json* data = response.data.get();
  UserManager& user = User();

  // Update notice.
  const bool hasUpdate = KV::SafeValueOf<bool>(data, "hasUpdate");
  // The force flag counts only together with hasUpdate; alone it changes nothing.
  const bool force = hasUpdate && KV::SafeValueOf<bool>(data, "force");
  if (hasUpdate) {
    std::string updateUrl;
    // The address's presence makes the notice, even when it is empty and there is nothing to open.
    const bool hasUrl = KV::SafeGetValue(data, "updateUrl", updateUrl);
    // An optional update without an address key shows no notice and the load goes on; a forced one
    // is shown even without an address.
    if (hasUrl || force) {
      // The count taken here is given back by the box's action when the update is optional. A
      // forced update keeps it and quits instead.
      if (hooks_.addStartGameLoadCount) hooks_.addStartGameLoadCount(-1);
      engine::Handle<NetManager> self = this;
      Tips(TipsType::Update, response.message, [self, updateUrl, force] {
        if (platform::IsOpenableUrl(updateUrl, true)) {
          if (auto* manager = self.get(); manager && manager->services_ && manager->services_->urlOpener)
            manager->services_->urlOpener->Open(updateUrl);
        } else if (!updateUrl.empty()) {
          engine::Log::Warning("[Auth] the update address is not a web or store address");
        }
        if (force) {
          engine::Eng().Quit();
        } else if (auto* manager = self.get(); manager && manager->hooks_.addStartGameLoadCount) {
          manager->hooks_.addStartGameLoadCount(1);
        }
      });
    }
    // A forced update stops here, before the token, the uid or another player field is written.
    if (force) return {};
  }

  // Read everything before anything is written.
  Json appInfo = KV::PromiseDeserializeOf<Json>(data, "appInfo");
  const Json* app = &appInfo;
  const int reviveNum = KV::SafeValueOf<int>(app, "reviveNum");
  const int appStars = KV::SafeValueOf<int>(app, "starsNum");
  const int currentNum = KV::SafeValueOf<int>(app, "currentNum");
  const int propPrice = KV::SafeValueOf<int>(app, "propPrice");
  auto stamina = std::make_shared<InfoFromBackEnd_PhysicalStrength>(
      KV::PromiseDeserializeOf<InfoFromBackEnd_PhysicalStrength>(app, "physicalStrengthInfo"));
  // The reply counts in thousandths of the unit kept in the player state: 90000 becomes 90. This
  // must precede the writes below, which store the record and copy its countdown.
  stamina->nextRecoveryCountDown /= 1000;

  Json userInfo = KV::PromiseDeserializeOf<Json>(data, "userInfo");
  const Json* info = &userInfo;
  const std::string token = KV::SafeValueOf<std::string>(info, "token");
  const std::string uid = KV::SafeValueOf<std::string>(info, "uid");
  const int status = KV::SafeValueOf<int>(info, "status");
  const Json* stars = KV::Find(info, "starsNum");
  // The count is taken as text and then parsed, so "12" gives 12; an absent or null value gives 0.
  const int collectedStars =
      stars && !stars->is_null() ? static_cast<int>(ParseDecimal(KV::Convert<std::string>(*stars))) : 0;
  const std::string userName = KV::SafeValueOf<std::string>(info, "userName");
  const std::string avatar = KV::SafeValueOf<std::string>(info, "avatar");
  const int gold = KV::SafeValueOf<int>(info, "goldNum");
  const int diamonds = KV::SafeValueOf<int>(info, "diamondNum");
  const int tickets = KV::SafeValueOf<int>(info, "ticketNum");
  const int passLevel = KV::SafeValueOf<int>(info, "passLevel");
  const bool isActivation = KV::SafeValueOf<bool>(info, "isActivation");
  const bool isNoAd = KV::SafeValueOf<bool>(info, "isNoAd");
  const std::string wid = KV::SafeValueOf<std::string>(info, "wid");
  const std::string did = KV::SafeValueOf<std::string>(info, "did");
  const int prop = KV::SafeValueOf<int>(info, "prop");
  const int weapon = KV::SafeValueOf<int>(info, "weapon");

  // From here on the reply's data is no longer read, so a value that fails to convert cannot leave
  // the player state half written.
  user.reviveNum = reviveNum;
  user.appInfo_starsNum = appStars;
  user.currentNum = currentNum;
  user.propPrice = propPrice;
  user.infoFromBackEnd_PhysicalStrength = stamina;
  user.SetPhyNum(stamina->currentNum);
  user.SetNextRecoveryCountDown(stamina->nextRecoveryCountDown);
  // The choice reads the countdown back from the player state, so the setter has to run first: 0
  // sends whetStartPhyTime, 90 sends StartPhyTimer.
  EvtSvc::Broadcast(user.nextRecoveryCountDown() <= 0 ? EvtID::whetStartPhyTime : EvtID::StartPhyTimer);

  // The request layer gets its token and user id before the status check, so both are set even for
  // an account that is stopped there. The player state's own token is written only after it.
  KvNetworking::Token = token;
  user.SetUid(uid);
  KvNetworking::SetUserId(uid);
  user.SetStatus(status);
  user.userinfo_starsNum = collectedStars;

  // A flagged account holds the load back and its box quits the game. Token, balances and profile
  // keep their earlier values, and finishCallback is dropped.
  if (user.status() == 2) {
    if (hooks_.addStartGameLoadCount) hooks_.addStartGameLoadCount(-1);
    LogManager::Log("[Auth] [CHEAT WARNING]!!! The is IllegalityUser!");
    Tips(TipsType::NetError, response.message, [] { engine::Eng().Quit(); });
    return {};
  }

  user.SetToken(token);
  user.userName = userName;
  user.strAcatar = avatar;
  user.SetGoldNum(gold);
  user.SetDiamondNum(diamonds);
  user.SetTicket(tickets);
  user.SetPassLevel(passLevel);
  user.isActivation = isActivation;
  user.SetIsNoAds(isNoAd);
  user.wid = wid;
  user.SetDid(did);
  user.userProp = prop;
  user.weapon = weapon;
  Prefs::SetInt(kSelectPropKey, prop);

  // Sent after the last field is written, so that a listener reading the player state finds the
  // values of this reply.
  EvtSvc::Broadcast(EvtID::UpdateStoreItem);
  EvtSvc::Broadcast(EvtID::UIUpdate_MenuLevel);
  EvtSvc::Broadcast(EvtID::GetChestInfo);
  EvtSvc::Broadcast(EvtID::ADChange);
  LogManager::Log_Detail("[AD] 事件触发");

  // The call back, then the avatar's download.
  engine::Handle<NetManager> self = this;
  engine::Handle<UserManager> owner = &user;
  // The client is looked up after finishCallback, in case that destroyed it. The download holds
  // the player state by handle too, so a picture that arrives after its owner is gone is dropped.
  return [self, owner, finishCallback, avatar] {
    if (finishCallback) finishCallback();
    auto* manager = self.get();
    if (avatar.empty() || !manager || !manager->services_ || !manager->services_->files) return;
    manager->StartRoutine(
        DownloadImageCoroutine(avatar, manager->services_->files->persistentDataPath() + kAvatarFile,
                               [owner](std::shared_ptr<engine::Sprite> sprite) {
                                 if (auto* target = owner.get()) target->spriteAcatar = std::move(sprite);
                               }));
  };
}

// ---- Account binding, deletion and the install referral ----

void NetManager::Login(RepLoginBodyInfo repLoginBodyInfo, const TextCallback& succ, const Action& fail) {
  // An absent value is sent as JSON null, so its key stays in the request.
  auto text = [](const std::optional<std::string>& value) { return value ? Json(*value) : Json(nullptr); };
  Json keys = Json::object();
  keys["account"] = text(repLoginBodyInfo.account);
  keys["device"] = hooks_.getDevice ? hooks_.getDevice() : std::string();
  keys["avatar"] = text(repLoginBodyInfo.avatar);
  keys["mail"] = text(repLoginBodyInfo.mail);
  keys["accountType"] = repLoginBodyInfo.accountType;
  keys["name"] = text(repLoginBodyInfo.name);
  keys["idToken"] = text(repLoginBodyInfo.IdToken);
  LogManager::Log_Detail(fmt::format(
      "[Login] param  account::{}  avatar::{}mail::{}  accountType::{}name::{}",
      repLoginBodyInfo.account.value_or(""), repLoginBodyInfo.avatar.value_or(""),
      repLoginBodyInfo.mail.value_or(""), repLoginBodyInfo.accountType, repLoginBodyInfo.name.value_or("")));
  Handlers handlers;
  // Success rests on the code alone: nothing is read from the reply or written to the player
  // state, and succ receives nullopt.
  handlers.apply = [succ](const KvResponse&) { return CallBack(succ, std::nullopt); };
  // On a refusal, fail waits behind the OK of the box, so the caller hears of it only once the
  // player has confirmed.
  handlers.serverError = [fail](const KvResponse& response) {
    Tips(TipsType::NetError, response.message, fail);
  };
  handlers.retry = true;
  Dispatch({"/plinqo/user/login", "[Login] code::{0} message::{1} data::{2}", Validity::NotTested}, keys,
           std::move(handlers));
}

void NetManager::NetReqCancellate(const TextCallback& succ, const Action& fail) {
  Json keys = Json::object();
  keys["device"] = hooks_.getDevice ? hooks_.getDevice() : std::string();
  Handlers handlers;
  handlers.apply = [succ](const KvResponse&) { return CallBack(succ, std::nullopt); };
  // Unlike in Login, fail runs at once, before the box with the server's message opens.
  handlers.serverError = [fail](const KvResponse& response) {
    if (fail) fail();
    ServerError(response);
  };
  // Dispatch would use this only if apply threw, since serverError above takes the refusals.
  handlers.fail = fail;
  handlers.retry = true;
  Dispatch({"/plinqo/user/cancellation", "[NetReqCancellate2] result: code::{0} message::{1} data::{2}",
            Validity::NotTested},
           keys, std::move(handlers));
}

void NetManager::ReqInstallReferrerAsync2(const std::string& callbackData) {
  // The default "-1" stands for a key that was never written; a stored "1" ends the call before
  // anything is sent.
  const std::string first = Prefs::GetString(kInstallReferrerKey, "-1");
  LogManager::Log_Detail("[test] GameRoot->InitInstallReferrer 7");
  if (first != "-1") return;
  const std::string path = "/plinqo/invite/callback";
  Json keys = Json::object();
  keys["callbackData"] = callbackData;
  LogManager::Log_Detail(" [ReqInstallReferrerAsync2] invite url:" + URL() + path + ",param:" + callbackData);
  auto onReply = [](const KvResponse& response) {
    LogReply("[ReqInstallReferrerAsync2] invite result: code::{0} message::{1} data::{2}", response);
    // Any reply marks the referral as done, whatever its code. A transport failure does not come
    // through here, so the key stays unset and a later call sends again.
    Prefs::SetString(kInstallReferrerKey, "1");
    if (response.code == 1)
      LogManager::Log("[ReqInstallReferrerAsync2] invite success1!!");
    else if (response.code == 2)
      LogManager::Log("[ReqInstallReferrerAsync2] invite Fail!!");
    else
      LogManager::Log(
          fmt::format("[ReqInstallReferrerAsync2] code::{0} message::{1}", response.code, response.message));
  };
  auto onFailure = [](KvReqError, const Action& again) { NetError(Text(TextKey::kNetErrorRetry), again); };
  // Goes past Dispatch, as there is no player state to apply: a refusal is only logged, and just a
  // transport failure shows a box.
  KvNetworking::Send(
      platform::HttpMethod::Post, URL() + path, keys,
      [onReply](const KvResponse& response, const Action&) { onReply(response); }, onFailure);
}
