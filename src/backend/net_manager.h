#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "backend/wire_records.h"
#include "client_kit/kv_response.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "foundation/global_ui.h"
#include "platform/http_client.h"

namespace engine {
class Sprite;
}
namespace platform {
struct Services;
}
class UserManager;

// The game's backend client: one operation per endpoint. Each builds the endpoint's address and keys,
// hands them to the request layer and applies the reply to the player state before calling back.
//
// The reply conventions, written once in Dispatch: a reply is logged first (without credentials); a valid
// reply with code 1 is read in full and only then applied, so that a value that cannot be read changes
// nothing (the tips box with the retry text is shown instead, and its close frees the screen); any other
// reply shows the server's message in the tips box of kind NetError, then the failure callback runs; a
// transport failure opens the net-error popup whose OK sends the same request again, as it was sealed. The
// start-up's own requests follow one rule of their own while it runs (StartUpRun). There is no automatic
// retry, but a paying request that the player gives up after a transport failure is settled: the backend
// may have paid it all the same, so the same sealed request goes once more, quietly, and a yes is
// applied to the player state without calling back (Handlers::pays). The request lock is the screens'
// business.
class NetManager : public engine::Component {
 public:
  using Action = std::function<void()>;
  using TextCallback = std::function<void(std::optional<std::string>)>;
  using SpriteCallback = std::function<void(std::shared_ptr<engine::Sprite>)>;

  // What the client asks of the start-up root; empty members are skipped.
  struct RootHooks {
    // The device identity string of the device bridge (empty when the bridge failed).
    std::function<std::string()> getDevice;
    // Moves the start-up root's load counter (an update notice or a flagged account holds it back).
    std::function<void(int)> addStartGameLoadCount;
  };

  // The start-up root's run: from its device authentication until the loading bar hands over to the
  // first screen. Its requests (device authentication and the reads that follow it) are sent with it, by
  // the last argument of their operations. Each of them holds the loading bar until it succeeds, so while
  // the run is under way every failure of one (no connection, a reply that is no envelope, a refusal, a
  // reply that cannot be read) shows its box with the same request again behind every button, in place
  // of the request's own failure handling. A request holds the run weakly: once its owner is gone, the
  // run is over.
  class StartUpRun {
   public:
    void Begin() { *underWay_ = true; }
    void End() { *underWay_ = false; }
    bool UnderWay() const { return *underWay_; }

   private:
    friend class NetManager;
    std::shared_ptr<bool> underWay_ = std::make_shared<bool>(false);
  };

  // Where the client's messages appear. The default shows the game's popups, and skips them while no
  // popup host exists; tests put a recorder in its place.
  class Popups {
   public:
    virtual ~Popups() = default;
    virtual void ShowTips(TipsType type, const std::string& text, Action ok, Action close);
    virtual void ShowNetError(const std::string& text, Action ok, Action close);
  };

  // The client that the static operations use: the one set up last that is still alive.
  static NetManager* Active();
  // Binds the platform's services, the player state and the root's hooks, and configures the request
  // layer. `services` must outlive this component.
  void Setup(platform::Services* services, UserManager* userManager, RootHooks hooks = {},
             std::shared_ptr<Popups> popups = nullptr);
  void OnDestroy() override;
  // Nothing to prepare: the client keeps no request state, and every call stands alone.
  void init() {}

  // The base address without a trailing slash: the development server's when `isLocal` is set.
  static std::string URL();
  // 0 Chinese or Simplified Chinese, 1 Traditional Chinese, 2 anything else.
  static int GetSysLanguage();

  // Account.
  static void AuthDevice(const Action& finishCallback, const StartUpRun* startUp = nullptr);
  void Login(RepLoginBodyInfo repLoginBodyInfo, const TextCallback& succ, const Action& fail);
  void NetReqCancellate(const TextCallback& succ, const Action& fail);
  void ReqInstallReferrerAsync2(const std::string& callbackData);

  // Shop and purchase verification.
  static void GetStoreInfo(const std::function<void(std::shared_ptr<StoreInfo>)>& successCall,
                           const Action& failCallback, const StartUpRun* startUp = nullptr);
  static void BuyGoods(GoodsRef itemData, std::function<void(GoodsRef)> successCall, Action failCallback);
  void Verify(const std::string& verifyInfo, const Action& successCallback, const Action& failCallback);
  void NonConsumeVerify2(const std::string& restoreInfo, const std::string& productId,
                         const std::function<void(bool)>& successCallback,
                         const std::function<void(bool)>& failCallback);

