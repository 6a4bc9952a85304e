#include "engine/physics.h"

#include <gtest/gtest.h>

#include "engine/colliders.h"
#include "engine/scene.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

// Counts the trigger contacts its object hears, by the other object's name.
class ContactLog : public Component {
 public:
  void OnTriggerEnter2D(Collider2D& other) override {
    log.push_back("enter " + other.node().name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit2D(Collider2D& other) override { log.push_back("exit " + other.node().name()); }
  std::vector<std::string> log;
  std::function<void(Collider2D&)> onEnter;
};

class PhysicsTest : public EngineTest {
 protected:
  Object* Box(const char* name, glm::vec2 pos, glm::vec2 size, int layer, Object* parent = nullptr) {
    auto object = std::make_unique<Object>(name);
    object->SetLayer(layer);
    object->transform().localPosition = {pos, 0.0f};
    object->AddComponent<BoxCollider2D>()->size = size;
    return parent ? parent->AddChild(std::move(object)) : engine_->scenes().AddRoot(std::move(object));
  }
  Object* Trigger(const char* name, glm::vec2 pos, float radius) {
    auto object = std::make_unique<Object>(name);
    object->transform().localPosition = {pos, 0.0f};
    auto* circle = object->AddComponent<CircleCollider2D>();
    circle->radius = radius;
    circle->isTrigger = true;
    object->AddComponent<ContactLog>();
    return engine_->scenes().AddRoot(std::move(object));
  }
  Physics& physics() { return engine_->physics(); }
};

}  // namespace

TEST_F(PhysicsTest, RayHitsTheNearestColliderOnTheMask) {
  const int wall = Physics::LayerMask("Wall");
  ASSERT_EQ(wall, 1 << 8);
  Box("far", {3.0f, 0.0f}, {0.2f, 2.0f}, Physics::kWallLayer);
  Box("near", {1.0f, 0.0f}, {0.2f, 2.0f}, Physics::kWallLayer);
  Box("monster", {0.5f, 0.0f}, {0.2f, 2.0f}, Physics::kEnemyLayer);

  auto hit = physics().Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, wall);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->node().name(), "near");
  EXPECT_NEAR(hit->distance, 0.9f, 1e-4f);
  EXPECT_NEAR(hit->point.x, 0.9f, 1e-4f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);

  EXPECT_EQ(physics().Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f)->collider->node().name(), "monster");
  EXPECT_FALSE(physics().Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 0.85f, wall));  // too short
  EXPECT_FALSE(physics().Raycast({0.0f, 0.0f}, {-1.0f, 0.0f}, 10.0f, wall));
  EXPECT_FALSE(physics().Raycast({0.0f, 0.0f}, {0.0f, 1.0f}, 10.0f, Physics::LayerMask("Player")));

  auto all = physics().RaycastAll({0.0f, 0.0f}, {2.0f, 0.0f}, 10.0f, Physics::LayerMask({"Wall", "Enemy"}));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider->node().name(), "monster");
  EXPECT_EQ(all[2].collider->node().name(), "far");

  // A ray that starts inside a collider meets it at once.
  auto inside = physics().Raycast({1.0f, 0.5f}, {1.0f, 0.0f}, 10.0f, wall);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->collider->node().name(), "near");
  EXPECT_FLOAT_EQ(inside->distance, 0.0f);
}

