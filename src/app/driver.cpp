/*
 * Turns text commands into input and simulated frames, and reports what the game shows as JSON.
 * Serve reads lines and passes each to Execute, which picks the command and turns exceptions into
 * error answers. Commands that need time advance the game through Frame, so nothing moves between
 * commands. Tap and wait find their target by name through FindVisible, while swipe and state rely
 * on the static hooks and fall back to defaults when those are empty.
 */
#include "app/driver.h"

#include <cmath>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/input.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr double kDefaultWaitSeconds = 10.0;
constexpr double kSwipeSettleSeconds = 10.0;
constexpr float kSwipeLength = 240.0f;
constexpr int kSwipeFrames = 4;

Json Ok() {
  return Json{{"ok", true}};
}
Json Error(const std::string& message) {
  return Json{{"ok", false}, {"error", message}};
}

// Builds the path from the object upwards, putting each parent in front: Buy, then Row/Buy, then
// Shop/Row/Buy.
std::string PathOf(const engine::Object& o) {
  std::string path(o.BaseName());
  for (const engine::Object* p = o.parent(); p; p = p->parent()) path.insert(0, "/").insert(0, p->BaseName());
  return path;
}

// Whether `path` ("name" or "Ancestor/name") names `o`.
bool Matches(const engine::Object& o, std::string_view path) {
  // The last step must be the object's own name; the others may skip levels. Shop/Buy matches
  // Canvas/Shop/Row/Buy, but Row/Shop/Buy does not, because Row is not above Shop.
  size_t slash = path.rfind('/');
  std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (o.BaseName() != last) return false;
  if (slash == std::string_view::npos) return true;
  std::string_view ancestors = path.substr(0, slash);
  const engine::Object* at = o.parent();
  // Each earlier step must name an ancestor, in order, at any depth.
  while (!ancestors.empty()) {
    size_t cut = ancestors.rfind('/');
    std::string_view step = cut == std::string_view::npos ? ancestors : ancestors.substr(cut + 1);
    while (at && at->BaseName() != step) at = at->parent();
    if (!at) return false;
    // Moving up past the match keeps one ancestor from serving two steps. Taking the nearest match
    // leaves the most ancestors for the remaining steps, so no backtracking is needed.
    at = at->parent();
    ancestors = cut == std::string_view::npos ? std::string_view{} : ancestors.substr(0, cut);
  }
  return true;
}

// Seen at full size and opacity: no pop-in or pop-out under way along its chain.
bool PoppedIn(const engine::Object& o) {
  for (const engine::Object* p = &o; p; p = p->parent()) {
    glm::vec3 s = p->transform().localScale;
    // Only a scale below 0.05 on either axis rejects the object: 0.5 passes, 0.04 does not.
    // Absolute values let mirrored objects with a scale of -1 count as full size.
    if (std::abs(std::abs(s.x) - 1.0f) > 0.01f || std::abs(std::abs(s.y) - 1.0f) > 0.01f) {
      // Objects scaled on purpose in their template keep that scale; only a shrunk-to-nothing one is hidden.
      if (std::abs(s.x) < 0.05f || std::abs(s.y) < 0.05f) return false;
    }
  }
  return engine::Ui::GroupAlpha(o) > 0.99f;
}

}  // namespace

Driver::Driver(GameApp& app) : app_(app) {}

void Driver::Frame() {
  app_.engine().SimulatedFrame(false);
}

void Driver::RunSeconds(double seconds) {
  // Rounded to the nearest frame, so a duration under half a frame runs none.
  int frames = static_cast<int>(std::lround(seconds / engine::Time::kFrameSeconds));
  for (int i = 0; i < frames && !app_.engine().quitting(); ++i) Frame();
}

