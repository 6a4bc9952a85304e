#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/alpha.h"
#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/canvas_group.h"

namespace engine {
namespace {

// Sums of frame times drift by a few ulps; anything this close to an end counts as there.
constexpr double kTimeSlack = 1e-5;
constexpr float kBackOvershoot = 1.70158f;
constexpr double kEndless = std::numeric_limits<double>::infinity();

}  // namespace

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
    }
    case Ease::InExpo:
      return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::InOutExpo:
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                      : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
  }
  return t;
}

// The state of one tween: its settings, its clock and how it applies its progress. Owned by the manager
// while it runs on its own, by its sequence once appended to one.
class TweenCore {
 public:
  virtual ~TweenCore() = default;

  float duration = 0.0f;
  float delay = 0.0f;
  Ease ease = Ease::Linear;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  std::function<void()> onComplete;

  double elapsed = 0.0;
  std::int64_t createdFrame = -1;
  bool started = false;
  bool finished = false;
  bool killed = false;
  bool inSequence = false;

  void Bind(const Tracked* target) {
    if (!target) return;
    bound_ = target->Token();
    isBound_ = true;
  }
  bool TargetAlive() const {
    if (!isBound_) return true;
    auto slot = bound_.lock();
    return slot && *slot;
  }

  virtual double FullDuration() const {
    if (loops < 0) return kEndless;
    return delay + static_cast<double>(duration) * std::max(loops, 1);
  }

  // Puts the tween at `t` seconds from its start, delay included; true once it is over.
  virtual bool Goto(double t) {
    if (t < delay - kTimeSlack) return false;
    if (!started) {
      started = true;
      Begin();
    }
    double local = std::max(0.0, t - delay);
    int passes = loops < 0 ? -1 : std::max(loops, 1);
    if (duration <= 0.0f) {
      ApplyPass(passes < 0 ? 0 : passes - 1, 1.0f);
      return passes >= 0;
    }
    if (passes >= 0 && local >= static_cast<double>(duration) * passes - kTimeSlack) {
      ApplyPass(passes - 1, 1.0f);
      return true;
    }
    int pass = static_cast<int>(std::floor(local / duration));
    double within = local - static_cast<double>(pass) * duration;
    ApplyPass(pass, static_cast<float>(within / duration));
    return false;
  }

  // Where Kill(true) leaves it: the end of the last pass, or of the current one when endless.
  virtual void GotoEnd() {
    if (!started) {
      started = true;
      Begin();
    }
    if (loops >= 0) {
      ApplyPass(std::max(loops, 1) - 1, 1.0f);
    } else {
      int pass =
          duration > 0.0f ? static_cast<int>(std::floor(std::max(0.0, elapsed - delay) / duration)) : 0;
      ApplyPass(pass, 1.0f);
    }
  }

 protected:
  virtual void Begin() {}
  // `amount` is the eased progress, counted in whole changes from the start value (beyond 1 when
  // incremental loops have added up).
  virtual void Apply(float amount) { (void)amount; }

 private:
  void ApplyPass(int pass, float fraction) {
    switch (loopType) {
      case LoopType::Restart:
        Apply(Evaluate(ease, fraction));
        break;
      case LoopType::Yoyo:
        Apply(Evaluate(ease, pass % 2 == 1 ? 1.0f - fraction : fraction));
        break;
      case LoopType::Incremental:
        Apply(static_cast<float>(pass) + Evaluate(ease, fraction));
        break;
    }
  }

  std::weak_ptr<Tracked*> bound_;
  bool isBound_ = false;
};

namespace {

// A tween of one value between a start, taken when it begins, and an end.
template <class V>
class ValueTween : public TweenCore {
 public:
  std::function<V()> read;  // empty: `from` is fixed
  std::function<void(V)> write;
  std::function<V(V from, V to)> change = [](V from, V to) { return to - from; };
  V from{};
  V to{};

 protected:
  void Begin() override {
    if (read) from = read();
    delta_ = change(from, to);
  }
  void Apply(float amount) override { write(from + delta_ * amount); }

 private:
  V delta_{};
};

// A scale that, moving its object once (not in an endless loop), tells it in each frame the largest scale
// it moves between. (An endless pulse comes back to the same few sizes, whose rasters are kept.)
class ScaleTween : public ValueTween<glm::vec3> {
 public:
  explicit ScaleTween(Object* target) : target_(target) {}

