// Direct HTTP requests beside the request layer: raw reply text to the callbacks, and pictures.
#include "backend/net_manager.h"
#include "backend/user_manager.h"
#include "engine/log.h"
#include "engine/render/sprite.h"
#include "platform/services.h"

namespace {

// Limits are in seconds. DirectTimeout picks one of the first two for the text requests; GetImage
// uses the third whatever the isLocal setting is.
constexpr double kLocalTimeoutSeconds = 10.0;
constexpr double kRemoteTimeoutSeconds = 20.0;
constexpr double kImageTimeoutSeconds = 7.0;

// Meeting point of the reply callback, which fills it, and the waiting routine, which reads
// `response` once `done` is true.
struct Exchange {
  bool done = false;
  platform::HttpResponse response;
};

// Sends `request` and gives the state that the routine waits on.
std::shared_ptr<Exchange> SendDirect(platform::HttpClient& http, platform::HttpRequest request) {
  // Shared by the callback and the routine, so a reply that comes after the routine was dropped
  // still writes into live memory.
  auto exchange = std::make_shared<Exchange>();
  http.Send(std::move(request), nullptr, [exchange](const platform::HttpResponse& response) {
    // The reply is copied in before `done` is raised, because `done` is what lets the waiting
    // routine go on and read it.
    exchange->response = response;
    exchange->done = true;
  });
  return exchange;
}

void AddIfSet(platform::HttpRequest& request, const char* name, const std::string& value) {
  // An empty value leaves the header out altogether instead of sending it blank.
  if (!value.empty()) request.headers.emplace_back(name, value);
}

}  // namespace

double NetManager::DirectTimeout() {
  return Platform().settings.isLocal ? kLocalTimeoutSeconds : kRemoteTimeoutSeconds;
}

void NetManager::StoreReconnection(Action reconnectionCallback) {
  // The action is only stored here, not run. Without an active manager it is dropped, and a newer
  // failure replaces the action of an older one.
  if (auto* self = Active()) self->reconnectionCallback = std::move(reconnectionCallback);
}

// Shared tail of HttpGet and HttpPost. The parameters are taken by value because the coroutine
// uses them after the wait, when the caller's own objects may be gone.
engine::Routine NetManager::TextExchange(platform::HttpRequest request, ReplyText successCallball,
                                         ReplyText failCallball, Action reconnectionCallback) {
  auto exchange = SendDirect(*Platform().http, std::move(request));
  // Conditions and awaitables are named locals: GCC 12 mishandles temporaries inside co_await expressions.
  auto done = [exchange] { return exchange->done; };
  auto arrived = engine::Until(done);
  co_await arrived;
  const platform::HttpResponse& response = exchange->response;
  if (!response.ok) {
    // Stored before the failure callback runs, so that callback already finds the new reconnection
    // action in place. A successful exchange leaves the stored one as it was.
    StoreReconnection(std::move(reconnectionCallback));
    // The caller gets the reply body here, not `response.error`.
    if (failCallball) failCallball(response.body);
  } else if (successCallball) {
    successCallball(response.body);
  }
}

// Not a coroutine itself: the token and timeout are read at the call, and the routine returned is
// the one from TextExchange.
engine::Routine NetManager::HttpGet(std::string url, std::optional<ReqUserInfo> info,
                                    ReplyText successCallball, ReplyText failCallball,
                                    Action reconnectionCallback) {
  platform::HttpRequest request;
  request.method = platform::HttpMethod::Get;
  request.url = std::move(url);
  request.timeoutSeconds = DirectTimeout();
  AddIfSet(request, "token", User().Token());
  // When info is given, both headers go out even if they are empty; HttpPost instead adds them
  // only for a non-empty reqID.
  if (info) {
    request.headers.emplace_back("reqID", info->reqID);
    request.headers.emplace_back("reqTag", info->reqTag);
  }
  return TextExchange(std::move(request), std::move(successCallball), std::move(failCallball),
                      std::move(reconnectionCallback));
}

engine::Routine NetManager::HttpPost(std::string url, ReqUserInfo headerInfo, ReplyText successCB,
                                     ReplyText failCB, Action reconnectionCallback) {
  platform::HttpRequest request;
  request.method = platform::HttpMethod::Post;
  request.url = std::move(url);
  request.timeoutSeconds = DirectTimeout();
  // The content travels as the form field reqBody. It is moved out, so nothing below may read
  // `headerInfo.content`.
  request.form.emplace_back("reqBody", std::move(headerInfo.content));
  AddIfSet(request, "Content-Type", headerInfo.contentTypeValue);
  AddIfSet(request, "token", User().Token());
  // An unset optional becomes an empty string, which AddIfSet drops, so unset and empty values
  // send the same request.
  AddIfSet(request, "rcs", headerInfo.rcsValue.value_or(""));
  AddIfSet(request, "platform", headerInfo.platformValue.value_or(""));
  // reqID decides for both headers: a reqTag without a reqID is not sent.
  if (!headerInfo.reqID.empty()) {
    request.headers.emplace_back("reqID", std::move(headerInfo.reqID));
    request.headers.emplace_back("reqTag", std::move(headerInfo.reqTag));
  }
  return TextExchange(std::move(request), std::move(successCB), std::move(failCB),
                      std::move(reconnectionCallback));
}

engine::Routine NetManager::GetImage(std::string url, SpriteCallback successCallball, Action failCallball,
                                     Action reconnectionCallback) {
  platform::HttpRequest request;
  request.method = platform::HttpMethod::Get;
  // Copied, not moved, because the address is needed again when the sprite is made from the bytes.
  request.url = url;
  request.timeoutSeconds = kImageTimeoutSeconds;
  AddIfSet(request, "token", User().Token());
  auto exchange = SendDirect(*Platform().http, std::move(request));
  auto done = [exchange] { return exchange->done; };
  auto arrived = engine::Until(done);
  co_await arrived;
  std::shared_ptr<engine::Sprite> texture;
  // The body is moved out here; after this only `ok` and `error` of the response are used.
  if (exchange->response.ok) texture = engine::Sprite::FromBytes(std::move(exchange->response.body), url);
  if (!texture) {
    // A failed exchange, or bytes that are no picture.
    if (!exchange->response.ok) engine::Log::Warning("[GetImage] " + exchange->response.error);
    StoreReconnection(std::move(reconnectionCallback));
    if (failCallball) failCallball();
    co_return;
  }
  // The callback runs one frame after the decode, not in the same one.
  auto nextFrame = engine::NextFrame();
  co_await nextFrame;
  if (successCallball) successCallball(texture);
  // The local reference lasts until the frame after the callback, so a sprite that nobody kept is
  // not released while the callback's frame is still running.
  auto frameAfter = engine::NextFrame();
  co_await frameAfter;
  // Whatever the callback kept stays; the routine's own reference goes.
  texture.reset();
}

void NetManager::GetImg(std::string url, SpriteCallback successCallball, Action failCallball,
                        Action reconnectionCallback) {
  // The manager runs the routine itself; the caller gets nothing to wait on and learns the outcome
  // from the callbacks.
  StartRoutine(GetImage(std::move(url), std::move(successCallball), std::move(failCallball),
                        std::move(reconnectionCallback)));
}
