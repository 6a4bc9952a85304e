#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Collider2D;

// What a ray met: the collider, the point and distance along the ray, and the surface normal there. A ray
// that starts inside a collider meets it at distance 0, its normal facing back along the ray.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  glm::vec2 point{0.0f};
  float distance = 0.0f;
  glm::vec2 normal{0.0f};
};

// Ray casts and trigger contacts over the enabled colliders of the visible objects. Colliders are kept in
// a bounding-volume tree that follows their objects once a frame: at the first query of the frame and in
// the contacts step. There are no dynamics; nothing pushes anything.
//
// Layers are 0 to 31, an object's layer is its colliders' layer, and queries take a mask of layers.
class Physics {
 public:
  static constexpr int kDefaultLayer = 0;
  static constexpr int kUiLayer = 5;
  static constexpr int kWallLayer = 8;
  static constexpr int kPlayerLayer = 9;
  static constexpr int kEnemyLayer = 10;
  static constexpr int kAllLayers = -1;

  // "Default", "UI", "Wall", "Player", "Enemy"; -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  static std::string_view LayerToName(int layer);
  // The mask of the named layers (unknown names add nothing).
  static int LayerMask(std::string_view name);
  static int LayerMask(std::initializer_list<std::string_view> names);

  Physics();
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // The nearest collider on `layerMask` along the ray from `origin` in direction `dir` (any length) within
  // `distance`.
  std::optional<RaycastHit2D> Raycast(glm::vec2 origin, glm::vec2 dir,
                                      float distance = std::numeric_limits<float>::infinity(),
                                      int layerMask = kAllLayers);
  // Every collider on the ray, nearest first.
  std::vector<RaycastHit2D> RaycastAll(glm::vec2 origin, glm::vec2 dir,
                                       float distance = std::numeric_limits<float>::infinity(),
                                       int layerMask = kAllLayers);

  // The contacts step: brings the tree up to date, then tells both sides of every pair (at least one a
  // trigger) that began overlapping (OnTriggerEnter2D) or stopped (OnTriggerExit2D).
  void Step();
  // Brings every collider's place in the tree up to date now.
  void SyncTransforms();
  size_t colliderCount() const;

  // Engine internals, called by colliders as they are enabled and disabled. A collider that goes ends its
  // contacts: the other side hears OnTriggerExit2D at once.
  void Register(Collider2D* collider);
  void Unregister(Collider2D* collider, bool notify);

 private:
  struct World;
  std::unique_ptr<World> world_;
};

}  // namespace engine