 protected:
  void Apply(float amount) override {
    ValueTween::Apply(amount);
    if (loops < 0) return;
    Object::ScaleMotion& motion = target_->scaleMotion();
    motion.largest = std::max({std::abs(from.x), std::abs(from.y), std::abs(to.x), std::abs(to.y)});
    motion.frame = Eng().time().frameCount();
  }

 private:
  Object* target_;  // alive whenever the tween is applied
};

template <class V>
TweenRef Start(std::shared_ptr<ValueTween<V>> tween, const Tracked* target, float seconds) {
  tween->duration = std::max(seconds, 0.0f);
  tween->Bind(target);
  TweenRef ref(tween);
  Eng().tweens().Add(std::move(tween));
  return ref;
}

float ShortestTurn(float from, float to) {
  float turn = std::fmod(to - from, 360.0f);
  if (turn > 180.0f) turn -= 360.0f;
  if (turn < -180.0f) turn += 360.0f;
  return turn;
}

}  // namespace

// A timeline of child tweens and callbacks. Passes after the first start over (Restart).
class SequenceCore : public TweenCore {
 public:
  struct Item {
    std::shared_ptr<TweenCore> tween;
    double at;
  };
  struct Call {
    double at;
    std::function<void()> call;
  };

  std::vector<Item> items;
  std::vector<Call> calls;
  double length = 0.0;
  double lastStart = 0.0;

  void Add(const TweenRef& ref, double at) {
    auto tween = ref.core();
    if (!tween || tween.get() == this) return;
    Eng().tweens().Detach(tween.get());
    tween->inSequence = true;
    if (tween->loops < 0) tween->loops = 1;  // an endless tween would never let the sequence end
    items.push_back({tween, at});
    lastStart = at;
    length = std::max(length, at + tween->FullDuration());
  }
  void AddCall(double at, std::function<void()> call) {
    // Kept in time order; calls at the same time run in the order they were added.
    auto it =
        std::upper_bound(calls.begin(), calls.end(), at, [](double t, const Call& c) { return t < c.at; });
    if (static_cast<size_t>(it - calls.begin()) < nextCall_) ++nextCall_;  // already behind us: skipped
    calls.insert(it, {at, std::move(call)});
    length = std::max(length, at);
  }

  double FullDuration() const override {
    if (loops < 0) return kEndless;
    return delay + length * std::max(loops, 1);
  }

  void GotoEnd() override {
    double passes = loops < 0 ? std::max(pass_, 0) + 1 : std::max(loops, 1);
    Goto(delay + length * passes);
  }

  bool Goto(double t) override {
    if (t < delay - kTimeSlack) return false;
    started = true;
    double local = std::max(0.0, t - delay);
    int passes = loops < 0 ? -1 : std::max(loops, 1);
    if (length <= 0.0) {
      if (pass_ < 0) RunTo(0, 0.0);
      return passes >= 0;
    }
    int pass = static_cast<int>(std::floor(local / length));
    double within = local - pass * length;
    bool done = passes >= 0 && local >= length * passes - kTimeSlack;
    if (done) {
      pass = passes - 1;
      within = length;
    }
    while (pass_ < pass) {
      if (pass_ >= 0) RunTo(pass_, length);
      if (killed || !TargetAlive()) return true;
      StartPass(pass_ + 1);
    }
    RunTo(pass, within);
    return done;
  }

 private:
  void StartPass(int pass) {
    pass_ = pass;
    nextCall_ = 0;
    for (auto& item : items) item.tween->finished = false;
  }

  void RunTo(int pass, double time) {
    if (pass != pass_) StartPass(pass);
    // By index, holding each child: a completion may append more to this sequence.
    for (size_t i = 0; i < items.size(); ++i) {  // NOLINT(modernize-loop-convert)
      std::shared_ptr<TweenCore> held = items[i].tween;
      TweenCore& child = *held;
      double at = items[i].at;
      // A finished child is left alone, so that later tweens of the same property are not overwritten.
      if (child.killed || child.finished || time < at - kTimeSlack) continue;
      if (!child.TargetAlive()) continue;
      bool childDone = child.Goto(std::min(time - at, child.FullDuration()));
      if (childDone && !child.finished) {
        child.finished = true;
        if (child.onComplete) Guarded("tween", child.onComplete);
      }
      if (killed || !TargetAlive()) return;
    }
    while (nextCall_ < calls.size() && calls[nextCall_].at <= time + kTimeSlack) {
      auto call = calls[nextCall_++].call;  // a copy: the call may add others
      Guarded("sequence", call);
      if (killed || !TargetAlive()) return;
    }
  }

