// The range and kind of every configuration field, as one table, and the checker that holds a loaded file to
// it. A value outside its range is a configuration error naming the file and the field, found at start.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/record.hpp"

namespace hoopduel::app {

struct FieldRange {
  enum class Kind {
    Number,    // a finite number in [min, max]
    Integer,   // a whole number in [min, max]
    Items,     // a list of min to max items
    Word,      // one of `words` ("a|b|c")
    Includes,  // the values found there include every one of `words`
    Flags,     // a word of `max` digits, each 0 or 1, none given twice
  };
  const char* file;   // "court.json"
  const char* field;  // "hoop.zones[].size.x": "[]" is every item of a list, "a|b" either member
  Kind kind;
  double min = 0;
  double max = 0;
  const char* words = "";
};

// Every rule the shipped configuration is held to, file by file.
const std::vector<FieldRange>& ConfigRanges();

// The first value in `root` (the text of `file`) that breaks a rule, as "field 'path': why"; nothing if none.
std::optional<std::string> CheckRanges(std::string_view file, const engine::json::Json& root);

// The rules as a Markdown table, for the documentation.
std::string DescribeConfigRanges();

}  // namespace hoopduel::app
