#pragma once
// The quantity language of an order line, with no screen: a number of units,
// a number followed by C for cases, or a fraction such as 1/2, each with an
// optional leading "-" for a credit. Trailing "/" characters are dropped; 0,
// a lone C or an empty field drops the line.
#include <string>
#include <string_view>

namespace kumro {

// A keyed quantity read by the quantity rules.
struct QuantityText {
  bool drop = false;      // 0, a lone C, an empty field
  bool refused = false;   // not a quantity at all: refused with a beep
  bool cases = false;     // ends in C
  bool fraction = false;  // holds a "/" before its end
  float qty = 0;          // units (a case quantity already multiplied out)
  std::string text;       // the text for the order file, right-justified in 5
};

// The quantity keyed: a text outside the language (1/2C, 2C3, 1-2, C5) is
// refused, as is a fraction over 0; the rest is read by ReadQuantityText.
QuantityText ParseQuantity(std::string_view keyed, float case_qty);

// True when `text`, trimmed and rid of trailing "/", is in the language.
bool IsQuantityText(std::string_view text);

// The reading of the quantity rules: the leading number of the text, times
// the case quantity when the text ends in C, else divided by the number after
// its first "/" when it holds one before its end. It reads any text; which
// texts are quantities at all is IsQuantityText's to say.
QuantityText ReadQuantityText(std::string_view keyed, float case_qty);

}  // namespace kumro