  // Meta-game.
  void GetLuckyDrawInfo(const std::function<void(std::shared_ptr<LuckyDrawPanelData>)>& successCall,
                        const StartUpRun* startUp = nullptr);
  void GetLuckyDrawReward(std::function<void(ReqLuckReward)> successCall,
                          std::function<void(std::string)> failCall);
  static void GetTaskInfo(const std::function<void(std::shared_ptr<AllTask>)>& successCall,
                          const StartUpRun* startUp = nullptr);
  static void GetTaskReward2(TaskItemData taskItem, Action successCall, Action failCall);
  void GetSignInInfo(const Action& successCB, Action failCB);
  void GetSignIn(const std::function<void(int)>& successCB, Action failCB);
  static void GetBoxCoolingTime(const std::function<void(std::string)>& successCall,
                                const StartUpRun* startUp = nullptr);
  void GetRewardByStar(const std::function<void(int)>& sucessCB, const Action& failCB);
  void GetWebBgf(const Action& succ, const StartUpRun* startUp = nullptr);
  void GetActivationInfo(const std::function<void(std::shared_ptr<ActivationInfo>)>& succ,
                         const StartUpRun* startUp = nullptr);

  // Level road, stamina, props and skins.
  static void ReqClearanceReward(int starsNum, const std::function<void(int, int)>& successCall,
                                 const Action& failCB);
  static void GetDoubleReward2(int playLevel, int aSign, const std::function<void(int)>& successCall,
                               const Action& failCallback);
  static void GetphysicalStrength(const Action& succCall, const Action& failCall);
  static void NetPhyStrengthRecovery();
  void GetPropsNum(const TextCallback& succ, const TextCallback& fail, const StartUpRun* startUp = nullptr);
  // Ends as soon as the request is handed over: the reply is not waited for, and the callbacks come with it.
  engine::Routine ReqUseProps(std::vector<int> propIdlist, TextCallback succ, TextCallback fail);
  static void GetRoleList(const Action& succCB, const Action& failCB, const StartUpRun* startUp = nullptr);
  static void UnlockSkin(int SkinId, const Action& succCB, const Action& failCB);

  // Pictures: downloaded into the data folder and reused from there.
  static engine::Routine DownloadImageCoroutine(std::string imageUrl, std::string savePath,
                                                SpriteCallback onComplete);
  // Loads a stored picture into `*result` (LoadSpriteFromPathAsync).
  static engine::Routine LoadImageAsync(std::string imagePath,
                                        std::shared_ptr<std::shared_ptr<engine::Sprite>> result);

  // Direct HTTP, beside the request layer: the player state's token as header, the reply's text (or
  // picture) handed to the callbacks unparsed, no retry. A failure stores `reconnectionCallback` in the
  // client's field of that name. The caller starts the routine and may wait for it.
  using ReplyText = std::function<void(std::string)>;
  static engine::Routine HttpGet(std::string url, std::optional<ReqUserInfo> info, ReplyText successCallball,
                                 ReplyText failCallball, Action reconnectionCallback);
  static engine::Routine HttpPost(std::string url, ReqUserInfo headerInfo, ReplyText successCB,
                                  ReplyText failCB, Action reconnectionCallback);
  // Bytes that are no PNG or JPEG picture are a failure. The sprite is handed over on the frame after
  // the reply and let go on the frame after that.
  static engine::Routine GetImage(std::string url, SpriteCallback successCallball, Action failCallball,
                                  Action reconnectionCallback);
  // Runs GetImage on this client.
  void GetImg(std::string url, SpriteCallback successCallball, Action failCallball,
              Action reconnectionCallback);

  // Operations that no screen calls, kept with the backend's API.
  static void UpdGameData(const Action& succCB, const Action& failCB);
  static void GetGameData(const Action& succCB, const Action& failCB);
  static void HovrekStats(const Action& succCB, const Action& failCB);
  void GetBoxReward(const std::function<void(int)>& successCall, const Action& failCall);
  void GetWeb(std::function<void(std::string)> successCall);
  void UpdUserProp(int goodsId, const ReplyText& succCB, const ReplyText& failCB);
  void UpdUserWeapon(int goodsId, const ReplyText& succCB, const ReplyText& failCB);
  // Seal `param` for `uid` and post it through HttpPost.
  void StartGame(const std::string& uid, const std::string& param, ReplyText successCallball,
                 ReplyText failCallball, Action reconnectionCallback);
  void FinishGame(const std::string& uid, const std::string& param, ReplyText successCallball,
                  ReplyText failCallball, Action reconnectionCallback);
  void ReviveByDiamond(ReplyText successCallball, ReplyText failCallball, Action reconnectionCallback);
  void ReqKeyRewardByPaint(int frequency, int type, const Action& succCB, const Action& failCB);
  void GetMapList(const Action& succCB, const Action& failCB);

  static constexpr const char* kAvatarFile = "/imgAcatar.jpg";
  static constexpr const char* kIconFolder = "/ImageDir/";
  static constexpr const char* kInstallReferrerKey = "InstallReferrerIsFirst";
  static constexpr const char* kSelectPropKey = "SelectProp";

  // Set by the start-up flows, read by nothing.
  Action reconnectionCallback;

