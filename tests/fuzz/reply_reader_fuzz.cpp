// The backend client's reply handling on any reply. Every request the client sends is answered with the
// input after its first two bytes, under the HTTP status the second byte picks; the first byte picks the
// operations asked for. The reply passes the request layer (KvResponse) and the operation's reader and
// is applied to a live player state; the popups it raises are closed. Nothing may escape as an error.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "backend/net_manager.h"
#include "backend/time_manager.h"
#include "backend/user_manager.h"
#include "cipher.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "foundation/prefs.h"
#include "platform/desktop/desktop_services.h"
#include "platform/services.h"

namespace {

// Answers every request with the reply of the present input, on the next poll.
class FuzzHttp : public platform::HttpClient {
 public:
  // Set anew for each input before an operation runs; Poll hands this same reply to every waiting
  // callback.
  platform::HttpResponse reply;
  // The request's content is dropped, since the answer does not depend on it; only the callback is
  // queued. Ids start at 1, so 0 is not given out.
  platform::RequestId Send(platform::HttpRequest, const engine::Tracked*,
                           platform::HttpCallback done) override {
    pending_.push_back(std::move(done));
    return ++next_;
  }
  platform::RequestId Download(const std::string&, const engine::Tracked*,
                               platform::HttpCallback done) override {
    pending_.push_back(std::move(done));
    return ++next_;
  }
  void Cancel(platform::RequestId) override {}
  int InFlight() const override { return static_cast<int>(pending_.size()); }
  void Poll() override {
    // The queue is moved out first because a callback may send a further request. That would grow
    // the vector being looped over; this way the new request waits for the next poll.
    auto ready = std::move(pending_);
    pending_.clear();
    for (auto& done : ready)
      if (done) done(reply);
  }

 private:
  std::vector<platform::HttpCallback> pending_;
  platform::RequestId next_ = 0;
};

// Keeps the popups' buttons, so that they can be pressed.
class Buttons : public NetManager::Popups {
 public:
  // Both buttons are kept, OK before close, and Settle presses both, so each path out of a popup
  // is run.
  void ShowTips(TipsType, const std::string&, NetManager::Action ok, NetManager::Action close) override {
    actions.push_back(std::move(ok));
    actions.push_back(std::move(close));
  }
  void ShowNetError(const std::string&, NetManager::Action, NetManager::Action close) override {
    actions.push_back(std::move(close));  // not OK: that sends the request again
  }
  std::vector<NetManager::Action> actions;
};

// `http` and `net` are plain pointers into objects owned by `services` and the engine's scene. The
// engine is declared first and so destroyed last, after the services that were given a pointer to
// it.
struct Client {
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<platform::Services> services;
  FuzzHttp* http = nullptr;
  std::shared_ptr<Buttons> buttons = std::make_shared<Buttons>();
  NetManager* net = nullptr;

  Client() {
    // Quiet, but an error that the frame loop caught is a finding.
    engine::Log::SetSink([](engine::LogLevel, std::string_view line) {
      // Errors thrown inside a frame are caught by the engine and only logged, which the fuzzer
      // would not notice. The sink knows them by these texts and turns them into an abort, so a
      // change of the wording in the engine must be followed here.
      if (line.starts_with("routine") || line.starts_with("delayed call") || line.starts_with("Update:") ||
          line.find("unknown error") != std::string_view::npos) {
        std::fprintf(stderr, "uncaught: %.*s\n", static_cast<int>(line.size()), line.data());
        std::abort();
      }
    });
    std::string folder = (std::filesystem::temp_directory_path() / "quobbeton-replies-XXXXXX").string();
    // mkdtemp writes the generated name over the six X characters in place, so the string holds
    // the real folder afterwards.
    if (!::mkdtemp(folder.data())) std::abort();
    engine::EngineOptions options;
    options.assetsDir = QB_ASSETS_DIR;
    options.drawing = false;
    options.audio = false;
    // A simulated clock with a fixed start keeps the real time of day out of the run, so an input
    // can be replayed.
    options.clock = std::make_unique<engine::SimulatedClock>(1.7e12);
    engine = std::make_unique<engine::Engine>(std::move(options));
    platform::Settings settings;
    settings.isLocal = true;
    settings.applicationId = "org.example.quobbeton";
    settings.backend.developmentUrl = "http://127.0.0.1:9";
    settings.cipher = {"0123456789abcdef", "ABCDEFGHIJKLMNOP",
                       devserver::cipher::RsaKey::Generate(2048).PublicKeyBase64(), "|", "~~~"};
    platform::desktop::DesktopServiceOptions serviceOptions;
    serviceOptions.dataDir = folder;
    serviceOptions.streamingDir = std::filesystem::path(QB_ASSETS_DIR) / "streaming";
    serviceOptions.engine = engine.get();
    serviceOptions.recordUrls = true;
    services = std::make_unique<platform::Services>(
        platform::desktop::MakeDesktopServices(settings, serviceOptions));
    // The desktop HTTP client is replaced before Setup sees the services, so what NetManager sends
    // lands in FuzzHttp. The plain pointer is taken before the ownership moves away.
    auto owned = std::make_unique<FuzzHttp>();
    http = owned.get();
    services->http = std::move(owned);
    Prefs::Bind(services->preferences.get());
    auto object = std::make_unique<engine::Object>("Backend");
    auto* time = object->AddComponent<TimeManager>();
    auto* user = object->AddComponent<UserManager>();
    net = object->AddComponent<NetManager>();
    engine->scenes().AddRoot(std::move(object));
    time->Init();
    user->Init();
    NetManager::RootHooks hooks;
    hooks.getDevice = [] { return std::string("fuzz-device"); };
    hooks.addStartGameLoadCount = [](int) {};
    net->Setup(services.get(), user, hooks, buttons);
    engine->Step(false);
  }

