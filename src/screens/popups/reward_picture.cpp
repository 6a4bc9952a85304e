#include "screens/popups/reward_picture.h"

#include "engine/render/sprite.h"
#include "engine/ui/image.h"

void ShowRewardPicture(engine::Image* image, const std::string* sprite) {
  if (!image) return;
  if (sprite && !sprite->empty()) {
    image->SetSprite(*sprite);
    image->SetEnabled(true);
  } else {
    image->SetSprite(std::shared_ptr<engine::Sprite>());
    image->SetEnabled(false);
  }
}
