#include "menu/defaults_menu.h"

#include <gtest/gtest.h>

#include "app/file_set.h"
#include "app/run_outcome.h"
#include "frame/startup.h"
#include "support/fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::Scenario;

SystemRecord StoredRecord(const Scenario& s) {
  RandomFile file(s.dir.File("DSYS.FLE"), SystemRecord::kLength);
  return SystemRecord::Read(file, 1);
}

std::string Pad(std::string text, size_t col) {
  text.resize(col - 1, ' ');
  return text;
}

void Distributor(SystemRecord& sys) {
  testing::TypicalDistributor(sys);
  sys.sys_handling_rate = 0.05f;
}

TEST(DefaultsMenuTest, StandaloneLayoutTwoRowsBelowTheMainMenu) {
  Scenario s;
  testing::WriteSystemFile(s.dir.path(), Distributor);
  EXPECT_FALSE(s.Run("4{Enter}"));
  EXPECT_EQ(s.Line(12), "ENTER OPTION  4");
  EXPECT_EQ(s.Line(13), "");
  const std::string expected[] = {
      "0 - RETURN TO PROGRAM", Pad("1 - TERMS", 30) + "CASH", Pad("2 - HANDLING CHARGE BASED ON", 30) + "WHOLESALE",
      "3 - TAX RATES",         "4 - NAME & ADDRESS",          Pad("5 - HANDLING CHARGE RATE", 30) + " 0.050",
      "6 - SET SCREEN COLORS", "ENTER SELECTION 0",
  };
  for (int i = 0; i < 8; ++i) EXPECT_EQ(s.Line(14 + i), expected[i]) << "row " << 14 + i;
  EXPECT_EQ(s.console.screen().CursorRow(), 21);
  EXPECT_EQ(s.console.screen().CursorCol(), 17);
  EXPECT_EQ(s.Line(1), "PROGRAM VO001020 VERSION  6.04");  // the main menu stays above
}

TEST(DefaultsMenuTest, SuiteMenuEndsAtFourAndRefusesFiveAndSix) {
  Scenario s(Edition::kSuite);
  testing::WriteSystemFile(s.dir.path(), [](SystemRecord& sys) {
    Distributor(sys);
    sys.sys_default_bits[1] = 3 | 4;  // NET 30, retail
  });
  EXPECT_FALSE(s.Run("4{Enter}56"));
  EXPECT_EQ(s.Line(15), Pad("1 - TERMS", 30) + "NET 30");
  EXPECT_EQ(s.Line(16), Pad("2 - HANDLING CHARGE BASED ON", 30) + "RETAIL");
  EXPECT_EQ(s.Line(18), "4 - NAME & ADDRESS");
  EXPECT_EQ(s.Line(19), "ENTER SELECTION 0");
  EXPECT_EQ(s.Line(20), "");
  EXPECT_EQ(s.console.screen().At(19, 17), (Cell{'0', 0, 7}));
}

TEST(DefaultsMenuTest, TermsCycleAndTheBasisToggles) {
  Scenario s;
  testing::WriteSystemFile(s.dir.path(), Distributor);
  EXPECT_FALSE(s.Run("4{Enter}1{Enter}1{Enter}2{Enter}"));
  EXPECT_EQ(s.Line(15), Pad("1 - TERMS", 30) + "NET 10");
  EXPECT_EQ(s.Line(16), Pad("2 - HANDLING CHARGE BASED ON", 30) + "RETAIL");
  // Terms and basis are kept until the menu is left.
  EXPECT_EQ(StoredRecord(s).sys_default_bits[1], 0);
}

