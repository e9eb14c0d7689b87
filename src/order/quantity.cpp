#include "order/quantity.h"

#include "text/format_rules.h"
#include "text/number_text.h"

namespace kumro {
namespace {

// The text the rules work on: cut at a double blank, trailing "/" dropped.
std::string RuleText(std::string_view keyed) {
  std::string text = TrimAtDoubleBlank(keyed);
  while (!text.empty() && text.back() == '/') text.pop_back();
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the run of digits that starts at `from`.
size_t DigitsEnd(std::string_view text, size_t from) {
  while (from < text.size() && IsDigit(text[from])) ++from;
  return from;
}

}  // namespace

bool IsQuantityText(std::string_view keyed) {
  const std::string text = RuleText(keyed);
  const std::string_view t = text;
  const size_t start = !t.empty() && t[0] == '-' ? 1 : 0;
  const size_t number_end = DigitsEnd(t, start);
  const std::string_view rest = t.substr(number_end);
  // Without a number: nothing, or a lone C, each of which drops the line.
  if (number_end == start) return rest.empty() || rest == "C";
  if (rest.empty() || rest == "C") return true;
  // A fraction: digits on both sides of one "/".
  if (rest[0] != '/') return false;
  return rest.size() > 1 && DigitsEnd(rest, 1) == rest.size();
}

QuantityText ParseQuantity(std::string_view keyed, float case_qty) {
  if (!IsQuantityText(keyed)) {
    QuantityText result;
    result.refused = true;
    return result;
  }
  return ReadQuantityText(keyed, case_qty);
}

QuantityText ReadQuantityText(std::string_view keyed, float case_qty) {
  QuantityText result;
  const std::string text = RuleText(keyed);
  float qty = static_cast<float>(ValText(text));
  if (qty == 0) {
    result.drop = true;
    return result;
  }
  const size_t slash = text.find('/');
  if (!text.empty() && text.back() == 'C') {
    result.cases = true;
    qty *= case_qty;
  } else if (slash != std::string::npos) {
    const float denominator = static_cast<float>(ValText(std::string_view(text).substr(slash + 1)));
    if (denominator == 0) {
      result.refused = true;
      return result;
    }
    result.fraction = true;
    qty /= denominator;
  }
  result.qty = qty;
  result.text = RightJustify(text, 5);
  return result;
}

}  // namespace kumro
