#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/render/world_renderer.h"

namespace engine {

class Sprite;

// A small emitter of particles in world space: a burst on Play, and optionally a steady rate while playing.
// Each particle flies out at a random angle within `spread` degrees of straight up, slows under gravity,
// and changes size and colour over its life. Without a sprite, particles are round dots.
class ParticleSystem : public Component, public WorldRenderer {
 public:
  void Configure(Fields& fields) override;
  void Start() override;
  void Update() override;
  void DrawWorld(DrawContext& context) override;

  void Play();
  void Stop();  // no new particles; the living ones finish
  void Clear();
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  size_t particleCount() const { return particles_.size(); }
  void SetSprite(const std::string& path);

  int burstCount = 20;
  float rate = 0.0f;      // particles per second while playing
  float duration = 1.0f;  // seconds of emission at `rate`; 0 = until stopped
  float lifetime = 0.8f;
  glm::vec2 speed{1.0f, 3.0f};  // world units per second, min and max
  float startSize = 0.25f;
  float endSize = 0.0f;
  Color startColor;
  Color endColor = Color{1.0f, 1.0f, 1.0f, 0.0f};
  float gravity = 0.0f;  // world units per second squared, downwards
  float spread = 360.0f;
  bool playOnAwake = false;
  bool unscaledTime = false;

 private:
  struct Particle {
    glm::vec2 position, velocity;
    float age = 0.0f, life = 1.0f;
  };
  void Emit(int count);

  std::shared_ptr<Sprite> sprite_;
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float emitTime_ = 0.0f;
  float carry_ = 0.0f;
};

}  // namespace engine
