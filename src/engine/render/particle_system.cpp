/*
 * Simulates short-lived particles on the CPU and draws them as sprite quads or small triangle
 * fans. Play restarts the emission state and fires the burst; Update then ages, moves and removes
 * particles before adding those due at the steady rate. DrawWorld changes no particle: it derives
 * size and colour from each one's age. Positions are fixed in world space at birth, so moving the
 * node later does not drag living particles along.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/render/draw_context.h"
#include "engine/render/sprite.h"
#include "engine/templates.h"

namespace engine {

QB_COMPONENT(ParticleSystem);

namespace {
constexpr float kPi = 3.14159265f;
constexpr int kDotSegments = 10;

Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void ParticleSystem::Configure(Fields& fields) {
  std::string path;
  if (fields.Get("sprite", path)) SetSprite(path);
  fields.Get("burstCount", burstCount);
  fields.Get("rate", rate);
  fields.Get("duration", duration);
  fields.Get("lifetime", lifetime);
  fields.Get("speed", speed);
  fields.Get("startSize", startSize);
  fields.Get("endSize", endSize);
  fields.Get("startColor", startColor);
  fields.Get("endColor", endColor);
  fields.Get("gravity", gravity);
  fields.Get("spread", spread);
  fields.Get("playOnAwake", playOnAwake);
  fields.Get("unscaledTime", unscaledTime);
  fields.Get("sortingOrder", sortingOrder_);
}

void ParticleSystem::SetSprite(const std::string& path) {
  sprite_ = path.empty() ? nullptr : Sprite::Load(path);
}

void ParticleSystem::Start() {
  if (playOnAwake) Play();
}

// Living particles are kept, so a repeated Play adds a burst to them; call Clear first for an
// empty start.
void ParticleSystem::Play() {
  emitting_ = true;
  emitTime_ = 0.0f;
  carry_ = 0.0f;
  Emit(burstCount);
  if (rate <= 0.0f) emitting_ = false;
}

void ParticleSystem::Stop() {
  emitting_ = false;
}

void ParticleSystem::Clear() {
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  auto& random = Engine::Get().random();
  glm::vec2 origin = node().WorldPosition();
  for (int i = 0; i < count; ++i) {
    float angle = (90.0f + random.Range(-spread * 0.5f, spread * 0.5f)) * kPi / 180.0f;
    // The max keeps the range in order when speed.y is below speed.x.
    float v = random.Range(speed.x, std::max(speed.x, speed.y));
    // Lives vary so that a burst does not vanish in one frame: a lifetime of 0.8 gives 0.6 to 0.8
    // seconds.
    particles_.push_back({origin, v * glm::vec2(std::cos(angle), std::sin(angle)), 0.0f,
                          lifetime * random.Range(0.75f, 1.0f)});
  }
}

void ParticleSystem::Update() {
  auto& time = Engine::Get().time();
  float dt = unscaledTime ? time.unscaledDeltaTime() : time.deltaTime();
  if (dt <= 0.0f) return;
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (emitting_) {
    emitTime_ += dt;
    carry_ += rate * dt;
    int n = static_cast<int>(carry_);
    // The fraction waits for later frames, or low rates would never emit: at rate 20 and dt 0.02,
    // carry_ grows by 0.4, so the third frame reaches 1.2, emits one and keeps 0.2.
    carry_ -= static_cast<float>(n);
    Emit(n);
    if (duration > 0.0f && emitTime_ >= duration) emitting_ = false;
  }
}

void ParticleSystem::DrawWorld(DrawContext& context) {
  TexturePtr texture;
  if (sprite_) texture = sprite_->Texture(context.sdl, startSize * context.PixelScale().x);
  for (auto& p : particles_) {
    float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    float size = startSize + (endSize - startSize) * t;
    Color color = Mix(startColor, endColor, t);
    if (size <= 0.0f) continue;
    if (texture) {
      glm::vec2 half(size * 0.5f);
      context.Quad(texture, p.position - half, p.position + half, {0, 0}, {1, 1}, color);
      continue;
    }
    std::vector<glm::vec2> points{p.position};
    std::vector<int> indices;
    for (int k = 0; k < kDotSegments; ++k) {
      float a = 2.0f * kPi * static_cast<float>(k) / kDotSegments;
      points.push_back(p.position + size * 0.5f * glm::vec2(std::cos(a), std::sin(a)));
      // Vertex 0 is the centre; the modulo closes the ring, so k = 9 gives 0, 10, 1.
      indices.insert(indices.end(), {0, 1 + k, 1 + (k + 1) % kDotSegments});
    }
    context.Triangles(nullptr, points, {}, indices, color);
  }
}

}  // namespace engine
