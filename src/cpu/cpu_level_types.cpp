#include "cpu/cpu_level_types.hpp"

#include "cpu/ai.hpp"

namespace hoopduel {
namespace {

template <class Level>
CpuLevelType TypeOf(std::string_view name) {
  return {name, [](engine::GameObject& object) -> AI& { return object.AddComponent<Level>(); },
          [] { return std::unique_ptr<AI>(std::make_unique<Level>()); }};
}

}  // namespace

const std::vector<CpuLevelType>& CpuLevelTypes() {
  static const std::vector<CpuLevelType> types = {TypeOf<AI>("AI")};
  return types;
}

const CpuLevelType* FindCpuLevelType(std::string_view name) {
  for (const CpuLevelType& type : CpuLevelTypes())
    if (type.name == name) return &type;
  return nullptr;
}

}  // namespace hoopduel
