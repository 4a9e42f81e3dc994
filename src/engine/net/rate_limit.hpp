// A token bucket: so many messages a second on average, a burst of so many at most; what the relay server holds
// each connection to.
#pragma once

#include <algorithm>

namespace engine::net {

class RateLimit {
 public:
  RateLimit(double perSecond, double burst) : perSecond_(perSecond), burst_(burst), tokens_(burst) {}
  // True when one more message at `now` (seconds) stays within the limit.
  bool Take(double now) {
    tokens_ = std::min(burst_, tokens_ + (now - last_) * perSecond_);
    last_ = now;
    if (tokens_ < 1) return false;
    tokens_ -= 1;
    return true;
  }

 private:
  double perSecond_, burst_, tokens_;
  double last_ = 0;
};

}  // namespace engine::net
