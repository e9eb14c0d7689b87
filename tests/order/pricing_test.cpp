/*
 * Checks by table which keyed product keys EachesTranslation turns into eaches keys and which it
 * leaves alone.
 */
#include "order/pricing.h"

#include <gtest/gtest.h>

namespace kumro {
namespace {

TEST(PricingTest, EachesTranslation) {
  // A translated key loses its W but keeps its length: WE1 gains a trailing blank, WEA12 a D after
  // EA.
  struct Case {
    const char* keyed;
    const char* key;
    bool eaches;
  } cases[] = {
      {"WE1", "E1 ", true},
      {"WEA12", "EAD12", true},
      {"WEA", "EAD", true},
      {"WAD5", "AD5 ", true},
      {"WA7", "A7 ", true},
      {"WX1", "X1 ", true},
      {"WZ9", "Z9 ", true},
      {"WE", "E ", true},
      {"E1", "E1", false},
      {"W1", "W1", false},
      {"WB2", "WB2", false},
      {"", "", false},
      {"WEAR1234", "EADR1234", true},
  };
  for (const Case& c : cases) {
    const EachesKey k = EachesTranslation(c.keyed);
    EXPECT_EQ(k.key, c.key) << c.keyed;
    EXPECT_EQ(k.eaches, c.eaches) << c.keyed;
  }
}

}  // namespace
}  // namespace kumro