  void Settle() {
    // One frame is not enough: a reply can raise a popup, whose button can send another request,
    // answered on a later poll. The fixed count of eight also ends chains that would go on for
    // ever.
    for (int frame = 0; frame < 8; ++frame) {
      engine->Step(false);
      // Taken out before pressing, for a button may raise a new popup that adds to the list; its
      // buttons are pressed in the next frame.
      auto actions = std::move(buttons->actions);
      buttons->actions.clear();
      for (auto& action : actions)
        if (action) action();
    }
  }
};

using Operation = std::function<void(NetManager&)>;

// The position in this list is what the first input byte selects, so inserting or reordering
// entries changes what saved inputs do. The callbacks are empty because the reading and applying
// of the reply is under test, not its use.
const std::vector<Operation>& Operations() {
  static const std::vector<Operation> operations = {
      [](NetManager&) { NetManager::AuthDevice([] {}); },
      [](NetManager&) { NetManager::GetStoreInfo([](auto) {}, [] {}); },
      [](NetManager&) {
        NetManager::BuyGoods(
            std::make_shared<GoodsItemData>(), [](auto) {}, [] {});
      },
      [](NetManager& n) { n.GetLuckyDrawInfo([](auto) {}); },
      [](NetManager& n) { n.GetLuckyDrawReward([](auto) {}, [](auto) {}); },
      [](NetManager&) { NetManager::GetTaskInfo([](auto) {}); },
      [](NetManager&) {
        NetManager::GetTaskReward2(
            TaskItemData{}, [] {}, [] {});
      },
      [](NetManager& n) { n.GetSignInInfo([] {}, [] {}); },
      [](NetManager& n) { n.GetSignIn([](int) {}, [] {}); },
      [](NetManager&) { NetManager::GetBoxCoolingTime([](auto) {}); },
      [](NetManager& n) { n.GetRewardByStar([](int) {}, [] {}); },
      [](NetManager& n) { n.GetWebBgf([] {}); },
      [](NetManager& n) { n.GetActivationInfo([](auto) {}); },
      [](NetManager&) {
        NetManager::ReqClearanceReward(
            3, [](int, int) {}, [] {});
      },
      [](NetManager&) {
        NetManager::GetDoubleReward2(
            1, 1, [](int) {}, [] {});
      },
      [](NetManager&) { NetManager::GetphysicalStrength([] {}, [] {}); },
      [](NetManager&) { NetManager::NetPhyStrengthRecovery(); },
      [](NetManager& n) { n.GetPropsNum([](auto) {}, [](auto) {}); },
      [](NetManager& n) {
        // ReqUseProps is not sent by the call alone: its result goes to StartRoutine, and the
        // frames of Settle carry it on.
        n.StartRoutine(n.ReqUseProps(
            {10001, 10002}, [](auto) {}, [](auto) {}));
      },
      [](NetManager&) { NetManager::GetRoleList([] {}, [] {}); },
      [](NetManager&) {
        NetManager::UnlockSkin(
            2, [] {}, [] {});
      },
      [](NetManager& n) {
        n.Verify(
            "{\"productId\":\"x\"}", [] {}, [] {});
      },
      [](NetManager& n) {
        n.NonConsumeVerify2(
            "{}", "x", [](bool) {}, [](bool) {});
      },
      [](NetManager& n) {
        n.Login(
            RepLoginBodyInfo{}, [](auto) {}, [] {});
      },
      [](NetManager& n) { n.NetReqCancellate([](auto) {}, [] {}); },
      [](NetManager& n) { n.GetBoxReward([](int) {}, [] {}); },
      [](NetManager& n) { n.GetWeb([](auto) {}); },
      [](NetManager&) { NetManager::UpdGameData([] {}, [] {}); },
      [](NetManager&) { NetManager::GetGameData([] {}, [] {}); },
      [](NetManager&) { NetManager::HovrekStats([] {}, [] {}); },
      [](NetManager& n) {
        n.ReqKeyRewardByPaint(
            1, 1, [] {}, [] {});
      },
      [](NetManager& n) { n.GetMapList([] {}, [] {}); },
  };
  return operations;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // Built once, at the first input long enough, and kept for the whole run. The player state
  // therefore carries over, and a failure may depend on earlier inputs as well as the last one.
  static Client client;
  // 200 fills four of the twelve places, so about a third of the byte values give it: 13 picks
  // index 1 and so 200, 16 picks index 4 and so 201. The 0 stands for a request that got no HTTP
  // status.
  static constexpr int kStatuses[] = {200, 200, 200, 200, 201, 204, 302, 400, 404, 500, 502, 0};
  const int status = kStatuses[data[1] % std::size(kStatuses)];
  // In order: the success flag, the status, the body and the error text. Statuses from 1 to 399
  // count as success, so 302 has no error text, while 404 and 0 give false and "failed". The input
  // is passed as the body in either case.
  client.http->reply = {
      status > 0 &&
              status<400, status, std::string(reinterpret_cast<const char*>(data) + 2, size - 2), status> 0 &&
              status < 400
          ? ""
          : "failed"};
  // The list has 32 entries, so a first byte of 33 selects index 1, the store request. Sending all
  // of them together lets replies to different operations meet in the same frame.
  const auto& operations = Operations();
  // One operation, or (from 128 on) all of them at once.
  if (data[0] < 128)
    operations[data[0] % operations.size()](*client.net);
  else
    for (const auto& operation : operations) operation(*client.net);
  // The operations above only queue their requests; the replies are read, and most faults would
  // show, in these frames.
  client.Settle();
  return 0;
}
