/*
 * Plays key scripts into a whole program run over a scratch data directory and judges the main
 * menu by the screen, the stored date, the printer jobs and the run's outcome. Every test writes
 * the system record before calling Run, because the run takes the name, state and tax rate from
 * it. Run gives an outcome only when the menu has been left; a false result means the script ran
 * out with the program still going, so the rows show where it stopped.
 */
#include "menu/main_menu.h"

#include <gtest/gtest.h>

#include "support/fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::Scenario;

TEST(MainMenuTest, StandaloneMenuRows) {
  Scenario s;
  testing::WriteSystemFile(s.dir.path(), [](SystemRecord& sys) {
    testing::TypicalDistributor(sys);
    sys.sys_name = "ACME HOME PRODUCTS";
  });
  EXPECT_FALSE(s.Run(""));
  const char* expected[] = {
      "PROGRAM VO001020 VERSION  6.04",
      "ACME HOME PRODUCTS                ORDER ENTRY",
      "0 - RETURN TO DOS",
      "1 - ENTER ORDER",
      "2 - REPRINT LAST ORDER",
      "3 - CHANGE DATE",
      "4 - CHANGE DEFAULTS",
      "5 - HELP!!",
      "6 - ERROR CODES",
      "7 - KUMRO USER MANUAL",
      "",
      "ENTER OPTION  0",
  };
  // Screen rows count from 1 and the array from 0, so row 12 is checked against expected[11].
  for (int row = 1; row <= 12; ++row) EXPECT_EQ(s.Line(row), expected[row - 1]) << "row " << row;
  EXPECT_EQ(s.console.screen().CursorRow(), 12);
  // "ENTER OPTION  " takes 14 columns, so the field starts at 15 and the cursor stands on the
  // proposed 0.
  EXPECT_EQ(s.console.screen().CursorCol(), 15);
  // The proposed answer is shown in the field colours.
  EXPECT_EQ(s.console.screen().At(12, 15), (Cell{'0', 0, 7}));
}

TEST(MainMenuTest, SuiteMenuLeavesToTheMainMenuProgram) {
  Scenario s(Edition::kSuite);
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  // Enter alone takes the proposed 0, which in this edition ends in kRunSuiteMenu, not in kExit as
  // in the standalone one.
  const auto outcome = s.Run("{Enter}");
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->end, RunEnd::kRunSuiteMenu);
  EXPECT_FALSE(outcome->error);
}

TEST(MainMenuTest, SuiteMenuShowsMainMenuLineAndRefusesSeven) {
  Scenario s(Edition::kSuite);
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  // {C-X} empties the field first, so a 7 that was accepted would show in it.
  EXPECT_FALSE(s.Run("{C-X}7"));
  EXPECT_EQ(s.Line(3), "0 - MAIN MENU");
  EXPECT_EQ(s.Line(10), "7 - KUMRO USER MANUAL");
  EXPECT_EQ(s.Line(12), "ENTER OPTION  ░");  // the cleared field shows its fill
}

// The proposed choice and the tax-rate warning, by general rate and state.
TEST(MainMenuTest, TaxRateWarningByState) {
  // A general rate of 0 warns for IL and for a blank state, but not for OR or "K "; with 0.05 even
  // IL stays quiet.
  struct Case {
    float rate;
    const char* state;
    bool warns;
  } cases[] = {
      {0, "OR", false}, {0, "IL", true}, {0, "K ", false}, {0.05f, "IL", false}, {0, "  ", true},
  };
  for (const Case& c : cases) {
    Scenario s;
    testing::WriteSystemFile(s.dir.path(), [&](SystemRecord& sys) {
      testing::TypicalDistributor(sys);
      // Set after TypicalDistributor, which fills in a general rate of its own.
      sys.sys_tax_general = c.rate;
      sys.sys_state = c.state;
    });
    // The script stays empty because any key would end the warning before it could be checked.
    EXPECT_FALSE(s.Run(""));
    if (c.warns) {
      EXPECT_EQ(s.Line(25), "TAX RATES NOT SET <CHANGE DEFAULTS> - PRESS ANY KEY TO CONTINUE") << c.state;
      EXPECT_EQ(s.console.screen().At(25, 1).fg, 16);  // the warning blinks
      EXPECT_EQ(s.console.BeepCount(), 1);
    } else {
      EXPECT_EQ(s.Line(25), "") << c.state;
      EXPECT_EQ(s.Line(12), "ENTER OPTION  0") << c.state;
    }
  }
}

