// The pair of operations one ball-holder situation stands for: what runs once when the holder changes, and the
// processor that runs whenever the CPU looks for new work while that holder lasts.
#pragma once

#include <functional>
#include <utility>

namespace hoopduel {

struct HolderProcessor {
  using Operation = std::function<void()>;

  Operation TriggerAction;
  Operation StartAction;

  HolderProcessor(Operation trigger, Operation start)
      : TriggerAction(std::move(trigger)), StartAction(std::move(start)) {}
};

}  // namespace hoopduel
