// The names the user typed (the four seats' names of the options window),
// set apart from the game's own words wherever a text joins them.
#pragma once

#include <string>
#include <string_view>

namespace korval {

// `nom` ready to be joined to the game's text. A name that holds a direction
// control (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069) or a
// letter of a right-to-left script would turn the words around it (or, at
// the head of a label, the whole line): it comes back between FIRST STRONG
// ISOLATE (U+2068) and POP DIRECTIONAL ISOLATE (U+2069). The isolates it
// opens are closed before that end, and the end closes every embedding and
// override it opens; a U+2069 of the name that closes nothing (on its own it
// does nothing) is left out, since it would close that isolate early. Each
// paragraph of a name that spans several is isolated alone. Inside, the name
// reads as typed. Any other name comes back unchanged.
std::string nomisole(std::string_view nom);

}  // namespace korval
