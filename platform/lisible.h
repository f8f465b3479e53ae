// Text that came from outside (a server, a file) made safe to show whole: nothing in it
// can cut a message short or hide itself.
#pragma once

#include <string>
#include <string_view>

namespace korval {

// `texte` with its printable UTF-8 characters kept and every other byte written as
// \xNN: control characters (NUL, line breaks, tabs, DEL, C1 codes) and bytes that are
// not valid UTF-8.
std::string lisible(std::string_view texte);

// The first `n` characters of UTF-8 text (all of it when it is shorter), counted as
// `lisible` shows them: a valid UTF-8 sequence is one character, and so is each byte
// that is not part of one.
std::string_view premiersCaracteres(std::string_view texte, size_t n);

}  // namespace korval