TEST(DefaultsMenuTest, LeavingWritesTheBitsAndRestarts) {
  Scenario s;
  testing::WriteSystemFile(s.dir.path(), [](SystemRecord& sys) {
    Distributor(sys);
    sys.sys_default_bits = {0x5A, 0xF9};  // COD, wholesale, other bits set
  });
  // NET 10, NET 30, CASH, retail, then leave.
  EXPECT_FALSE(s.Run("4{Enter}1{Enter}1{Enter}1{Enter}2{Enter}0{Enter}"));
  const SystemRecord stored = StoredRecord(s);
  EXPECT_EQ(stored.sys_default_bits[0], 0x5A);
  EXPECT_EQ(stored.sys_default_bits[1], 0xFC);
  // Start-up has run again and taken the new defaults.
  EXPECT_EQ(s.Line(12), "ENTER OPTION  0");
  EXPECT_EQ(s.Line(14), "");
  EXPECT_EQ(s.program.defaults.terms, Terms::kCash);
  EXPECT_EQ(s.program.defaults.handling_basis, ChargeBasis::kRetail);
}

// Four times round the terms come back to where they were, and the record
// is still written when the menu is left: a value only the working copy holds
// reaches the file.
TEST(DefaultsMenuTest, TermsFourTimesStillWriteTheRecord) {
  struct Case {
    const char* keys;
    float stored_invoice;
  } cases[] = {
      {"1{Enter}1{Enter}1{Enter}1{Enter}0{Enter}", 555}, {"0{Enter}", 100},  // nothing changed: nothing written
  };
  for (const Case& c : cases) {
    Scenario s;
    testing::WriteSystemFile(s.dir.path(), [](SystemRecord& sys) {
      Distributor(sys);
      sys.sys_default_bits = {0x00, 0x01};  // COD
    });
    StartUp(s.program);
    s.program.sys.sys_last_invoice = 555;
    s.console.Type(c.keys);
    EXPECT_THROW(ChangeDefaults(s.program), Restart) << c.keys;
    const SystemRecord stored = StoredRecord(s);
    EXPECT_EQ(stored.sys_default_bits[1], 0x01) << c.keys;
    EXPECT_EQ(stored.sys_last_invoice, c.stored_invoice) << c.keys;
    EXPECT_EQ(s.Line(14), "") << c.keys;  // the menu's rows are cleared
  }
}

TEST(DefaultsMenuTest, HandlingRateOfOneOrMoreIsAPercentage) {
  struct Case {
    const char* typed;
    float stored;
    const char* shown;
  } cases[] = {
      {"1.5", 0.015f, " 0.015"},
      {".015", 0.015f, " 0.015"},
      {"0.5", 0.5f, " 0.500"},
      {"-2", -0.02f, "-0.020"},
  };
  for (const Case& c : cases) {
    Scenario s;
    testing::WriteSystemFile(s.dir.path(), Distributor);
    EXPECT_FALSE(s.Run(std::string("4{Enter}5{Enter}{C-X}") + c.typed + "{Enter}"));
    // Written at once, before the menu is left.
    EXPECT_EQ(StoredRecord(s).sys_handling_rate, c.stored) << c.typed;
    EXPECT_EQ(s.Line(19), Pad("5 - HANDLING CHARGE RATE", 30) + c.shown) << c.typed;
  }
}

