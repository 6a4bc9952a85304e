/*
 * Panels are loaded from templates on demand, hung under one of four layer objects found below a
 * persistent canvas, and remembered by name until they are hidden. A show request either reuses
 * the remembered panel or starts an asynchronous load, whose completion places the object and
 * hands it to the caller. Each panel, when it wakes, builds its own index of controls and forwards
 * clicks and toggle changes to its virtual handlers. The cache holds handles, so a lookup has to
 * cope with an entry whose panel is already gone.
 */
#include "foundation/ui_mgr.h"

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "foundation/log_manager.h"
#include "foundation/res_mgr.h"

void BasePanel::Awake() {
  // The argument is a null pointer that only carries a type into the lambda; it is never
  // dereferenced.
  auto index = [this](auto* sample) {
    using T = std::remove_pointer_t<decltype(sample)>;
    for (T* control : node().GetComponentsInChildren<T>(false)) {
      std::string name(control->node().BaseName());
      // One object may carry several controls, so a name maps to a list: a Button with an Image on
      // the same object gives two entries, which GetControl tells apart by type.
      controlDic[name].push_back(control);
      if constexpr (std::is_same_v<T, engine::Button>) {
        // The name is captured by value because the local string dies with this pass of the loop.
        control->onClick.Add(this, [this, name] { OnClick(name); });
      } else if constexpr (std::is_same_v<T, engine::Toggle>) {
        control->onValueChanged.Add(this, [this, name](bool value) { OnValueChanged(name, value); });
      }
    }
  };
  index(static_cast<engine::Button*>(nullptr));
  index(static_cast<engine::Image*>(nullptr));
  index(static_cast<engine::Text*>(nullptr));
  index(static_cast<engine::Toggle*>(nullptr));
  index(static_cast<engine::ScrollRect*>(nullptr));
  // Runs last so that overrides can already use GetControl.
  OnAwake();
}

UIMgr::UIMgr() {
  auto& resources = ResMgr::GetInstance();
  engine::Object* root = resources.Load("UI/Canvas");
  if (root) {
    canvas_ = root;
    engine::Eng().scenes().DontDestroyOnLoad(root);
    bot = root->Find("Canvas_Bot");
    mid = root->Find("Canvas_Mid");
    top = root->Find("Canvas_Top");
    system = root->Find("Canvas_System");
  }
  if (engine::Object* events = resources.Load("UI/EventSystem"))
    engine::Eng().scenes().DontDestroyOnLoad(events);
}

engine::Object* UIMgr::GetLayerFather(E_UI_Layer layer) const {
  switch (layer) {
    case E_UI_Layer::Bot:
      return bot.get();
    case E_UI_Layer::Mid:
      return mid.get();
    case E_UI_Layer::Top:
      return top.get();
    case E_UI_Layer::System:
      return system.get();
  }
  return nullptr;
}

void UIMgr::ShowPanelBase(const std::string& panelName, E_UI_Layer layer,
                          std::function<void(BasePanel*)> callBack) {
  if (BasePanel* cached = panelDic[panelName].get()) {
    cached->ShowMe();
    if (callBack) callBack(cached);
    return;
  }
  // The operator[] lookup above leaves an empty entry for an unknown name; drop it while the load
  // is pending.
  panelDic.erase(panelName);
  ResMgr::GetInstance().LoadAsync<engine::Object>(
      "UI/" + panelName, [this, panelName, layer, callBack = std::move(callBack)](engine::Object* object) {
        if (!object) return;
        // A second show of a name that was still loading: keep the first copy.
        if (BasePanel* cached = panelDic[panelName].get()) {
          object->Destroy();
          cached->ShowMe();
          if (callBack) callBack(cached);
          return;
        }
        engine::Object* father = GetLayerFather(layer);
        // A missing layer object falls back to the bottom layer.
        if (!father) father = bot.get();
        if (father) object->SetParent(father);
        auto& t = object->transform();
        t.localPosition = glm::vec3(0.0f);
        t.localScale = glm::vec3(1.0f);
        t.SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
        BasePanel* panel = object->GetComponent<BasePanel>();
        if (!panel) {
          object->Destroy();
          return;
        }
        // On a fresh load the callback runs before ShowMe, so it can fill the panel first; on a
        // cached panel ShowMe comes first.
        if (callBack) callBack(panel);
        // The callback may have got rid of the panel, which must then be neither shown nor cached.
        if (!panel->object()) return;
        panel->ShowMe();
        panelDic[panelName] = panel;
      });
}

void UIMgr::HidePanel(const std::string& panelName) {
  auto it = panelDic.find(panelName);
  if (it == panelDic.end()) return;
  BasePanel* panel = it->second.get();
  // Forgotten before HideMe runs, so a lookup made from inside HideMe no longer finds the closing
  // panel.
  panelDic.erase(it);
  if (!panel) return;
  panel->HideMe();
  panel->node().Destroy();
}

BasePanel* UIMgr::GetPanelBase(const std::string& name) {
  LogManager::Log("[Qj][lucky]" + name);
  auto it = panelDic.find(name);
  if (it == panelDic.end() || !it->second) return nullptr;
  // The handle is dereferenced so that typeid reports the derived panel class and not BasePanel.
  LogManager::Log("[Qj][lucky]" + it->second->node().name() + " " + typeid(*it->second.get()).name());
  return it->second.get();
}

void UIMgr::AddCustomEventListener(engine::Object* control, engine::EventTriggerType type,
                                   std::function<void(engine::PointerEventData&)> callBack) {
  if (!control) return;
  auto* trigger = control->GetComponent<engine::EventTrigger>();
  if (!trigger) trigger = control->AddComponent<engine::EventTrigger>();
  trigger->AddListener(type, std::move(callBack));
}
