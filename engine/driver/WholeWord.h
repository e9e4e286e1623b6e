#pragma once
// Reads a number that must fill the whole word: "12" is accepted, "12px",
// " 12" and "" are not, so a typo on a command line or in a script is an
// error instead of a silently shortened value.
#include <charconv>
#include <string_view>

namespace engine {

template <class T>
bool parseWholeWord(std::string_view word, T& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace engine