  int pass_ = -1;
  size_t nextCall_ = 0;  // calls before it have run in this pass
};

// ---- TweenRef

TweenRef& TweenRef::SetEase(Ease ease) {
  if (auto c = core()) c->ease = ease;
  return *this;
}

TweenRef& TweenRef::SetDelay(float seconds) {
  if (auto c = core()) c->delay = std::max(seconds, 0.0f);
  return *this;
}

TweenRef& TweenRef::SetLoops(int loops, LoopType type) {
  if (auto c = core()) {
    c->loops = loops < 0 ? -1 : std::max(loops, 1);
    c->loopType = type;
  }
  return *this;
}

TweenRef& TweenRef::SetUpdate(bool unscaled) {
  if (auto c = core()) c->unscaled = unscaled;
  return *this;
}

TweenRef& TweenRef::OnComplete(std::function<void()> call) {
  if (auto c = core()) c->onComplete = std::move(call);
  return *this;
}

void TweenRef::Kill(bool complete) {
  auto c = core();
  if (!c || c->killed || c->finished) return;
  if (complete && c->TargetAlive()) {
    c->GotoEnd();
    c->finished = true;
    if (c->onComplete) Guarded("tween", c->onComplete);
  }
  c->killed = true;
  if (auto* e = Engine::TryGet(); e && !c->inSequence) e->tweens().Detach(c.get());
}

bool TweenRef::IsPlaying() const {
  auto c = core();
  return c && !c->killed && !c->finished && c->TargetAlive();
}

// ---- Sequence

Sequence::Sequence(const Tracked* owner) {
  auto core = std::make_shared<SequenceCore>();
  core->Bind(owner);
  core_ = core;
  Eng().tweens().Add(std::move(core));
}

SequenceCore* Sequence::sequence() const {
  auto c = core_.lock();
  return static_cast<SequenceCore*>(c.get());
}

Sequence& Sequence::Append(const TweenRef& tween) {
  if (auto* s = sequence()) s->Add(tween, s->length);
  return *this;
}

Sequence& Sequence::Join(const TweenRef& tween) {
  if (auto* s = sequence()) s->Add(tween, s->lastStart);
  return *this;
}

Sequence& Sequence::Insert(float at, const TweenRef& tween) {
  if (auto* s = sequence()) s->Add(tween, std::max(at, 0.0f));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* s = sequence()) s->length += std::max(seconds, 0.0f);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call) {
  if (auto* s = sequence()) s->AddCall(s->length, std::move(call));
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> call) {
  if (auto* s = sequence()) s->AddCall(std::max(at, 0.0f), std::move(call));
  return *this;
}

// ---- Starting tweens

