/*
 * Turns the frame's pointer events into handler calls on UI objects. Process brings the layout up
 * to date, replays the events in order and then notes whether the pointer is over the UI. Hit
 * testing takes layers from the top down and, inside a layer, children from last to first;
 * handlers are then sought from the hit object towards its ancestors. Press stores the handlers it
 * finds, and Move and Release send to those wherever the pointer goes, until the press ends or a
 * drag takes it over.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace engine {
namespace {

template <class T>
Component* FindHandler(Object* from) {
  // A null start gives nullptr, so a missed hit test can be passed straight in. Inactive or
  // disabled handlers are passed over and the search goes on upwards.
  for (Object* o = from; o; o = o->parent())
    for (auto& c : o->components())
      if (c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) return c.get();
  return nullptr;
}

template <class T, class F>
void Send(const Handle<Component>& target, F call) {
  // The interface is looked up on each call, because a stored component may lack it: a press
  // handler that is no PointerUpHandler simply gets no release.
  if (Component* c = target.get())
    if (auto* handler = dynamic_cast<T*>(c)) Guarded("input", [&] { call(*handler); });
}

// True makes HitTree drop the object together with its whole subtree.
bool BlocksNothing(const Object& o) {
  for (auto& c : o.components())
    if (auto* group = dynamic_cast<CanvasGroup*>(c.get());
        group && group->enabled() && !group->blocksRaycasts)
      return true;
  return false;
}

bool IsOtherLayer(const Object& o, const Object* layerRoot) {
  // The layer's own root is exempt, or its pass would end at once. Other such canvases are skipped
  // because HitLayer visits them separately.
  if (&o == layerRoot) return false;
  auto* canvas = o.GetComponent<Canvas>();
  return canvas && canvas->enabled() && canvas->drawsAlone();
}

Object* HitTree(Object& o, const Affine& m, glm::vec2 point, const Object* layerRoot) {
  if (!o.activeSelf() || o.destroyed() || IsOtherLayer(o, layerRoot) || BlocksNothing(o)) return nullptr;
  bool inside = false;
  // An object scaled to zero has no inverse matrix, so it counts as not under the point.
  if (std::abs(glm::determinant(m)) > 1e-12f) {
    glm::vec3 local = glm::inverse(m) * glm::vec3(point, 1.0f);
    inside = Ui::LocalRect(o).Contains({local.x, local.y});
  }
  // Children may reach beyond their parent, so a point outside it ends the search only when a mask
  // clips them.
  if (!inside)
    if (auto* mask = o.GetComponent<RectMask>(); mask && mask->enabled()) return nullptr;
  for (size_t i = o.children().size(); i-- > 0;) {
    Object& child = *o.children()[i];
    if (Object* hit = HitTree(child, m * Ui::LocalMatrix(child), point, layerRoot)) return hit;
  }
  if (inside)
    for (auto& c : o.components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && g->raycastTarget()) return &o;
  return nullptr;
}

Object* HitLayer(Canvas& canvas, glm::vec2 point) {
  Object& root = canvas.node();
  Affine m(1.0f);
  if (!canvas.isRootCanvas()) {
    // The walk starts at the nested canvas and never visits its ancestors, so a hidden one, or a
    // group that lets presses through, has to be found here.
    for (Object* o = root.parent(); o; o = o->parent())
      if (!o->activeSelf() || BlocksNothing(*o)) return nullptr;
    m = Ui::ToCanvas(root);
  }
  return HitTree(root, m, point, &root);
}

}  // namespace

Object* EventSystem::HitTest(glm::vec2 canvasPos) const {
  // Overlay layers lie above the world, so they are asked before those drawn in it.
  for (bool inWorld : {false, true}) {
    auto layers = Ui::Layers(inWorld);
    for (size_t i = layers.size(); i > 0; --i)
      if (Object* hit = HitLayer(*layers[i - 1], canvasPos)) return hit;
  }
  return nullptr;
}

Object* EventSystem::PressTarget(glm::vec2 canvasPos) const {
  Object* hit = HitTest(canvasPos);
  if (!hit) return nullptr;
  // A click handler is preferred even when a press handler is nearer to the hit; Press fills
  // pointerPress by the same preference.
  if (Component* c = FindHandler<PointerClickHandler>(hit)) return c->object();
  if (Component* c = FindHandler<PointerDownHandler>(hit)) return c->object();
  return hit;
}

glm::vec2 EventSystem::CanvasToWorld(glm::vec2 canvasPos) {
  Camera* camera = Camera::main();
  return camera ? camera->ScreenToWorld(canvasPos) : canvasPos;
}

void EventSystem::Process() {
  // Hit tests read the rectangles, so layout has to come before the first event.
  Ui::LayoutAll();
  Input& input = Engine::Get().input();
  for (const PointerEvent& e : input.events()) {
    switch (e.kind) {
      case PointerEvent::Kind::Down:
        Press(e.position);
        break;
      case PointerEvent::Kind::Move:
        Move(e.position);
        break;
      case PointerEvent::Kind::Up:
        Release(e.position);
        break;
      case PointerEvent::Kind::Wheel:
        Scroll(e.position, e.wheel);
        break;
    }
  }
  // Tested after the events, since their handlers may have opened or closed UI under the pointer.
  pointerOverUi_ = HitTest(input.pointerPosition()) != nullptr;
}

void EventSystem::Press(glm::vec2 position) {
  // A second Down without an Up first ends the earlier press, so its handlers still get their
  // release and end of drag.
  if (pressed_) Release(data_.position);
  data_ = PointerEventData{};
  data_.position = data_.pressPosition = position;
  Object* hit = HitTest(position);
  pressed_ = true;
  pressTakenByUi_ = hit != nullptr;
  data_.pressRaycast = hit;
  pressHandler_ = FindHandler<PointerDownHandler>(hit);
  clickHandler_ = FindHandler<PointerClickHandler>(hit);
  dragHandler_ = FindHandler<DragHandler>(hit);
  data_.pointerPress = clickHandler_   ? clickHandler_->object()
                       : pressHandler_ ? pressHandler_->object()
                                       : nullptr;
  data_.pointerDrag = dragHandler_ ? dragHandler_->object() : nullptr;
  data_.eligibleForClick = static_cast<bool>(clickHandler_);
  Send<PointerDownHandler>(pressHandler_, [&](PointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::Move(glm::vec2 position) {
  if (!pressed_) return;
  data_.delta = position - data_.position;
  data_.position = position;
  // Measured from where the press began, so small steps add up: moves of 10 and 7 units in one
  // direction make 17 and start a drag.
  if (dragHandler_ && !data_.dragging && glm::length(position - data_.pressPosition) >= kDragThreshold) {
    data_.dragging = true;
    // A drag taken by another object (a scroll view around a button) ends the press: no click.
    Object* dragObject = dragHandler_->object();
    Object* pressObject = data_.pointerPress.get();
    if (dragObject != pressObject) {
      Send<PointerUpHandler>(pressHandler_, [&](PointerUpHandler& h) { h.OnPointerUp(data_); });
      // The release was just sent, so clearing the handler keeps Release from sending it twice.
      pressHandler_.reset();
      clickHandler_.reset();
      data_.eligibleForClick = false;
    }
    Send<DragHandler>(dragHandler_, [&](DragHandler& h) { h.OnBeginDrag(data_); });
  }
  if (data_.dragging) Send<DragHandler>(dragHandler_, [&](DragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release(glm::vec2 position) {
  if (!pressed_) return;
  // A release at a new place counts as a move first, so it can still start a drag and cancel the
  // click.
  if (position != data_.position) Move(position);
  Send<PointerUpHandler>(pressHandler_, [&](PointerUpHandler& h) { h.OnPointerUp(data_); });
  // The hit test is repeated, and the click counts only if it leads to the same component as at
  // the press.
  if (data_.eligibleForClick && clickHandler_ &&
      FindHandler<PointerClickHandler>(HitTest(position)) == clickHandler_.get())
    Send<PointerClickHandler>(clickHandler_, [&](PointerClickHandler& h) { h.OnPointerClick(data_); });
  if (data_.dragging) Send<DragHandler>(dragHandler_, [&](DragHandler& h) { h.OnEndDrag(data_); });
  // data_ and pressTakenByUi_ are left as they are, so the last press can still be queried until
  // the next one.
  pressed_ = false;
  pressHandler_.reset();
  clickHandler_.reset();
  dragHandler_.reset();
}

void EventSystem::Scroll(glm::vec2 position, float notches) {
  Handle<Component> target = FindHandler<ScrollHandler>(HitTest(position));
  // Separate data keeps a wheel turn during a press from disturbing the drag state in data_.
  PointerEventData data;
  data.position = position;
  data.scrollDelta = notches;
  Send<ScrollHandler>(target, [&](ScrollHandler& h) { h.OnScroll(data); });
}

}  // namespace engine
