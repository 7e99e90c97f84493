// The floor's one optional argument, read from the command line the process was given
// (GetCommandLineW) rather than through the shell's parser: shell32 is not among what the
// floor may load, as the program's window needs it no more than the floor's does.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace footprint {

// What follows the program's name, without the quotes around it: empty when nothing does, none
// when more than one argument does or a quote is left open. The argument is a path, which holds
// no quote, so a quote only ever encloses.
inline std::optional<std::wstring> singleArgument(std::wstring_view line) {
  static constexpr std::wstring_view kBlank = L" \t";
  // One word, quoted or not; the rest of the line, or none for an open quote.
  const auto skipWord = [](std::wstring_view text) -> std::optional<std::wstring_view> {
    if (!text.empty() && text.front() == L'"') {
      const std::size_t close = text.find(L'"', 1);
      if (close == std::wstring_view::npos) return std::nullopt;
      return text.substr(close + 1);
    }
    return text.substr(std::min(text.find_first_of(kBlank), text.size()));
  };
  const auto skipBlanks = [&](std::wstring_view text) {
    return text.substr(std::min(text.find_first_not_of(kBlank), text.size()));
  };
  const std::optional<std::wstring_view> afterName = skipWord(line);
  if (!afterName) return std::nullopt;
  const std::wstring_view argument = skipBlanks(*afterName);
  const std::optional<std::wstring_view> afterArgument = skipWord(argument);
  if (!afterArgument || !skipBlanks(*afterArgument).empty()) return std::nullopt;
  std::wstring_view word = argument.substr(0, argument.size() - afterArgument->size());
  if (!word.empty() && word.front() == L'"') word = word.substr(1, word.size() - 2);
  return std::wstring(word);
}

}  // namespace footprint
