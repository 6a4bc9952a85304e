#pragma once

#include "engine/component.h"

// A template's fixed caption from the string table: writes the text of `key` into the object's label when
// shown and again whenever the language changes.
//
//   <Text fontSize="56"/> <LocalText key="2008"/>
class LocalText : public engine::Component {
 public:
  void Configure(engine::Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh();

  int key_ = 0;
};
