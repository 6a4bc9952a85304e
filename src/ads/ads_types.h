#pragma once

#include <functional>
#include <utility>

#include "engine/handle.h"
#include "engine/signal.h"

// The advert networks the mediation knows, as the settings asset stores them.
enum class AdsPlatform {
  None = 0,
  Google = 1,
  FaceBook = 2,
  IronSource = 3,
  Vendor = 4,
  Pangle = 5,
  Applovin = 6
};

// Why a show request did not end in a completed advert.
enum class KvAdError {
  NoAd = 0,       // the format is blocked, or no worker of it has an advert
  NotReady = 1,   // the chosen worker lost its advert before it was shown
  ShowFail = 2,   // the network could not show the advert
  NotFinish = 3,  // a rewarded advert closed before it earned its reward
};

enum class WorkState { Loading = 0, LoadFail = 1, LoadSuccess = 2 };

using AdsPlatformCallBack = std::function<void(AdsPlatform)>;
using AdsDoneCallBack = std::function<void()>;
using AdsFailCallBack = std::function<void(KvAdError)>;

const char* AdsPlatformName(AdsPlatform platform);

// Wraps `call` so that it does nothing once `owner` is gone: SDK callbacks may come after a worker or an
// initialiser has been replaced.
template <class F>
auto BindTo(const engine::Tracked* owner, F call) {
  return [alive = owner->Token(), call = std::move(call)](auto&&... args) {
    auto slot = alive.lock();
    if (slot && *slot) call(std::forward<decltype(args)>(args)...);
  };
}

// Subscribes `owner`'s member function `handler` to an SDK event, for as long as `owner` lives.
template <class Owner, class Class, class... Args, class... Params>
void Subscribe(engine::Signal<Args...>& event, Owner* owner, void (Class::*handler)(Params...)) {
  event.Add(owner, [owner, handler](Args... args) { (owner->*handler)(args...); });
}
