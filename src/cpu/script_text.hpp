// The text format of the CPU's behaviour scripts: sections cut at "--Staus--", lines, comments, and the split of
// one entry line ("label. key = name || name") or process line ("label. key = index") into its parts.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hoopduel {

// A fault in a script: the line it is on (1-based, counted over the whole file) and what is wrong.
struct ScriptFault {
  int line = 0;
  std::string message;
};

// Raised by the line readers; the line number is filled in by whoever knows it.
class ScriptError : public std::runtime_error {
 public:
  explicit ScriptError(const std::string& message, int line = 0) : std::runtime_error(message), line_(line) {}
  int Line() const { return line_; }

 private:
  int line_;
};

inline constexpr std::string_view kSectionSeparator = "--Staus--";

struct ScriptSection {
  std::string_view text;
  int firstLine = 1;  // line number, in the whole file, of the section's first character
};

// Cuts at every separator, with no trimming: empty pieces are sections too.
std::vector<ScriptSection> SplitSections(std::string_view text);

// The number of the script's last line (for faults that belong to no line).
int LastLine(std::string_view text);

struct ScriptLine {
  std::string_view text;
  int number = 0;
};

// The lines the reader hands on: every line but the empty ones and those whose first two characters are "//".
// Lines end at "\n", "\r" or "\r\n". A line of blanks or an indented comment is kept: it is read like any other.
std::vector<ScriptLine> ReadableLines(const ScriptSection& section);

struct EntryLine {
  std::string key;
  std::vector<std::string> names;  // in line order, trimmed; may repeat
};

// "label. key = a || b" (text after a second "." or "=" is ignored). Throws ScriptError when the line has no
// "." or no "=" after its first ".".
EntryLine SplitEntryLine(std::string_view line);

struct ProcessLine {
  std::string key;
  int index = 0;
};

// "label. key = 1": as an entry line, the value a decimal integer with an optional sign.
ProcessLine SplitProcessLine(std::string_view line);

std::string_view Trim(std::string_view text);

}  // namespace hoopduel
