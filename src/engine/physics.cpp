#include "engine/physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <unordered_map>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/colliders.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"

namespace engine {
namespace {

struct NamedLayer {
  std::string_view name;
  int layer;
};
constexpr std::array kLayerNames{
    NamedLayer{"Default", Physics::kDefaultLayer}, NamedLayer{"UI", Physics::kUiLayer},
    NamedLayer{"Wall", Physics::kWallLayer},       NamedLayer{"Player", Physics::kPlayerLayer},
    NamedLayer{"Enemy", Physics::kEnemyLayer},
};

// Longest ray taken for "no limit": far beyond any board or screen.
constexpr float kFarAway = 1.0e6f;
// Outlines thinner than this have no area and meet nothing.
constexpr float kMinArea = 1.0e-10f;
// The tree pads every box by a fixed margin meant for metre-sized bodies; a board's walls are a fraction
// of a unit apart. Working in 1/16 units shrinks the padding to match (a power of two keeps it exact).
constexpr float kTreeScale = 16.0f;
// The grid that short rays along an axis look in: cells of a quarter unit (in tree units here), and the
// most cells a box may span across before it is kept on the list that every such ray checks.
constexpr float kGridCell = 0.25f * kTreeScale;
constexpr int kMaxGridSpan = 16;

b2Vec2 B2(glm::vec2 v) {
  return {v.x, v.y};
}
b2Vec2 Tree(glm::vec2 v) {
  return {v.x * kTreeScale, v.y * kTreeScale};
}
glm::vec2 Glm(b2Vec2 v) {
  return {v.x, v.y};
}
glm::vec2 Apply(const Affine& m, glm::vec2 p) {
  glm::vec3 r = m * glm::vec3(p, 1.0f);
  return {r.x, r.y};
}

}  // namespace

int Physics::NameToLayer(std::string_view name) {
  for (auto& n : kLayerNames)
    if (n.name == name) return n.layer;
  return -1;
}

std::string_view Physics::LayerToName(int layer) {
  for (auto& n : kLayerNames)
    if (n.layer == layer) return n.name;
  return {};
}

int Physics::LayerMask(std::string_view name) {
  int layer = NameToLayer(name);
  return layer < 0 ? 0 : 1 << layer;
}

int Physics::LayerMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (auto name : names) mask |= LayerMask(name);
  return mask;
}

// The tree, the world outline of every registered collider, and the trigger pairs in contact.
struct Physics::World {
  struct Entry {
    std::uint64_t id = 0;
    Collider2D* collider = nullptr;
    int proxy = -1;
    bool built = false;
    bool empty = true;
    Affine placement{0.0f};
    ColliderShape outline;
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2AABB bounds{};
    // The grid cells the bounds cover (inclusive), or `wide` when too many or not finite.
    bool binned = false, wide = false;
    int cellLo[2] = {0, 0}, cellHi[2] = {0, 0};
    std::uint64_t seen = 0;  // the last grid query that met it
    const b2Shape& shape() const {
      return outline.kind == ColliderShape::Kind::Circle ? static_cast<const b2Shape&>(circle) : polygon;
    }
  };
  struct Contact {
    Handle<Collider2D> a;
    Handle<Collider2D> b;
    bool toldA = false;  // each side hears of the end only if it heard of the start
    bool toldB = false;
  };
  using Pair = std::pair<std::uint64_t, std::uint64_t>;

  b2DynamicTree tree;
  // The same boxes binned in a uniform grid: a short ray along an axis finds its few candidates in one or
  // two cells, several times faster than walking the tree. Each cell keeps the boxes themselves, so that
  // the entries that do not meet the ray are never touched.
  struct Slot {
    b2AABB bounds;
    Entry* entry;
  };
  std::unordered_map<std::uint64_t, std::vector<Slot>> grid;
  std::vector<Entry*> wide;
  std::uint64_t gridQueries = 0;
  std::unordered_map<std::uint64_t, std::unique_ptr<Entry>> entries;
  std::map<Pair, Contact> contacts;
  std::uint64_t nextId = 1;
  std::int64_t syncedFrame = -1;
  b2Transform identity;

  World() { identity.SetIdentity(); }

  static Pair Key(std::uint64_t a, std::uint64_t b) { return a < b ? Pair{a, b} : Pair{b, a}; }

  static std::uint64_t CellKey(int x, int y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
  }

