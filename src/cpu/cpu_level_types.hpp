// Every CPU level class under the name the configuration's level list and the tools use for it.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/game_object.hpp"

namespace hoopduel {

class AI;

struct CpuLevelType {
  std::string_view name;
  std::function<AI&(engine::GameObject&)> AddTo;  // puts the level's component on an object
  std::function<std::unique_ptr<AI>()> Make;      // a detached one, for checking its script
};

const std::vector<CpuLevelType>& CpuLevelTypes();
// Null when no level class has that name.
const CpuLevelType* FindCpuLevelType(std::string_view name);

}  // namespace hoopduel
