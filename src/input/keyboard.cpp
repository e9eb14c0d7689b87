#include "input/keyboard.h"

namespace kumro {

std::string ReadKey(Console& console) { return console.ReadKey(); }

std::string WaitForAnyKey(Console& console) {
  // The console's key read waits for a key before it answers "", so this loop
  // does not spin the processor.
  for (;;) {
    std::string key = ReadKey(console);
    if (!key.empty()) return key;
  }
}

}  // namespace kumro
