// What an X keyboard gives the window layer: key symbols become virtual-key
// codes, the text a key (or the input method) produces becomes the
// characters of key events, as the desktop the layer imitates delivers them:
// one character per key-down, anything that no key of its own types (a
// character from another layout, an input method's commit, the two halves
// of a character beyond the 16-bit range) as VK_PACKET key strokes.
#pragma once

#include "platform/backends/backend.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qs::backend::x11 {

// The virtual key of a key symbol, 0 for one the layer has no key for.
unsigned VirtualKeyForKeysym(std::uint32_t keysym);

// The key symbols' own characters, for when no input method is there:
// Latin-1 symbols and the Unicode range (0x01000000 + code point); 0 else.
char32_t CharacterOfKeysym(std::uint32_t keysym);

// The key events of one key press: `vk` the key (0 when it has none),
// `text` what it typed, `modifiers` the ModifierBits held. Delete types
// nothing; with Control (and no Alt) only control characters remain, as
// Control+letter gives them. `releaseFollows`: a key release will end the
// stroke (false for an input method's commit, which gets its key-up here).
std::vector<Event> KeyPressEvents(unsigned vk, std::u16string_view text, unsigned modifiers, bool releaseFollows);

}  // namespace qs::backend::x11
