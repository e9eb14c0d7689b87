#pragma once
namespace kumro {

// The two editions built from the same sources. Each binary fixes its edition
// at build time; the program object carries it so both can be tested.
enum class Edition { kStandalone, kSuite };

}  // namespace kumro
