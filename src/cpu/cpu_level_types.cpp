/*
 * Maps level names to factories through one table, so a new level class needs an entry there
 * before FindCpuLevelType can return it.
 */
#include "cpu/cpu_level_types.hpp"

#include "cpu/ai.hpp"
#include "cpu/ai_01.hpp"
#include "cpu/ai_02.hpp"
#include "cpu/ai_04.hpp"
#include "cpu/ai_05.hpp"
#include "cpu/ai_06.hpp"
#include "cpu/ai_07.hpp"
#include "cpu/cpu_08.hpp"
#include "cpu/cpu_09.hpp"

namespace hoopduel {
namespace {

template <class Level>
CpuLevelType TypeOf(std::string_view name) {
  return {name, [](engine::GameObject& object) -> AI& { return object.AddComponent<Level>(); },
          [] { return std::unique_ptr<AI>(std::make_unique<Level>()); }};
}

}  // namespace

const std::vector<CpuLevelType>& CpuLevelTypes() {
  // Built on the first call and kept for the program's life, so pointers from FindCpuLevelType
  // stay valid.
  static const std::vector<CpuLevelType> types = {
      TypeOf<AI>("AI"),       TypeOf<AI_01>("AI_01"), TypeOf<AI_02>("AI_02"),   TypeOf<AI_04>("AI_04"),
      TypeOf<AI_05>("AI_05"), TypeOf<AI_06>("AI_06"), TypeOf<AI_07>("AI_07"), TypeOf<CPU_08>("CPU_08"),
      TypeOf<CPU_09>("CPU_09")};
  return types;
}

// The match is exact and case-sensitive; callers must handle the null result.
const CpuLevelType* FindCpuLevelType(std::string_view name) {
  for (const CpuLevelType& type : CpuLevelTypes())
    if (type.name == name) return &type;
  return nullptr;
}

}  // namespace hoopduel