  // The cells from `lo` to `hi` (tree units); false when they are too many or the box is not finite.
  static bool CellRange(b2Vec2 lo, b2Vec2 hi, int (&cellLo)[2], int (&cellHi)[2]) {
    const float from[2] = {lo.x, lo.y}, to[2] = {hi.x, hi.y};
    for (int axis = 0; axis < 2; ++axis) {
      float a = std::floor(from[axis] / kGridCell), b = std::floor(to[axis] / kGridCell);
      if (!std::isfinite(a) || !std::isfinite(b) || std::abs(a) > 1.0e8f || std::abs(b) > 1.0e8f ||
          b - a >= kMaxGridSpan)
        return false;
      cellLo[axis] = static_cast<int>(a);
      cellHi[axis] = static_cast<int>(b);
    }
    return true;
  }

  // Files the entry under the cells its bounds cover now.
  void Bin(Entry& e) {
    Unbin(e);
    int lo[2], hi[2];
    bool fits = CellRange(e.bounds.lowerBound, e.bounds.upperBound, lo, hi);
    e.binned = true;
    e.wide = !fits;
    if (e.wide) {
      wide.push_back(&e);
      return;
    }
    std::copy(lo, lo + 2, e.cellLo);
    std::copy(hi, hi + 2, e.cellHi);
    for (int x = lo[0]; x <= hi[0]; ++x)
      for (int y = lo[1]; y <= hi[1]; ++y) grid[CellKey(x, y)].push_back({e.bounds, &e});
  }

  void Unbin(Entry& e) {
    if (!e.binned) return;
    e.binned = false;
    if (e.wide) {
      std::erase(wide, &e);
      return;
    }
    for (int x = e.cellLo[0]; x <= e.cellHi[0]; ++x)
      for (int y = e.cellLo[1]; y <= e.cellHi[1]; ++y) {
        auto cell = grid.find(CellKey(x, y));
        if (cell == grid.end()) continue;
        std::erase_if(cell->second, [&](const Slot& slot) { return slot.entry == &e; });
        if (cell->second.empty()) grid.erase(cell);
      }
  }