TEST_F(PhysicsTest, CollidersFollowTheirObjectsPlacement) {
  // A wall under a scaled and turned holder, as the board builds them; then moved, hidden, shown.
  Object* holder = engine_->scenes().AddRoot(std::make_unique<Object>("holder"));
  holder->transform().localScale = glm::vec3(2.0f);
  Object* wall = Box("wall", {1.0f, 0.0f}, {0.1f, 1.0f}, Physics::kWallLayer, holder);
  wall->transform().localAngle = 90.0f;  // now lying flat: 2 wide, 0.2 high, centred on (2, 0)
  const int mask = Physics::LayerMask("Wall");

  auto hit = physics().Raycast({2.5f, -5.0f}, {0.0f, 1.0f}, 10.0f, mask);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.9f, 1e-4f);
  EXPECT_FALSE(physics().Raycast({3.5f, -5.0f}, {0.0f, 1.0f}, 10.0f, mask));

  wall->transform().localPosition.x = 1.5f;  // seen from the next frame on
  Frames(1);
  EXPECT_TRUE(physics().Raycast({3.5f, -5.0f}, {0.0f, 1.0f}, 10.0f, mask));

  wall->SetActive(false);
  EXPECT_FALSE(physics().Raycast({3.5f, -5.0f}, {0.0f, 1.0f}, 10.0f, mask));
  wall->SetActive(true);
  EXPECT_TRUE(physics().Raycast({3.5f, -5.0f}, {0.0f, 1.0f}, 10.0f, mask));
}

TEST_F(PhysicsTest, TriggerContactsBeginAndEndOnceOnBothSides) {
  Object* piece = Box("piece", {0.0f, 0.0f}, {0.5f, 0.5f}, Physics::kPlayerLayer);
  piece->SetTag("player");
  auto* pieceLog = piece->AddComponent<ContactLog>();
  Object* monster = Trigger("monster", {3.0f, 0.0f}, 0.25f);
  auto* monsterLog = monster->GetComponent<ContactLog>();
  Box("wall", {10.0f, 0.0f}, {0.1f, 1.0f}, Physics::kWallLayer);  // two solid colliders never report

  for (int i = 0; i < 60; ++i) {  // walks through the piece and out the other side
    monster->transform().localPosition.x -= 0.1f;
    Frames(1);
  }
  EXPECT_EQ(monsterLog->log, (std::vector<std::string>{"enter piece", "exit piece"}));
  EXPECT_EQ(pieceLog->log, (std::vector<std::string>{"enter monster", "exit monster"}));
}

TEST_F(PhysicsTest, HidingOrDestroyingAColliderInContactEndsItCleanly) {
  Object* piece = Trigger("piece", {0.0f, 0.0f}, 0.3f);
  auto* pieceLog = piece->GetComponent<ContactLog>();
  Object* shuriken = Trigger("shuriken", {0.2f, 0.0f}, 0.1f);
  Object* pickup = Trigger("pickup", {-0.2f, 0.0f}, 0.1f);
  // The shuriken hides itself when it hits; the pickup destroys itself.
  shuriken->GetComponent<ContactLog>()->onEnter = [&](Collider2D&) { shuriken->SetActive(false); };
  pickup->GetComponent<ContactLog>()->onEnter = [&](Collider2D&) { pickup->Destroy(); };

  Frames(3);
  // Each went at once: the shuriken inside its own callback, the pickup at the end of the frame.
  EXPECT_EQ(pieceLog->log,
            (std::vector<std::string>{"enter shuriken", "exit shuriken", "enter pickup", "exit pickup"}));
  EXPECT_EQ(physics().colliderCount(), 1u);

  // Shown again where it was, it meets the piece afresh; destroyed while inside, the piece hears it go.
  pieceLog->log.clear();
  shuriken->GetComponent<ContactLog>()->onEnter = nullptr;
  shuriken->SetActive(true);
  Frames(1);
  EXPECT_EQ(pieceLog->log, (std::vector<std::string>{"enter shuriken"}));
  shuriken->Destroy();
  Frames(2);
  EXPECT_EQ(pieceLog->log, (std::vector<std::string>{"enter shuriken", "exit shuriken"}));
  EXPECT_EQ(physics().colliderCount(), 1u);
}

TEST(PhysicsLayersTest, NamesAndMasks) {
  EXPECT_EQ(Physics::NameToLayer("Wall"), 8);
  EXPECT_EQ(Physics::NameToLayer("Nowhere"), -1);
  EXPECT_EQ(Physics::LayerToName(10), "Enemy");
  EXPECT_EQ(Physics::LayerMask({"Wall", "Nowhere", "Player"}), (1 << 8) | (1 << 9));
}