// More than 100 %, either way, is refused with a beep and asked for again
// from the stored rate; 100 itself is 100 %.
TEST(DefaultsMenuTest, HandlingRateAboveAHundredPercentIsAskedAgain) {
  struct Case {
    const char* typed;
    float stored;
    const char* shown;
  } cases[] = {
      {"999999", 0.02f, " 0.020"},  // 9999.99: refused, then 2 keyed
      {"100.01", 0.02f, " 0.020"},  // 1.0001
      {"-101", 0.02f, " 0.020"},    // a discount of 101 %
  };
  for (const Case& c : cases) {
    const std::string refused = std::string("4{Enter}5{Enter}{C-X}") + c.typed + "{Enter}";
    Scenario s;
    testing::WriteSystemFile(s.dir.path(), Distributor);
    s.console.ClearSounds();
    EXPECT_FALSE(s.Run(refused));
    EXPECT_EQ(s.console.BeepCount(), 1) << c.typed;
    // Asked again from the stored rate, nothing stored.
    EXPECT_EQ(s.Line(19), Pad("5 - HANDLING CHARGE RATE", 30) + " .05░░") << c.typed;
    EXPECT_EQ(StoredRecord(s).sys_handling_rate, 0.05f) << c.typed;

    Scenario t;
    testing::WriteSystemFile(t.dir.path(), Distributor);
    t.console.ClearSounds();
    EXPECT_FALSE(t.Run(refused + "{C-X}2{Enter}"));
    EXPECT_EQ(StoredRecord(t).sys_handling_rate, c.stored) << c.typed;
    EXPECT_EQ(t.Line(19), Pad("5 - HANDLING CHARGE RATE", 30) + c.shown) << c.typed;
    EXPECT_EQ(t.console.BeepCount(), 1) << c.typed;
  }
  Scenario s;
  testing::WriteSystemFile(s.dir.path(), Distributor);
  s.console.ClearSounds();
  EXPECT_FALSE(s.Run("4{Enter}5{Enter}{C-X}100{Enter}"));
  EXPECT_EQ(s.console.BeepCount(), 0);
  EXPECT_EQ(StoredRecord(s).sys_handling_rate, 1.0f);
  EXPECT_EQ(s.Line(19), Pad("5 - HANDLING CHARGE RATE", 30) + " 1.000");

  // Kept by Enter: a stored 100 % starts as "100", not as " 1" (1 %).
  Scenario t;
  testing::WriteSystemFile(t.dir.path(), [](SystemRecord& sys) {
    Distributor(sys);
    sys.sys_handling_rate = 1.0f;
  });
  EXPECT_FALSE(t.Run("4{Enter}5{Enter}"));
  EXPECT_EQ(t.Line(19), Pad("5 - HANDLING CHARGE RATE", 30) + " 100░░");
  Scenario u;
  testing::WriteSystemFile(u.dir.path(), [](SystemRecord& sys) {
    Distributor(sys);
    sys.sys_handling_rate = 1.0f;
  });
  EXPECT_FALSE(u.Run("4{Enter}5{Enter}{Enter}"));
  EXPECT_EQ(StoredRecord(u).sys_handling_rate, 1.0f);
}

// A rate too wide for "##.###" (9999.99, stored before the limit or by
// another program) shows "%9999.990"; a value written after it leaves none
// of its characters behind. The whole row, to the character.
TEST(DefaultsMenuTest, AShorterRateAfterALongerOneLeavesNothingBehind) {
  auto wide_rate = [](SystemRecord& sys) {
    Distributor(sys);
    sys.sys_handling_rate = 9999.99f;
  };
  Scenario s;
  testing::WriteSystemFile(s.dir.path(), wide_rate);
  EXPECT_FALSE(s.Run("4{Enter}"));
  EXPECT_EQ(s.Row(19), Pad(Pad("5 - HANDLING CHARGE RATE", 30) + "%9999.990", 81));

  Scenario t;
  testing::WriteSystemFile(t.dir.path(), wide_rate);
  EXPECT_FALSE(t.Run("4{Enter}5{Enter}{C-X}5{Enter}"));
  EXPECT_EQ(StoredRecord(t).sys_handling_rate, 0.05f);
  EXPECT_EQ(t.Row(19), Pad(Pad("5 - HANDLING CHARGE RATE", 30) + " 0.050", 81));
}

TEST(DefaultsMenuTest, HandlingRateStartsFromThePrintedNumber) {
  Scenario s;
  testing::WriteSystemFile(s.dir.path(), Distributor);
  EXPECT_FALSE(s.Run("4{Enter}5{Enter}"));
  EXPECT_EQ(s.Line(19), Pad("5 - HANDLING CHARGE RATE", 30) + " .05░░");
}