engine::Object* Driver::FindVisible(const std::string& name) const {
  // Later layers draw above earlier ones; within a layer, later objects above earlier ones.
  std::vector<engine::Canvas*> layers = engine::Ui::Layers(false);
  // Gives the index of the nearest enclosing canvas that draws alone; canvases that do not are
  // passed over in favour of their parents. Objects under no listed layer get -1.
  auto layerOf = [&](const engine::Object& o) -> int {
    for (const engine::Object* p = &o; p; p = p->parent())
      if (auto* canvas = p->GetComponent<engine::Canvas>(); canvas && canvas->drawsAlone()) {
        for (size_t i = 0; i < layers.size(); ++i)
          if (layers[i] == canvas) return static_cast<int>(i);
        return -1;
      }
    return -1;
  };
  engine::Object* best = nullptr;
  // Starts below -1, so that an object outside the listed layers is still found when nothing
  // better matches.
  int bestLayer = -2;
  app_.engine().scenes().Walk(
      [&](engine::Object& o) {
        if (o.destroyed() || !Matches(o, name)) return;
        int layer = layerOf(o);
        // Equality counts, so among matches in one layer the one walked last wins, which is the
        // one drawn on top.
        if (layer >= bestLayer) {
          best = &o;
          bestLayer = layer;
        }
      },
      false);
  return best;
}

bool Driver::WaitFor(const std::string& name, double seconds) {
  int frames = static_cast<int>(std::lround(seconds / engine::Time::kFrameSeconds));
  // The bound is inclusive, so even a wait of zero seconds looks once. The object is looked up
  // anew each time because a frame may destroy or replace it.
  for (int i = 0; i <= frames; ++i) {
    if (engine::Object* o = FindVisible(name); o && PoppedIn(*o)) return true;
    if (app_.engine().quitting()) return false;
    Frame();
  }
  return false;
}

Json Driver::Tap(const std::string& name) {
  if (!WaitFor(name, kDefaultWaitSeconds)) return Error(fmt::format("{} did not appear", name));
  // WaitFor runs no frame after its successful look, so the same lookup finds the object again
  // here.
  engine::Object* target = FindVisible(name);
  glm::vec2 at = engine::Ui::CanvasCentre(*target);
  auto& events = app_.engine().eventSystem();
  engine::Object* taker = events.PressTarget(at);
  bool ours = false;
  // The press may land on the target or on something inside it, such as a button's label. The next
  // loop accepts the reverse, a named label whose enclosing button takes the press. Anything else
  // means the target is covered.
  for (const engine::Object* p = taker; p; p = p->parent()) ours = ours || p == target;
  for (const engine::Object* p = target; p && !ours; p = p->parent()) ours = p == taker;
  if (!taker || !ours)
    return Error(fmt::format("{} is covered by {}", name, taker ? PathOf(*taker) : std::string("nothing")));
  auto& input = app_.engine().input();
  input.InjectPointer(engine::PointerPhase::Down, at);
  // Press and release each get a frame of their own, so the game handles them as separate steps.
  Frame();
  input.InjectPointer(engine::PointerPhase::Up, at);
  Frame();
  return Ok();
}

Json Driver::Swipe(const std::string& direction) {
  glm::vec2 step;
  if (direction == "up")
    step = {0, 1};
  else if (direction == "down")
    step = {0, -1};
  else if (direction == "left")
    step = {-1, 0};
  else if (direction == "right")
    step = {1, 0};
  else
    return Error("swipe takes up, down, left or right");
  glm::vec2 from = boardCentre ? boardCentre() : glm::vec2(0.0f);
  auto& input = app_.engine().input();
  input.InjectPointer(engine::PointerPhase::Down, from);
  Frame();
  for (int i = 1; i <= kSwipeFrames; ++i) {
    // The pointer moves in equal parts, at 60, 120, 180 and 240 units from the start. The float
    // length comes first in the product, so the division is not an integer one.
    input.InjectPointer(engine::PointerPhase::Move, from + step * (kSwipeLength * i / kSwipeFrames));
    Frame();
  }
  input.InjectPointer(engine::PointerPhase::Up, from + step * kSwipeLength);
  Frame();
  int frames = static_cast<int>(kSwipeSettleSeconds / engine::Time::kFrameSeconds);
  // Ends early once the piece rests, the level is won or no level is present; without the hook no
  // settling frames run.
  for (int i = 0; i < frames && gameState; ++i) {
    GameState s = gameState();
    if (!s.present || s.resting || s.won) break;
    Frame();
  }
  return State();
}