namespace Tweens {

TweenRef Scale(Object* target, glm::vec3 to, float seconds) {
  std::shared_ptr<ValueTween<glm::vec3>> t = std::make_shared<ScaleTween>(target);
  t->read = [target] { return target->transform().localScale; };
  t->write = [target](glm::vec3 v) { target->transform().localScale = v; };
  t->to = to;
  return Start(std::move(t), target, seconds);
}

TweenRef Scale(Object* target, float to, float seconds) {
  return Scale(target, glm::vec3(to), seconds);
}

TweenRef Move(Object* target, glm::vec3 to, float seconds) {
  auto t = std::make_shared<ValueTween<glm::vec3>>();
  t->read = [target] { return target->transform().localPosition; };
  t->write = [target](glm::vec3 v) { target->transform().localPosition = v; };
  t->to = to;
  return Start(std::move(t), target, seconds);
}

TweenRef Rotate(Object* target, float toAngle, float seconds, RotateMode mode) {
  auto t = std::make_shared<ValueTween<float>>();
  t->read = [target] { return target->transform().localAngle; };
  t->write = [target](float v) { target->transform().localAngle = v; };
  if (mode == RotateMode::Fast) t->change = ShortestTurn;
  t->to = toAngle;
  return Start(std::move(t), target, seconds);
}

TweenRef Fade(AlphaTarget* target, float to, float seconds) {
  auto t = std::make_shared<ValueTween<float>>();
  t->read = [target] { return target->alpha(); };
  t->write = [target](float v) { target->SetAlpha(v); };
  t->to = to;
  return Start(std::move(t), dynamic_cast<const Tracked*>(target), seconds);
}

TweenRef Fade(Object* target, float to, float seconds) {
  // The alpha is looked up when the tween begins; an object without one still times out and completes.
  auto t = std::make_shared<ValueTween<float>>();
  auto alpha = std::make_shared<Handle<Tracked>>();
  t->read = [target, alpha] {
    AlphaTarget* a = target ? AlphaOf(*target) : nullptr;
    *alpha = dynamic_cast<Tracked*>(a);
    return a ? a->alpha() : 0.0f;
  };
  t->write = [alpha](float v) {
    if (auto* a = dynamic_cast<AlphaTarget*>(alpha->get())) a->SetAlpha(v);
  };
  t->to = to;
  return Start(std::move(t), target, seconds);
}

TweenRef Value(const Tracked* owner, float from, float to, float seconds, std::function<void(float)> setter) {
  auto t = std::make_shared<ValueTween<float>>();
  t->from = from;
  t->to = to;
  t->write = std::move(setter);
  return Start(std::move(t), owner, seconds);
}

TweenRef Value(const Tracked* owner, glm::vec3 from, glm::vec3 to, float seconds,
               std::function<void(glm::vec3)> setter) {
  auto t = std::make_shared<ValueTween<glm::vec3>>();
  t->from = from;
  t->to = to;
  t->write = std::move(setter);
  return Start(std::move(t), owner, seconds);
}

AlphaTarget* AlphaOf(Object& object) {
  if (auto* group = object.GetComponent<CanvasGroup>()) return group;
  for (auto& c : object.components())
    if (auto* a = dynamic_cast<AlphaTarget*>(c.get())) return a;
  return nullptr;
}

}  // namespace Tweens

// ---- TweenManager

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
  if (auto* e = Engine::TryGet()) tween->createdFrame = e->time().frameCount();
  running_.push_back(std::move(tween));
}

void TweenManager::Detach(TweenCore* tween) {
  std::erase_if(running_, [tween](const std::shared_ptr<TweenCore>& t) { return t.get() == tween; });
}

void TweenManager::AddAnimator(Animator* animator) {
  animators_.emplace_back(animator);
}

void TweenManager::RemoveAnimator(Animator* animator) {
  std::erase_if(animators_, [animator](const Handle<Animator>& h) { return !h || h.get() == animator; });
}

void TweenManager::Tick() {
  Engine& engine = Eng();
  const Time& time = engine.time();
  // A snapshot: tweens started or killed by callbacks change the list, not this pass.
  auto pass = running_;
  for (auto& tween : pass) {
    if (tween->killed || tween->finished || tween->inSequence) continue;
    if (!tween->TargetAlive()) {
      tween->killed = true;
      continue;
    }
    // A tween starts counting in the frame after the one that made it.
    if (tween->createdFrame == time.frameCount()) continue;
    tween->elapsed += tween->unscaled ? time.unscaledDeltaTime() : time.deltaTime();
    bool done = false;
    Guarded("tween", [&] { done = tween->Goto(tween->elapsed); });
    if (done && !tween->killed && tween->TargetAlive()) {
      tween->finished = true;
      if (tween->onComplete) Guarded("tween", tween->onComplete);
    } else if (done) {
      tween->finished = true;
    }
  }
  std::erase_if(running_, [](const std::shared_ptr<TweenCore>& t) {
    return t->killed || t->finished || t->inSequence || !t->TargetAlive();
  });

  auto animators = animators_;
  for (auto& h : animators)
    if (Animator* a = h.get()) Guarded("animator", [&] { a->Tick(); });
  std::erase_if(animators_, [](const Handle<Animator>& h) { return !h; });
}

void TweenManager::Clear() {
  running_.clear();
  animators_.clear();
}

}  // namespace engine
