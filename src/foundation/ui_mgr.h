#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ui/event_trigger.h"
#include "foundation/base_manager.h"

// The four layer canvases, bottom to top.
enum class E_UI_Layer { Bot = 0, Mid = 1, Top = 2, System = 3 };

// Base of every meta-game panel. When it wakes it indexes the UI controls of its object and its visible
// descendants by object name, and routes each button's click to OnClick(name) and each toggle's change
// to OnValueChanged(name, value). Names in the templates are the contract between code and layout.
class BasePanel : public engine::Component {
 public:
  void Awake() final;
  virtual void ShowMe() {}
  virtual void HideMe() {}
  virtual void OnClick(const std::string& btnName) { (void)btnName; }
  virtual void OnValueChanged(const std::string& toggleName, bool value) {
    (void)toggleName;
    (void)value;
  }

  // The first control of type T indexed under `controlName`, or nullptr.
  template <class T>
  T* GetControl(const std::string& controlName) const {
    auto it = controlDic.find(controlName);
    if (it == controlDic.end()) return nullptr;
    for (auto& control : it->second)
      if (auto* t = dynamic_cast<T*>(control.get())) return t;
    return nullptr;
  }

 protected:
  // Runs after the control index, for panels that need more set-up when they wake.
  virtual void OnAwake() {}

 private:
  std::map<std::string, std::vector<engine::Handle<engine::Component>>> controlDic;
};

// Shows panels by name: the template "UI/" + name, parented to a layer canvas, cached by name while shown
// and destroyed when hidden.
class UIMgr : public BaseManager<UIMgr> {
 public:
  UIMgr();

  template <class T>
  void ShowPanel(const std::string& panelName, E_UI_Layer layer = E_UI_Layer::Mid,
                 std::function<void(T*)> callBack = {}) {
    ShowPanelBase(panelName, layer, [callBack = std::move(callBack)](BasePanel* panel) {
      if (callBack) callBack(dynamic_cast<T*>(panel));
    });
  }
  void HidePanel(const std::string& panelName);
  template <class T>
  T* GetPanel(const std::string& name) {
    return dynamic_cast<T*>(GetPanelBase(name));
  }
  engine::Object* GetLayerFather(E_UI_Layer layer) const;
  engine::Object* canvas() const { return canvas_.get(); }

  // Adds a handler for a pointer event of kind `type` to the control's event trigger.
  static void AddCustomEventListener(engine::Object* control, engine::EventTriggerType type,
                                     std::function<void(engine::PointerEventData&)> callBack);

 private:
  void ShowPanelBase(const std::string& panelName, E_UI_Layer layer,
                     std::function<void(BasePanel*)> callBack);
  BasePanel* GetPanelBase(const std::string& name);

  std::map<std::string, engine::Handle<BasePanel>> panelDic;
  engine::Handle<engine::Object> bot, mid, top, system;
  engine::Handle<engine::Object> canvas_;
};
