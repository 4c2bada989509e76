#pragma once
// MyBloodUI (stand-in until the health bars): an animal's health bar; records its closes,
// opens and the fill it was last given.

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace core {

class MyBloodUI : public engine::Behaviour {
 public:
  virtual void Close() {
    ++closeCount_;
    shown_ = false;
  }
  virtual void Open() { shown_ = true; }
  // fill: health / full health, 0..1.
  virtual void SetBlood(float fill) { fill_ = fill; }

  int closeCount() const { return closeCount_; }
  bool shown() const { return shown_; }
  float fill() const { return fill_; }

 private:
  int closeCount_ = 0;
  bool shown_ = false;
  float fill_ = 1;
};

}  // namespace core
