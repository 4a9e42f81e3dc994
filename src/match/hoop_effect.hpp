// A picture effect that a hoop sets off (the clean-shot shine, the slam-dunk burst). The court only starts it;
// what it looks like is the front end's.
#pragma once

namespace hoopduel {

class HoopEffect {
 public:
  virtual ~HoopEffect() = default;
  virtual void Play() = 0;
};

}  // namespace hoopduel
