#pragma once

#include <string>

namespace engine {
class Image;
}

// Shows a reward's picture by sprite path; with none (a kind the popup has no picture for) the image
// shows nothing rather than a blank box.
void ShowRewardPicture(engine::Image* image, const std::string* sprite);
