#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

class Moving;

// The piece's input and looks: turns a drag on the board into one move command, draws the travelled
// path as a line that ends at the piece, applies the skin's colour to piece, trail, glow, arrows and
// death burst, and keeps the darkness overlay round the piece.
class PlayerController : public engine::Component {
 public:
  static constexpr float kDragThreshold = 0.3f;
  static constexpr int kFirstSkin = 10001;
  static constexpr int kSkinCount = 9;
  static constexpr int kDarkSkin = 10004;

  void Configure(engine::Fields& fields) override;
  void Start() override;
  void Update() override;

  void InitLine();
  void SetPosLine(const glm::vec3& pos);
  void RemoveLine(const glm::vec3& pos);
  void SetColor(int SkinID);
  // The Dark mode shows the overlay whatever the skin.
  void SetDarkMode(bool dark);
  void UseHint();
  void Die();
  void ResetMovingState() { isMoving = false; }
  void SetDefauleScaleDark();
  void SetWidthLine(float r) { ratio = r * 5.0f; }
  void SetDefaultPosLine(const glm::vec3& pos) { posLine = pos; }
  glm::vec3 LastPoint() const;

  engine::LineRenderer* line() const { return lineRenderer_.get(); }
  engine::Object* darkHold() const { return darkHold_.get(); }
  engine::SpriteRenderer* skinIcon() const { return skinIcon_.get(); }
  int skin() const { return skin_; }
  const engine::Color& SkinColor(int SkinID) const;

  bool isMoving = false;
  glm::vec3 startPos{0.0f}, currentPos{0.0f};
  glm::vec3 posLine{0.0f};
  int vertexCount = 2;
  int numberLine = 0;
  float widthLine = 0.12f;
  float ratio = 1.0f;
  // The colours the skin gives the path line and the death particles.
  engine::Color mat;
  engine::Color matDieEffect;

 private:
  void CreateLine(int vertexCount);
  void ReadInput();
  engine::Routine UseHintCo();

  engine::Handle<Moving> moving_;
  engine::Handle<engine::LineRenderer> lineRenderer_;
  engine::Handle<engine::SpriteRenderer> skinIcon_;
  engine::Handle<engine::Object> light_, darkHold_;
  engine::Handle<engine::ParticleSystem> playerDieEffect_;
  std::vector<engine::Color> listColor_;
  std::vector<std::string> listSprite_;
  int skin_ = 0;
  bool dark_ = false;
  bool pressOnBoard_ = false;
};

// The angle in degrees (-180 to 180) between a drag and straight up, negative to the left.
float DragAngle(glm::vec2 drag);