TEST(DefaultsMenuTest, NameAndAddressStoredInCapitals) {
  Scenario s;
  testing::WriteSystemFile(s.dir.path(), Distributor);
  EXPECT_FALSE(s.Run("4{Enter}4{Enter}"));
  EXPECT_EQ(s.Line(3), Pad("0 - RETURN TO DOS", 30) + Pad("NAME", 11) + "JANE DOE DISTRIBUTING");
  EXPECT_EQ(s.Line(4), Pad("1 - ENTER ORDER", 30) + "STREET");
  EXPECT_EQ(s.Line(5), Pad("2 - REPRINT LAST ORDER", 30) + "CITY");
  EXPECT_EQ(s.Line(6), Pad("3 - CHANGE DATE", 30) + "PHONE");

  Scenario t;
  testing::WriteSystemFile(t.dir.path(), Distributor);
  // Name, street kept, city, state, zip kept, area code with F2, phone with Esc.
  EXPECT_FALSE(
      t.Run("4{Enter}4{Enter}{C-X}acme sales{Enter}{Enter}{C-X}peoria{Enter}{C-X}il{Enter}{Enter}"
            "{C-X}309{F2}{C-X}555-0199{Esc}"));
  const SystemRecord stored = StoredRecord(t);
  EXPECT_EQ(stored.sys_name, "ACME SALES" + std::string(24, ' '));
  EXPECT_EQ(stored.sys_street, "12 MAIN ST" + std::string(10, ' '));
  EXPECT_EQ(stored.sys_city, "PEORIA       ");
  EXPECT_EQ(stored.sys_state, "IL");
  EXPECT_EQ(stored.sys_zip, "62701 ");
  EXPECT_EQ(stored.sys_area_code, "309");
  EXPECT_EQ(stored.sys_phone, "555-0199");
  // The labels and fields are cleared away and the menu is back.
  EXPECT_EQ(t.Line(3), "0 - RETURN TO DOS");
  EXPECT_EQ(t.Line(6), "3 - CHANGE DATE");
  EXPECT_EQ(t.Line(21), "ENTER SELECTION 0");
}

TEST(DefaultsMenuTest, TaxRatesThroughTheHeaderEntry) {
  Scenario s;
  testing::WriteSystemFile(s.dir.path(), Distributor);
  EXPECT_FALSE(s.Run("4{Enter}3{Enter}"));
  EXPECT_EQ(s.Line(3), Pad("0 - RETURN TO DOS", 57) + "GEN  .0625");
  EXPECT_EQ(s.Line(4), Pad("1 - ENTER ORDER", 57) + "FOOD");
  EXPECT_EQ(s.Line(5), Pad("2 - REPRINT LAST ORDER", 57) + "VITA");
  EXPECT_EQ(s.Line(6), Pad("3 - CHANGE DATE", 57) + "MED");
  EXPECT_EQ(s.Line(25), "GENERAL SALES TAX RATE <example: enter 6.25%  as .0625>");

  Scenario t;
  testing::WriteSystemFile(t.dir.path(), Distributor);
  // A rate above .0999 is asked for again.
  EXPECT_FALSE(t.Run("4{Enter}3{Enter}{C-X}.07{Enter}{Enter}{C-X}.2{Enter}{C-X}.05{Enter}{C-X}0{Enter}"));
  const SystemRecord stored = StoredRecord(t);
  EXPECT_EQ(stored.sys_tax_general, 0.07f);
  EXPECT_EQ(stored.sys_tax_food, 0.01f);
  EXPECT_EQ(stored.sys_tax_vitamins, 0.05f);
  EXPECT_EQ(stored.sys_tax_medicine, 0.0f);
  EXPECT_EQ(t.Line(3), "0 - RETURN TO DOS");
  EXPECT_EQ(t.Line(6), "3 - CHANGE DATE");
  EXPECT_EQ(t.Line(21), "ENTER SELECTION 0");
}

}  // namespace
}  // namespace kumro
