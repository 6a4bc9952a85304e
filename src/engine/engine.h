#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/clock.h"
#include "engine/off_loop.h"
#include "engine/routine.h"

namespace engine {

class Audio;
class Component;
class EventSystem;
class Input;
class Object;
class Physics;
class Renderer;
class Resources;
class SceneManager;
class TweenManager;

struct EngineOptions {
  std::filesystem::path assetsDir;
  // A real window; otherwise frames run headless (drawing, if asked for, goes to an offscreen target).
  bool window = false;
  // Draw frames at all (headless drawing is what screenshots and the benchmark use).
  bool drawing = true;
  int width = 540;
  int height = 960;
  bool audio = true;
  std::uint64_t seed = 1;
  std::unique_ptr<Clock> clock;  // the system clock when empty
};

// The engine of one running game: its clocks, random generator, scenes and systems, and the frame loop.
// One exists at a time and is reached through Engine::Get(); a test may make a fresh one after another.
//
// One frame, in this order: input, completed requests, start callbacks, per-frame callbacks, routines
// and delayed calls, tweens and animators, trigger contacts, destruction, drawing. On simulated time the
// wait for the work that left the frame loop follows (SimulatedFrame).
class Engine {
 public:
  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static Engine* TryGet();

  const EngineOptions& options() const { return options_; }
  Time& time() { return time_; }
  Random& random() { return random_; }
  Clock& clock() { return *options_.clock; }
  RoutineRunner& routines() { return routines_; }
  OffLoop& offLoop() { return offLoop_; }
  SceneManager& scenes() { return *scenes_; }
  Resources& resources() { return *resources_; }
  TweenManager& tweens() { return *tweens_; }
  Physics& physics() { return *physics_; }
  Audio& audio() { return *audio_; }
  Input& input() { return *input_; }
  EventSystem& eventSystem() { return *eventSystem_; }
  // Absent when the engine does not draw.
  Renderer* renderer() { return renderer_.get(); }

  // Runs one frame; `draw` false skips the drawing step (tests and the driver between screenshots).
  void Step(bool draw = true);
  // One frame of simulated time: Step, then a wait until the work that left the frame loop is back (see
  // OffLoop), so that the next frame finds it done whatever the load of the machine.
  void SimulatedFrame(bool draw = false);
  // The wait of SimulatedFrame alone, for a caller that has just run frames of its own with Step.
  void Settle();
  // Runs frames in real time until Quit(): a fixed step, a few frames of catch-up after a stall, sleeping
  // between frames.
  void Run();
  void Quit() { quit_ = true; }
  bool quitting() const { return quit_; }

  // Tells every component that the application was paused or resumed.
  void SetApplicationPaused(bool paused);

  // Internals used by objects and components.
  void QueueStart(Component* component);
  void QueueDestroy(Object* object);

 private:
  void RunStarts();
  void RunUpdates();
  void RunDestruction();

  EngineOptions options_;
  Time time_;
  Random random_;
  RoutineRunner routines_;
  OffLoop offLoop_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<EventSystem> eventSystem_;
  std::vector<Handle<Component>> pendingStarts_;
  std::vector<Handle<Object>> pendingDestroys_;
  bool quit_ = false;
  bool drawEveryFrame_ = false;
};

// Short forms used throughout the game.
inline Engine& Eng() {
  return Engine::Get();
}

}  // namespace engine
