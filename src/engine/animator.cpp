/*
 * Reads animator controllers from XML and plays them on a node, one state at a time. Load parses
 * and checks a file once and shares the result, while an Animator keeps its own clock, pending
 * triggers and current state. Tick either takes one transition or moves the clock on, and Sample
 * turns the clock into a sprite frame or into scale, position and opacity. `state_` points into
 * the controller, so the two must change together.
 */
#include "engine/animator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/alpha.h"
#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/templates.h"
#include "engine/tween.h"

namespace engine {
namespace {

std::vector<float> Numbers(const char* text) {
  std::vector<float> out;
  std::istringstream in(text);
  // The classic locale fixes the decimal point as ".", whatever the program's global locale uses.
  in.imbue(std::locale::classic());
  float f;
  while (in >> f) out.push_back(f);
  return out;
}

// Reads one, two or three numbers, with `z` filling in a third that is not given. For a scale (z =
// 1), "2" gives (2, 2, 2) and "2 3" gives (2, 3, 1); for an offset (z = 0), "5" gives (5, 5, 0).
// An absent attribute gives nothing, and another count of numbers throws.
std::optional<glm::vec3> VectorAttribute(const pugi::xml_node& node, const char* name, float z,
                                         const std::string& file) {
  auto attr = node.attribute(name);
  if (!attr) return std::nullopt;
  auto n = Numbers(attr.value());
  if (n.size() == 1) return glm::vec3(n[0], n[0], z == 0.0f ? 0.0f : n[0]);
  if (n.size() == 2) return glm::vec3(n[0], n[1], z);
  if (n.size() == 3) return glm::vec3(n[0], n[1], n[2]);
  throw std::runtime_error(fmt::format("{}: bad {} \"{}\"", file, name, attr.value()));
}

// Splits at commas, trims the items and drops blank ones: "a, b,,c" gives a, b and c.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    auto first = item.find_first_not_of(" \t\n");
    auto last = item.find_last_not_of(" \t\n");
    if (first != std::string::npos) out.push_back(item.substr(first, last - first + 1));
  }
  return out;
}

// Linear between the two keys around `t` that carry the property; held before the first and after the last.
template <class V, class Get>
std::optional<V> Interpolate(const std::vector<AnimatorKey>& keys, float t, Get get) {
  const AnimatorKey* before = nullptr;
  const AnimatorKey* after = nullptr;
  // Needs the keys sorted by time: `before` ends as the last key at or before `t`, `after` as the
  // first at or after it. Keys that lack the property are passed over.
  for (auto& k : keys) {
    if (!get(k)) continue;
    if (k.time <= t) before = &k;
    if (k.time >= t && !after) after = &k;
  }
  if (!before && !after) return std::nullopt;
  if (!before) return *get(*after);
  // Two keys with the same time make a jump: at that moment the later one in the list wins. This
  // test also keeps the division below from dividing by zero.
  if (!after || after == before || after->time <= before->time) return *get(*before);
  // With values 2 at time 0 and 4 at time 1, t = 0.25 gives f = 0.25 and the result 2.5.
  float f = (t - before->time) / (after->time - before->time);
  return *get(*before) + (*get(*after) - *get(*before)) * f;
}

}  // namespace

// Frames decide first, then an explicit duration, then the time of the last key. Six frames at 12
// fps last 0.5 seconds, whatever `duration` says.
float AnimatorState::Length() const {
  if (!frames.empty()) return fps > 0.0f ? static_cast<float>(frames.size()) / fps : 0.0f;
  if (duration > 0.0f) return duration;
  float last = 0.0f;
  for (auto& k : keys) last = std::max(last, k.time);
  return last;
}

