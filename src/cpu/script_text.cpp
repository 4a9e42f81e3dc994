/*
 * Breaks script text down in stages: sections, then numbered lines, then the key and value of one
 * line. Sections and lines are views into the caller's text, which must outlive them, while the
 * parsed entry and process lines own their strings. EndingAt alone decides what ends a line, so
 * section starts and line numbers agree for every ending style.
 */
#include "cpu/script_text.hpp"

#include <charconv>

namespace hoopduel {
namespace {

// Length of the line ending at `at` (0 when there is none): "\r\n" is one ending.
std::size_t EndingAt(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  if (text[at] == '\r') return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
  return text[at] == '\n' ? 1 : 0;
}

int CountLineBreaks(std::string_view text) {
  int breaks = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t ending = EndingAt(text, i);
    breaks += ending > 0;
    // Stepping over the whole ending keeps "\r\n" from being counted twice.
    i += ending > 0 ? ending : 1;
  }
  return breaks;
}

// The piece between the first and second `separator`; none when the text has no separator at all.
bool SecondPiece(std::string_view text, char separator, std::string_view* piece) {
  const std::size_t first = text.find(separator);
  if (first == std::string_view::npos) return false;
  // With no second separator the piece runs to the end of the text, since find then returns npos
  // and substr accepts it.
  const std::string_view rest = text.substr(first + 1);
  *piece = rest.substr(0, rest.find(separator));
  return true;
}

struct KeyValue {
  std::string_view key;
  std::string_view value;
};

KeyValue SplitKeyValue(std::string_view line) {
  std::string_view middle;
  if (!SecondPiece(line, '.', &middle)) throw ScriptError("no '.' in the line (it should read 'label. key = value')");
  std::string_view value;
  if (!SecondPiece(middle, '=', &value)) throw ScriptError("no '=' after the first '.'");
  // The label before the first '.' is dropped. "5. 101 = Jump" gives key "101" and value " Jump",
  // which the callers trim.
  return {Trim(middle.substr(0, middle.find('='))), value};
}

}  // namespace

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  const std::size_t begin = text.find_first_not_of(kBlanks);
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(kBlanks) - begin + 1);
}

std::vector<ScriptSection> SplitSections(std::string_view text) {
  std::vector<ScriptSection> sections;
  int line = 1;
  for (std::size_t start = 0;;) {
    const std::size_t cut = text.find(kSectionSeparator, start);
    const std::string_view piece = text.substr(start, cut == std::string_view::npos ? cut : cut - start);
    sections.push_back({piece, line});
    if (cut == std::string_view::npos) return sections;
    line += CountLineBreaks(piece);
    start = cut + kSectionSeparator.size();
  }
}

// A final line break counts as starting one more line, so "a\n" gives 2.
int LastLine(std::string_view text) { return 1 + CountLineBreaks(text); }

std::vector<ScriptLine> ReadableLines(const ScriptSection& section) {
  std::vector<ScriptLine> lines;
  const std::string_view text = section.text;
  int number = section.firstLine;
  for (std::size_t start = 0;;) {
    std::size_t end = start;
    while (end < text.size() && EndingAt(text, end) == 0) ++end;
    const std::string_view line = text.substr(start, end - start);
    // Skipped lines still raise the number below, so faults point at the right line of the file.
    if (!line.empty() && !line.starts_with("//")) lines.push_back({line, number});
    const std::size_t ending = EndingAt(text, end);
    if (ending == 0) return lines;
    start = end + ending;
    ++number;
  }
}

EntryLine SplitEntryLine(std::string_view line) {
  const KeyValue parts = SplitKeyValue(line);
  EntryLine entry{std::string(parts.key), {}};
  std::string_view list = parts.value;
  for (;;) {
    const std::size_t bar = list.find("||");
    // An empty name is kept: "a ||" gives "a" and "".
    entry.names.emplace_back(Trim(list.substr(0, bar)));
    if (bar == std::string_view::npos) return entry;
    list.remove_prefix(bar + 2);
  }
}

ProcessLine SplitProcessLine(std::string_view line) {
  const KeyValue parts = SplitKeyValue(line);
  std::string_view value = Trim(parts.value);
  // from_chars takes no '+', the script may write one.
  const std::string_view digits = value.starts_with('+') ? value.substr(1) : value;
  ProcessLine process{std::string(parts.key), 0};
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), process.index);
  // The sign comparison refuses "+-5", where dropping the '+' would leave a valid "-5". The end
  // check refuses "12x", and a number too large for int comes back as an error.
  if (digits.empty() || digits.starts_with('-') != value.starts_with('-') || error != std::errc() ||
      end != digits.data() + digits.size())
    throw ScriptError("'" + std::string(value) + "' is not a process index (a whole number)");
  return process;
}

}  // namespace hoopduel