  // Rebuilds the world outline from the collider's current placement; false when nothing changed.
  static bool Rebuild(Entry& e) {
    Affine m = e.collider->node().LocalToWorld();
    ColliderShape outline = e.collider->Shape();
    if (e.built && m == e.placement && outline == e.outline) return false;
    e.built = true;
    e.placement = m;
    e.outline = outline;
    glm::vec2 centre = Apply(m, outline.centre);
    if (outline.kind == ColliderShape::Kind::Circle) {
      float scale = std::max(glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1])));
      float r = outline.radius * scale;
      e.empty = !(r > 0.0f);
      e.circle.m_p = Tree(centre);
      e.circle.m_radius = std::max(r, 0.0f) * kTreeScale;
      e.bounds.lowerBound = Tree(centre - glm::vec2(r));
      e.bounds.upperBound = Tree(centre + glm::vec2(r));
      return true;
    }
    glm::vec2 h = outline.size * 0.5f;
    std::array<glm::vec2, 4> corners{
        Apply(m, outline.centre + glm::vec2(-h.x, -h.y)), Apply(m, outline.centre + glm::vec2(h.x, -h.y)),
        Apply(m, outline.centre + glm::vec2(h.x, h.y)), Apply(m, outline.centre + glm::vec2(-h.x, h.y))};
    float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    if (det < 0.0f) std::swap(corners[1], corners[3]);  // a mirrored placement turns the winding round
    float area = std::abs(det) * std::abs(outline.size.x * outline.size.y);
    glm::vec2 lo = corners[0], hi = corners[0];
    for (auto& c : corners) {
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
    }
    e.bounds.lowerBound = Tree(lo);
    e.bounds.upperBound = Tree(hi);
    e.empty = !(area > kMinArea);
    if (e.empty) return true;
    // Set directly rather than through the hull builder, which merges close points of thin walls.
    b2PolygonShape& p = e.polygon;
    p.m_count = 4;
    p.m_radius = 0.0f;
    p.m_centroid = Tree(centre);
    for (int i = 0; i < 4; ++i) {
      glm::vec2 edge = corners[(i + 1) % 4] - corners[i];
      p.m_vertices[i] = Tree(corners[i]);
      glm::vec2 n = glm::normalize(glm::vec2(edge.y, -edge.x));
      p.m_normals[i] = B2(n);
    }
    return true;
  }

  void Sync() {
    for (auto& [id, e] : entries)
      if (Rebuild(*e)) {
        tree.MoveProxy(e->proxy, e->bounds, b2Vec2(0.0f, 0.0f));
        Bin(*e);
      }
    if (auto* engine = Engine::TryGet()) syncedFrame = engine->time().frameCount();
  }

  void SyncOncePerFrame() {
    auto* engine = Engine::TryGet();
    if (!engine || engine->time().frameCount() != syncedFrame) Sync();
  }

  // Gathers hits along a ray: the nearest in `best`, or every one in `hits` when `all`.
  struct RayQuery {
    World* world;
    int mask;
    bool all;
    b2Vec2 origin;  // in tree units
    glm::vec2 worldOrigin;
    glm::vec2 dir;
    float length;
    std::optional<RaycastHit2D> best;
    std::vector<RaycastHit2D> hits;

    float RayCastCallback(const b2RayCastInput& input, int32 proxy) {
      auto* e = static_cast<Entry*>(world->tree.GetUserData(proxy));
      if (e->empty) return input.maxFraction;
      int layer = e->collider->layer();
      if (layer < 0 || layer > 31 || !(mask & (1 << layer))) return input.maxFraction;
      float fraction;
      glm::vec2 normal;
      b2RayCastOutput out;
      if (e->shape().RayCast(&out, input, world->identity, 0)) {
        fraction = out.fraction;
        normal = Glm(out.normal);
      } else if (b2TestOverlap(e->bounds, b2AABB{origin, origin}) &&
                 e->shape().TestPoint(world->identity, origin)) {
        fraction = 0.0f;  // starts inside
        normal = -dir;
      } else {
        return input.maxFraction;
      }
      RaycastHit2D hit{e->collider, worldOrigin + dir * (fraction * length), fraction * length, normal};
      if (all) {
        hits.push_back(hit);
        return input.maxFraction;
      }
      best = hit;
      return fraction;  // nothing farther than this can be the nearest
    }
  };

  // Hands the candidates of a box query to a ray query, shortening the ray as nearer hits turn up.
  struct AxisQuery {
    RayQuery* ray;
    b2RayCastInput* input;
    bool QueryCallback(int32 proxy) {
      float f = ray->RayCastCallback(*input, proxy);
      if (!ray->all && f < input->maxFraction) input->maxFraction = f;
      return true;
    }
  };

  RayQuery Cast(glm::vec2 origin, glm::vec2 dir, float distance, int mask, bool all) {
    RayQuery query{this, mask, all, Tree(origin), origin, dir, 0.0f, std::nullopt, {}};
    float len = glm::length(dir);
    if (!(len > 0.0f) || !(distance > 0.0f)) return query;
    query.dir = dir / len;
    query.length = std::min(distance, kFarAway);
    SyncOncePerFrame();
    b2RayCastInput input{Tree(origin), Tree(origin + query.dir * query.length), 1.0f};
    if (query.dir.x == 0.0f || query.dir.y == 0.0f) {
      // Straight along an axis (as wall sensors look): the ray's own box holds every candidate. A short
      // ray finds them in the grid; a long one by box tests down the tree, which beat the general ray walk.
      AxisQuery axis{&query, &input};
      b2AABB box{b2Min(input.p1, input.p2), b2Max(input.p1, input.p2)};
      int lo[2], hi[2];
      if (CellRange(box.lowerBound, box.upperBound, lo, hi)) {
        const std::uint64_t stamp = ++gridQueries;
        auto visit = [&](const b2AABB& bounds, Entry* e) {
          if (!b2TestOverlap(bounds, box) || e->seen == stamp) return;
          e->seen = stamp;
          axis.QueryCallback(e->proxy);
        };
        for (Entry* e : wide) visit(e->bounds, e);
        for (int x = lo[0]; x <= hi[0]; ++x)
          for (int y = lo[1]; y <= hi[1]; ++y)
            if (auto cell = grid.find(CellKey(x, y)); cell != grid.end())
              for (const Slot& slot : cell->second) visit(slot.bounds, slot.entry);
      } else {
        tree.Query(&axis, box);
      }
    } else {
      tree.RayCast(&query, input);
    }
    if (all)
      std::stable_sort(query.hits.begin(), query.hits.end(),
                       [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    return query;
  }

  // Collects the pairs that overlap now, each with a trigger on at least one side.
  struct PairQuery {
    World* world;
    Entry* self;
    std::vector<Pair>* found;
    bool QueryCallback(int32 proxy) {
      auto* other = static_cast<Entry*>(world->tree.GetUserData(proxy));
      if (other == self || other->empty) return true;
      if (&other->collider->node() == &self->collider->node()) return true;
      if (other->collider->isTrigger && other->id < self->id) return true;  // found from its side
      if (b2TestOverlap(&self->shape(), 0, &other->shape(), 0, world->identity, world->identity))
        found->push_back(Key(self->id, other->id));
      return true;
    }
  };

  std::vector<Pair> Overlaps() {
    std::vector<Pair> found;
    for (auto& [id, e] : entries) {
      if (!e->collider->isTrigger || e->empty) continue;
      PairQuery query{this, e.get(), &found};
      tree.Query(&query, e->bounds);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
  }
};

namespace {

// Tells every component of `self`'s object about `other`. Either may go away in a callback.
void Tell(const Handle<Collider2D>& self, const Handle<Collider2D>& other, bool enter) {
  Collider2D* c = self.get();
  if (!c || !other) return;
  Handle<Object> object = &c->node();
  for (size_t i = 0;; ++i) {
    Object* o = object.get();
    Collider2D* b = other.get();
    if (!o || !b || i >= o->components().size()) return;
    Component* listener = o->components()[i].get();
    if (enter)
      Guarded("OnTriggerEnter2D", [&] { listener->OnTriggerEnter2D(*b); });
    else
      Guarded("OnTriggerExit2D", [&] { listener->OnTriggerExit2D(*b); });
  }
}

}  // namespace

Physics::Physics() : world_(std::make_unique<World>()) {}
Physics::~Physics() = default;

size_t Physics::colliderCount() const {
  return world_->entries.size();
}

void Physics::Register(Collider2D* collider) {
  if (collider->physicsId != 0) return;
  auto entry = std::make_unique<World::Entry>();
  entry->id = world_->nextId++;
  entry->collider = collider;
  World::Rebuild(*entry);
  entry->proxy = world_->tree.CreateProxy(entry->bounds, entry.get());
  world_->Bin(*entry);
  collider->physicsId = entry->id;
  world_->entries.emplace(entry->id, std::move(entry));
}

void Physics::Unregister(Collider2D* collider, bool notify) {
  std::uint64_t id = collider->physicsId;
  auto it = world_->entries.find(id);
  if (it == world_->entries.end()) return;
  world_->tree.DestroyProxy(it->second->proxy);
  world_->Unbin(*it->second);
  world_->entries.erase(it);
  collider->physicsId = 0;

  Handle<Collider2D> self = collider;
  std::vector<Handle<Collider2D>> others;
  for (auto c = world_->contacts.begin(); c != world_->contacts.end();) {
    if (c->first.first == id || c->first.second == id) {
      const World::Contact& contact = c->second;
      bool selfIsA = contact.a == self;
      if (selfIsA ? contact.toldB : contact.toldA) others.push_back(selfIsA ? contact.b : contact.a);
      c = world_->contacts.erase(c);
    } else {
      ++c;
    }
  }
  if (!notify) return;
  for (auto& other : others) Tell(other, self, false);
}

void Physics::SyncTransforms() {
  world_->Sync();
}

std::optional<RaycastHit2D> Physics::Raycast(glm::vec2 origin, glm::vec2 dir, float distance, int layerMask) {
  return world_->Cast(origin, dir, distance, layerMask, false).best;
}

std::vector<RaycastHit2D> Physics::RaycastAll(glm::vec2 origin, glm::vec2 dir, float distance,
                                              int layerMask) {
  return std::move(world_->Cast(origin, dir, distance, layerMask, true).hits);
}

void Physics::Step() {
  World& w = *world_;
  w.Sync();
  std::vector<World::Pair> now = w.Overlaps();

  std::vector<World::Contact> ended;
  std::vector<World::Pair> began;
  for (auto c = w.contacts.begin(); c != w.contacts.end();) {
    if (!std::binary_search(now.begin(), now.end(), c->first)) {
      ended.push_back(c->second);
      c = w.contacts.erase(c);
    } else {
      ++c;
    }
  }
  for (auto& pair : now) {
    if (w.contacts.contains(pair)) continue;
    w.contacts.emplace(
        pair, World::Contact{w.entries.at(pair.first)->collider, w.entries.at(pair.second)->collider});
    began.push_back(pair);
  }

  for (auto& contact : ended) {
    if (contact.toldA) Tell(contact.a, contact.b, false);
    if (contact.toldB) Tell(contact.b, contact.a, false);
  }
  // A callback may hide or remove either side; a contact that has gone meanwhile is not announced further.
  for (auto& pair : began) {
    auto it = w.contacts.find(pair);
    if (it == w.contacts.end()) continue;
    it->second.toldA = true;
    Handle<Collider2D> a = it->second.a, b = it->second.b;
    Tell(a, b, true);
    it = w.contacts.find(pair);
    if (it == w.contacts.end()) continue;
    it->second.toldB = true;
    Tell(b, a, true);
  }
}

}  // namespace engine
