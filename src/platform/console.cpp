/*
 * Waits for a key by repeating ReadKey past empty answers.
 */
#include "platform/console.h"

namespace kumro {

std::string WaitKey(Console& console) {
  for (;;) {
    std::string key = console.ReadKey();
    if (!key.empty()) return key;
  }
}

}  // namespace kumro
