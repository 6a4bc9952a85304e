#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/tween.h"

namespace engine {
class Button;
}

// The staged entrance of a list of rows: the rows are hidden at once, then row k (counted from 0) pops
// in at first + k * step seconds, on one timeline owned by `owner`. Rows gone by then are skipped.
engine::Sequence RevealRows(const engine::Component& owner, const std::vector<engine::Object*>& rows,
                            float first, float step);

// The children of a container, in order.
std::vector<engine::Object*> ChildrenOf(const engine::Object* container);

// Destroys every child of a container at once (last child first), so that a rebuilt list never meets
// the rows it replaces.
void DestroyChildren(engine::Object* container);

// Puts the scroll lists below `root` back at their top once `root` has popped in: a list cannot place its
// content while an ancestor is scaled to nothing, and would otherwise keep a position it could not work out.
void SettleScrolls(engine::Object* root);

// Gives a button another picture: through its chunky look when it has one (so that the pressed face
// follows), else on its own image.
void SetButtonFace(engine::Button* button, const std::string& sprite);

// Buys a good for money through the purchase manager; a game without one answers as a store that is not
// ready.
void BuyForMoney(const std::string& productId, std::function<void(const std::string&)> success,
                 std::function<void(const std::string&)> fail);
