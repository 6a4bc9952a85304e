#pragma once

namespace engine {

// The sound device; silent when there is none.
class Audio {
 public:
  explicit Audio(bool enabled);
  ~Audio();
  bool available() const { return available_; }

 private:
  bool available_ = false;
};

}  // namespace engine
