#pragma once
// IReset: a pooled object that resets itself when the pool hands it out again.

namespace core {

class IReset {
 public:
  virtual ~IReset() = default;
  virtual void ResetStatus() = 0;
};

}  // namespace core