 private:
  enum class Validity {
    Rule4,      // invalid replies go the way of other codes
    TipsOnly,   // an invalid reply shows the tips box and runs no callback
    NotTested,  // only the code decides
  };
  struct Endpoint {
    std::string path;
    std::string logFormat;  // {0} code, {1} message, {2} data
    Validity validity = Validity::Rule4;
    platform::HttpMethod method = platform::HttpMethod::Post;
  };
  // The two boxes that tell of a failure: the tips box of kind NetError, and the net-error popup.
  enum class Box { Tips, NetErrorPopup };
  struct Handlers {
    // Success: reads the reply (it may throw while reading, before anything is written), writes the
    // player state, and returns the call back with the endpoint's result, which Dispatch runs next. A
    // settle runs the writing alone.
    std::function<Action(const KvResponse&)> apply;
    // Rule 4's failure callback, run after the tips box; also run when the values cannot be read.
    Action fail;
    // Replaces rule 4 for the other codes.
    std::function<void(const KvResponse&)> serverError;
    // Replaces rule 5; `again` sends the same request once more, and `giveUp` is what the player's close
    // runs (the settle of a paying request; nothing for another).
    std::function<void(KvReqError, const Action& again, const Action& giveUp)> transport;
    // Rule 5's box: the net-error popup, or the tips box for an endpoint that tells of it there.
    Box transportBox = Box::NetErrorPopup;
    // Rule 5's OK sends the same request again: the same sealed bytes, which the backend knows as a
    // repeat, so that a retry after a lost reply pays nothing twice.
    bool retry = false;
    // The request pays. The backend answers a repeat of its sealed bytes with the first result and the
    // totals as they are now, and pays nothing more, so once the player has given it up after a
    // transport failure it is sent again, once, to settle: no popup on any outcome, no call back, and a
    // yes is applied so that the screens that follow the player state show the backend's.
    bool pays = false;
    // The start-up run that sent the request, if one did.
    std::weak_ptr<const bool> startUp;
    void SentBy(const StartUpRun* run) {
      if (run) startUp = run->underWay_;
    }
  };
  static void Dispatch(const Endpoint& endpoint, const nlohmann::ordered_json& keys, Handlers handlers);
  // A failure of a request whose start-up run is under way: its box, with the same request again behind
  // every button. False, and nothing shown, for any other request.
  static bool OfferAgainDuringStartUp(const Handlers& handlers, Box box, const std::string& text,
                                      const Action& again);
  static void Show(Box box, const std::string& text, Action ok, Action close);
  // The reply to a settle: a yes is applied, and nothing is shown or called back on any outcome.
  static void Settle(const Endpoint& endpoint, const Handlers& handlers, const KvResponse& response,
                     bool judged);
  // The caller's callback with its arguments, to be run after the apply; nothing for an absent one.
  template <class Callback, class... Args>
  static Action CallBack(const Callback& callback, Args... args) {
    if (!callback) return {};
    return [callback, args...] { callback(args...); };
  }
  static void LogReply(const std::string& format, const KvResponse& response);

  static void Tips(TipsType type, const std::string& text, Action ok = {}, Action close = {});
  static void NetError(const std::string& text, Action ok = {}, Action close = {});
  static void ServerError(const KvResponse& response) { Tips(TipsType::NetError, response.message); }
  static std::string Text(int key);
  static UserManager& User();
  static platform::Services& Platform();

  Action ApplyAuth(const KvResponse& response, const Action& finishCallback);
  // The stamina record of a reply, as the recovery request takes it in.
  static void ApplyStamina(const nlohmann::ordered_json& info);
  void UpdUser(const char* tag, int goodsId, const ReplyText& succCB, const ReplyText& failCB);
  void PostPlayLog(const char* path, const std::string& uid, const std::string& param,
                   ReplyText successCallball, ReplyText failCallball, Action reconnectionCallback);
  static double DirectTimeout();
  static void StoreReconnection(Action reconnectionCallback);
  // Sends a direct request and hands the reply's text to the callback of its outcome.
  static engine::Routine TextExchange(platform::HttpRequest request, ReplyText successCallball,
                                      ReplyText failCallball, Action reconnectionCallback);
  // Reads the file away from the frame loop, then makes the sprite on it. A file that is no picture is
  // deleted and gives nothing.
  static engine::Routine LoadSpriteFromPathAsync(std::string path,
                                                 std::shared_ptr<std::shared_ptr<engine::Sprite>> result);
  static engine::Routine LoadWheelIcons(engine::Handle<NetManager> self,
                                        std::shared_ptr<LuckyDrawPanelData> panel,
                                        std::function<void(std::shared_ptr<LuckyDrawPanelData>)> successCall);
  // A weak reference to call a member operation again from a popup.
  engine::Handle<NetManager> Self() { return this; }

  static inline engine::Handle<NetManager> active_;
  platform::Services* services_ = nullptr;
  engine::Handle<UserManager> userManager_;
  RootHooks hooks_;
  std::shared_ptr<Popups> popups_;
  std::function<void(std::string)> webCallback_;  // kept by GetWeb, which sends nothing
};