// The pointer leads into `states`, so it is good for as long as the controller lives; an unknown
// name gives null.
const AnimatorState* AnimatorController::Find(const std::string& name) const {
  for (auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const std::string& text,
                                                                    const std::string& file) {
  pugi::xml_document doc;
  auto result = doc.load_string(text.c_str());
  if (!result)
    throw std::runtime_error(fmt::format("{}: offset {}: {}", file, result.offset, result.description()));
  auto root = doc.child("animator");
  if (!root) throw std::runtime_error(file + ": no <animator> element");

  auto controller = std::make_shared<AnimatorController>();
  for (auto node : root.children()) {
    if (node.type() != pugi::node_element) continue;
    std::string tag = node.name();
    if (tag == "state") {
      AnimatorState state;
      state.name = node.attribute("name").value();
      if (state.name.empty()) throw std::runtime_error(file + ": a state without a name");
      state.frames = SplitList(node.attribute("frames").value());
      state.fps = node.attribute("fps").as_float(12.0f);
      state.duration = node.attribute("duration").as_float(0.0f);
      // Without a "loop" attribute, a state with frames repeats and one with keys alone plays
      // once.
      state.loop = node.attribute("loop").as_bool(!state.frames.empty());
      state.next = node.attribute("next").value();
      for (auto key : node.children("key")) {
        AnimatorKey k;
        k.time = key.attribute("t").as_float(0.0f);
        k.scale = VectorAttribute(key, "scale", 1.0f, file);
        k.offset = VectorAttribute(key, "offset", 0.0f, file);
        // Left unset when absent, so that Interpolate skips this key for opacity instead of
        // reading a zero.
        if (auto a = key.attribute("alpha")) k.alpha = a.as_float();
        state.keys.push_back(k);
      }
      // Interpolate relies on this order. The sort is stable so that keys with equal times stay in
      // file order, which decides the value after a jump.
      std::stable_sort(state.keys.begin(), state.keys.end(),
                       [](const AnimatorKey& a, const AnimatorKey& b) { return a.time < b.time; });
      if (state.frames.empty() && state.keys.empty())
        throw std::runtime_error(
            fmt::format("{}: state \"{}\" has neither frames nor keys", file, state.name));
      controller->states.push_back(std::move(state));
    } else if (tag == "transition") {
      controller->transitions.push_back(
          {node.attribute("trigger").value(), node.attribute("from").value(), node.attribute("to").value()});
    } else {
      throw std::runtime_error(fmt::format("{}: unknown element <{}>", file, tag));
    }
  }
  if (controller->states.empty()) throw std::runtime_error(file + ": no states");
  controller->defaultState = root.attribute("default").as_string(controller->states.front().name.c_str());
  // Names are checked after the whole file is read, since a transition or "next" may refer to a
  // state further down. Animator relies on these checks when it enters the result of Find without
  // testing it for null.
  auto known = [&](const std::string& name) { return controller->Find(name) != nullptr; };
  if (!known(controller->defaultState))
    throw std::runtime_error(fmt::format("{}: unknown default state \"{}\"", file, controller->defaultState));
  for (auto& t : controller->transitions)
    if (t.trigger.empty() || !known(t.to) || (!t.from.empty() && !known(t.from)))
      throw std::runtime_error(fmt::format("{}: bad transition on \"{}\"", file, t.trigger));
  for (auto& s : controller->states)
    if (!s.next.empty() && !known(s.next))
      throw std::runtime_error(fmt::format("{}: state \"{}\" leads to unknown \"{}\"", file, s.name, s.next));
  return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
  static std::map<std::filesystem::path, std::shared_ptr<const AnimatorController>> cache;
  auto& resources = Eng().resources();
  auto file = resources.Find(path, {".xml"});
  if (!file) {
    Log::Error(path + ": animator controller not found");
    return nullptr;
  }
  // The key is the file that was found, not the name asked for. Failed loads are not stored, so a
  // later call tries again.
  if (auto it = cache.find(*file); it != cache.end()) return it->second;
  auto text = ReadFile(*file);
  if (!text) {
    Log::Error(path + ": cannot read the animator controller");
    return nullptr;
  }
  try {
    auto controller = Parse(*text, path + ".xml");
    cache[*file] = controller;
    return controller;
  } catch (const std::exception& e) {
    Log::Error(e.what());
    return nullptr;
  }
}

// ---- Animator

void Animator::Configure(Fields& fields) {
  std::string path;
  if (fields.Get("controller", path)) {
    auto controller = AnimatorController::Load(path);
    if (!controller) fields.Fail("animator controller \"" + path + "\" is missing or bad");
    controller_ = std::move(controller);
  }
  fields.Get("unscaled", unscaled);
  fields.Get("speed", speed);
}

void Animator::Awake() {
  // Records the resting position that offset keys are added to. Taking it again later could record
  // a position that an offset has already moved.
  if (!homeTaken_) {
    home_ = transform().localPosition;
    homeTaken_ = true;
  }
}

void Animator::OnEnable() {
  // Enabling starts afresh: waiting triggers are dropped and the default state begins at time 0.
  // Enter samples at once, so its first pose shows before the first Tick.
  triggers_.clear();
  if (controller_) Enter(controller_->Find(controller_->defaultState), 0.0f);
  Eng().tweens().AddAnimator(this);
}

void Animator::OnDisable() {
  // The engine may already be gone at this point, and then there is nothing to unregister from.
  if (auto* e = Engine::TryGet()) e->tweens().RemoveAnimator(this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // The old state may have been freed together with its controller. A disabled animator stays
  // without a state until OnEnable enters the default one.
  state_ = nullptr;
  if (controller_ && isActiveAndEnabled()) Enter(controller_->Find(controller_->defaultState), 0.0f);
}

void Animator::SetTrigger(const std::string& name) {
  // A name waits at most once, however often it is set. It stays until a transition takes it,
  // ResetTrigger removes it or the animator is enabled again.
  if (std::find(triggers_.begin(), triggers_.end(), name) == triggers_.end()) triggers_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
  std::erase(triggers_, name);
}

void Animator::Play(const std::string& state, float normalizedTime) {
  const AnimatorState* s = controller_ ? controller_->Find(state) : nullptr;
  if (!s) {
    Log::Warning(fmt::format("{}: animator has no state \"{}\"", node().name(), state));
    return;
  }
  // The start is a fraction of the state's length: 0.5 in a 2-second state begins at 1 second.
  // Negative values count as 0.
  Enter(s, s->Length() * std::max(normalizedTime, 0.0f));
}

const std::string& Animator::currentState() const {
  static const std::string kNone;
  return state_ ? state_->name : kNone;
}

float Animator::normalizedTime() const {
  if (!state_) return 0.0f;
  float length = state_->Length();
  // A state that does not loop is not stopped at its end, so the result can pass 1. A state of
  // zero length counts as complete.
  return length > 0.0f ? time_ / length : 1.0f;
}

void Animator::Enter(const AnimatorState* state, float time) {
  state_ = state;
  time_ = time;
  ended_ = false;
  // No real frame has the index -1, so Sample sets the sprite even when the new state starts on
  // the same index as the old one.
  frame_ = -1;
  Sample();
}

void Animator::Tick() {
  if (!controller_ || !state_ || !isActiveAndEnabled()) return;
  // At most one transition a frame, taken by the oldest trigger that the current state answers.
  for (auto it = triggers_.begin(); it != triggers_.end(); ++it) {
    const AnimatorTransition* taken = nullptr;
    // For one trigger the first fitting transition in file order wins, and an empty `from` fits
    // whatever state is current. A trigger that nothing answers stays in the list for a later
    // state.
    for (auto& t : controller_->transitions)
      if (t.trigger == *it && (t.from.empty() || t.from == state_->name)) {
        taken = &t;
        break;
      }
    if (taken) {
      triggers_.erase(it);
      Enter(controller_->Find(taken->to), 0.0f);
      // Erasing has made the iterator invalid, so the loop must not go on. The new state also
      // keeps time 0 until the next Tick.
      return;
    }
  }

  const Time& clock = Eng().time();
  time_ += (unscaled ? clock.unscaledDeltaTime() : clock.deltaTime()) * speed;
  float length = state_->Length();
  // Wrapping keeps the overshoot: at length 0.5, a time of 0.6 becomes 0.1.
  if (state_->loop && length > 0.0f) time_ = std::fmod(time_, length);
  Sample();
  // The small tolerance lets a sum of frame times that rounds just below the length still count as
  // the end. `ended_` makes the event fire once per entry into the state.
  if (!state_->loop && !ended_ && time_ >= length - 1e-5f) {
    ended_ = true;
    const AnimatorState* ending = state_;
    onStateEnd.Invoke(ending->name);
    // A listener may have played another state, changed the controller or disabled the animator,
    // so "next" is followed only if the same state is still current.
    if (state_ == ending && !ending->next.empty() && isActiveAndEnabled())
      Enter(controller_->Find(ending->next), 0.0f);
  }
}

void Animator::Sample() {
  if (!state_) return;
  if (!state_->frames.empty()) {
    size_t count = state_->frames.size();
    // At 12 fps, time 0.3 gives 3.6 and so frame 3. Past the last frame a looping state starts
    // over and another holds its last frame.
    auto index = static_cast<size_t>(std::max(0.0f, std::floor(time_ * state_->fps)));
    index = state_->loop ? index % count : std::min(index, count - 1);
    // The sprite is set again just when the frame changes, not on every Tick.
    if (static_cast<int>(index) == frame_) return;
    frame_ = static_cast<int>(index);
    // The first component that can show a sprite gets the frame, and the rest are left alone.
    for (auto& c : node().components())
      if (auto* target = dynamic_cast<SpriteTarget*>(c.get())) {
        target->SetSprite(state_->frames[index]);
        break;
      }
    return;
  }
  // A property that no key carries is left as it is on the node. Offsets are added to the resting
  // position, not to the current one, so they do not build up from frame to frame.
  const auto& keys = state_->keys;
  if (auto s = Interpolate<glm::vec3>(keys, time_, [](const AnimatorKey& k) { return k.scale; }))
    transform().localScale = *s;
  if (auto o = Interpolate<glm::vec3>(keys, time_, [](const AnimatorKey& k) { return k.offset; }))
    transform().localPosition = home_ + *o;
  if (auto a = Interpolate<float>(keys, time_, [](const AnimatorKey& k) { return k.alpha; }))
    if (AlphaTarget* target = Tweens::AlphaOf(node())) target->SetAlpha(*a);
}

QB_COMPONENT(Animator);

}  // namespace engine