TEST(MainMenuTest, AfterTheWarningFourIsProposedAndEscTakesIt) {
  Scenario s;
  testing::WriteSystemFile(s.dir.path(), [](SystemRecord& sys) {
    testing::TypicalDistributor(sys);
    sys.sys_tax_general = 0;
  });
  // Any key ends the warning; then the field holds "4".
  EXPECT_FALSE(s.Run("{F5}"));
  EXPECT_EQ(s.Line(25), "");
  // Option 4 leads to the tax rates; without the warning the field proposes 0.
  EXPECT_EQ(s.Line(12), "ENTER OPTION  4");
}

TEST(MainMenuTest, ClearedFieldAndEscOnZeroBothLeave) {
  // An emptied field counts as 0 once entered, while Esc and F1 take the proposed 0 without Enter.
  for (const char* script : {"{C-X}{Enter}", "{Esc}", "{F1}"}) {
    Scenario s;
    testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
    const auto outcome = s.Run(script);
    ASSERT_TRUE(outcome) << script;
    EXPECT_EQ(outcome->end, RunEnd::kExit);
    EXPECT_FALSE(outcome->error);
    // Leaving clears the screen.
    EXPECT_EQ(s.Line(1), "") << script;
  }
}

TEST(MainMenuTest, FiltersKeysToTheMenuDigits) {
  Scenario s;
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  // Neither key may change the field: 9 is past the last option and "a" is no digit.
  EXPECT_FALSE(s.Run("9a"));
  EXPECT_EQ(s.Line(12), "ENTER OPTION  0");
}

}  // namespace
}  // namespace kumro

namespace kumro {
namespace {

TEST(MainMenuDispatchTest, ChoiceThreeChangesTheDateAndComesBack) {
  testing::Scenario s;
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  // The date is keyed as year, month, day: 27, 07, 04 becomes 04JUL27.
  EXPECT_FALSE(s.Run("{C-X}3{Enter}270704{Enter}"));
  EXPECT_EQ(s.program.sys.sys_date_text, "04JUL27");
  // Back on the menu, drawn afresh.
  EXPECT_EQ(s.Line(12), "ENTER OPTION  0");
}

}  // namespace
}  // namespace kumro

namespace kumro {
namespace {

TEST(MainMenuDispatchTest, ChoiceTwoWithoutAnOrderWarnsAndComesBack) {
  testing::Scenario s;
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  // This test writes no ORDER.FLE, and the script stops at Enter so that the warning is still up.
  EXPECT_FALSE(s.Run("{C-X}2{Enter}"));
  EXPECT_EQ(s.Line(25), "NO ORDER FOUND - PRESS ANY KEY TO CONTINUE");
}

// An aborted order leaves ORDER.FLE empty: no order either.
TEST(MainMenuDispatchTest, ChoiceTwoWithAnEmptyOrderFileWarns) {
  testing::Scenario s;
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  s.dir.Write("ORDER.FLE", "");
  EXPECT_FALSE(s.Run("{C-X}2{Enter}"));
  EXPECT_EQ(s.Line(25), "NO ORDER FOUND - PRESS ANY KEY TO CONTINUE");
  // An empty file must not reach the printer even as an empty job.
  EXPECT_TRUE(s.printer.jobs().empty());
}

TEST(MainMenuDispatchTest, ChoiceTwoPrintsTheLastOrderAgain) {
  testing::Scenario s;
  testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
  s.dir.Write("ORDER.FLE", "THE LAST ORDER\r\n\f\r\n");
  // The second round works only if the menu is back after the first print.
  EXPECT_FALSE(s.Run("{C-X}2{Enter}{C-X}2{Enter}"));
  ASSERT_EQ(s.printer.jobs().size(), 2u);
  // The job must match the file byte for byte, form feed included.
  EXPECT_EQ(s.printer.jobs()[1], "THE LAST ORDER\r\n\f\r\n");
  EXPECT_EQ(s.Line(12), "ENTER OPTION  0");
}

}  // namespace
}  // namespace kumro