Json Driver::Tree() const {
  Json objects = Json::array();
  app_.engine().scenes().Walk(
      [&](engine::Object& o) {
        if (!o.isUi() || o.destroyed() || engine::Ui::GroupAlpha(o) <= 0.01f) return;
        Json entry{{"path", PathOf(o)}};
        auto* text = o.GetComponent<engine::Text>();
        entry["text"] = text ? text->text() : "";
        auto* button = o.GetComponent<engine::Button>();
        // False also for a button that is there but disabled or not interactable, so a true entry
        // can take a press.
        entry["button"] = button && button->enabled() && button->IsInteractable();
        objects.push_back(std::move(entry));
      },
      false);
  Json out = Ok();
  out["objects"] = std::move(objects);
  return out;
}

Json Driver::State() const {
  Json out = Ok();
  engine::Scene* scene = app_.engine().scenes().activeScene();
  out["scene"] = scene ? scene->name() : "";
  // Without a hook the answer holds the defaults: an empty mode, level 0 and cell 0, 0.
  GameState s = gameState ? gameState() : GameState{};
  out["mode"] = s.mode;
  out["level"] = s.level;
  out["cell"] = Json::array({s.cellX, s.cellY});
  out["paused"] = s.paused;
  out["won"] = s.won;
  return out;
}

Json Driver::Execute(const std::string& line) {
  std::istringstream in(line);
  std::string command;
  in >> command;
  std::string rest;
  // Everything after the command word stays together, so tap accepts names with spaces, whereas
  // wait reads a single word and then its seconds.
  std::getline(in >> std::ws, rest);
  // Bad arguments, such as a step that is not a number, throw in std::stod and come back as an
  // error answer instead of ending the session.
  try {
    if (command == "step") {
      double seconds = std::stod(rest);
      // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
      if (!(seconds >= 0.0) || seconds > 36000.0) return Error("step takes seconds from 0 to 36000");
      RunSeconds(seconds);
      return Ok();
    }
    if (command == "wait") {
      std::istringstream args(rest);
      std::string name;
      double seconds = kDefaultWaitSeconds;
      args >> name;
      if (name.empty()) return Error("wait takes a name");
      // A failed extraction writes zero into seconds, so the default has to be put back.
      if (!(args >> seconds)) seconds = kDefaultWaitSeconds;
      return WaitFor(name, seconds) ? Ok() : Error(fmt::format("{} did not appear", name));
    }
    if (command == "tap") return rest.empty() ? Error("tap takes a name") : Tap(rest);
    if (command == "swipe") return Swipe(rest);
    if (command == "tree") return Tree();
    if (command == "state") return State();
    if (command == "link") {
      if (!deliverLink) return Error("the game takes no links yet");
      deliverLink(rest);
      Frame();
      return Ok();
    }
    if (command == "shot") {
      auto* renderer = app_.engine().renderer();
      if (!renderer) return Error("this game does not draw");
      renderer->Draw();
      return renderer->SaveScreenshot(rest) ? Ok() : Error(fmt::format("could not write {}", rest));
    }
  } catch (const std::exception& e) {
    return Error(e.what());
  }
  return Error(fmt::format("unknown command \"{}\"", command));
}

void Driver::Serve(std::istream& in, std::ostream& out) {
  std::string line;
  while (!app_.engine().quitting() && std::getline(in, line)) {
    if (line.empty()) continue;
    // std::endl flushes each answer, so that a caller on a pipe can read it before sending the
    // next command. Blank lines get no answer.
    out << Execute(line).dump() << std::endl;
  }
}
