#pragma once
// The keyboard in the old form: one character, or character 0 followed by the
// scan code of a key that has no character.
#include <string>

#include "platform/console.h"

namespace kumro {

// The key read: "" when no key is waiting (see Console::ReadKey).
std::string ReadKey(Console& console);

// Polls the key read until a key arrives and returns it.
std::string WaitForAnyKey(Console& console);

}  // namespace kumro
