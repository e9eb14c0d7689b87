// Whole-program runs of the order-entry screen: the ruled form of a new
// order, its colours, and the way from one order to the next.
#include <gtest/gtest.h>

#include <string>

#include "support/fixtures.h"
#include "support/order_fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::KeyLine;
using testing::Scenario;
using testing::StartOrder;

constexpr const char* kAccountMessage = "ENTER A NUMERIC ACCOUNT NUMBER <PRESS ENTER OR 0 FOR ORDER ENTRY MENU>";

// Yellow on blue.
constexpr uint8_t kNormalFg = 14;
constexpr uint8_t kNormalBg = 1;

void PrepareColouredOrderData(Scenario& s) {
  testing::WriteSystemFile(s.dir.path(), [](SystemRecord& sys) {
    testing::TypicalDistributor(sys);
    sys.sys_colors = {kNormalFg, kNormalBg};
  });
  testing::AppendOrderProducts(s.dir.path());
}

TEST(OrderScreenScenario, NewOrderForm) {
  Scenario s;
  PrepareColouredOrderData(s);
  EXPECT_FALSE(s.Run("1{Enter}"));
  // The form as printed, with the date, the next invoice number (100 + 1) and
  // the account field waiting on its "?".
  const char* const rows[24] = {
      "┌──────────────────────────────────────────────────────┬──────────┬────────────┐",
      "│ ACCOUNT ?░░░░                   SHIP TO:             │TAX RATES │DATE 30DEC26│",
      "│    NAME                                              │GEN       │INV#   101  │",
      "│  STREET                                              │FOOD      │TYPE        │",
      "│    CITY                                              │VITA      │HDLG        │",
      "│   PHONE                                              │MED       │            │",
      "├─┬────────┬─────────────────────────┬────┬────┬───────┼───────┬──┴────┬───────┤",
      "│#│STOCK # │PRODUCT DESCRIPTION      │ QTY│SHIP│   P.V.│   B.V.│   COST│ S.R.P.│",
      "└─┼────────┼─────────────────────────┼────┼────┼───────┼───────┼───────┼───────┤",
      "  │        │                         │    │    │       │       │       │       │",
      "  │        │                         │    │    │       │       │       │       │",
      "  │        │                         │    │    │       │       │       │       │",
      "  │        │                         │    │    │       │       │       │       │",
      "  │        │                         │    │    │       │       │       │       │",
      "  │        │                         │    │    │       │       │       │       │",
      "  │        │                         │    │    │       │       │       │       │",
      "  │        │                         │    │    │       │       │       │       │",
      "  │        │                         │    │    │       │       │       │       │",
      "╒═╧════════╧═════════════════════════╪════╧════╪═══════╧═══════╪═══════╪═══════╡",
      "│                                    │SUB-TOTAL│               │       │       │",
      "│                                    │SALES TAX│               │       │       │",
      "│                                    │ HANDLING│               │       │       │",
      "│                                    │    TOTAL│               │       │       │",
      "└────────────────────────────────────┴─────────┴───────────────┴───────┴───────┘",
  };
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(s.Row(row), rows[row - 1]) << "row " << row;
  EXPECT_EQ(s.Line(25), kAccountMessage);

  const Screen& screen = s.console.screen();
  // The form in the normal colours, the info box swapped, the message line
  // black on white to its end, the account field in the field colours.
  EXPECT_EQ(screen.At(1, 1), (Cell{0xDA, kNormalFg, kNormalBg}));
  EXPECT_EQ(screen.At(24, 80), (Cell{0xD9, kNormalFg, kNormalBg}));
  EXPECT_EQ(screen.At(20, 1), (Cell{0xB3, kNormalFg, kNormalBg}));
  for (int row = 20; row <= 23; ++row) {
    for (int col = 2; col <= 37; ++col) ASSERT_EQ(screen.At(row, col), (Cell{' ', kNormalBg, kNormalFg})) << row;
    EXPECT_EQ(screen.At(row, 38), (Cell{0xB3, kNormalFg, kNormalBg})) << row;
  }
  EXPECT_EQ(screen.At(25, 1), (Cell{'E', 0, 7}));
  EXPECT_EQ(screen.At(25, 80), (Cell{' ', 0, 7}));
  EXPECT_EQ(screen.At(2, 11), (Cell{'?', kNormalBg, kNormalFg}));
  EXPECT_EQ(screen.CursorRow(), 2);
  EXPECT_EQ(screen.CursorCol(), 11);
}

TEST(OrderScreenScenario, CompletionStartsTheNextOrder) {
  // An order of one line ended by Enter on the empty stock number: once
  // completion is done (F10, no copies), the next order waits for its account, and Enter
  // there goes back to the main menu.
  const std::string order = StartOrder("3") + "{F2}" + KeyLine("B2", "1") + "{Enter}{F10}0{Enter}";
  Scenario s;
  testing::PrepareOrderData(s);
  EXPECT_FALSE(s.Run(order));
  EXPECT_FALSE(s.program.invoice.file.IsOpen());
  EXPECT_EQ(s.Line(25), kAccountMessage);
  EXPECT_EQ(s.console.screen().At(2, 11).ch, '?');
  EXPECT_EQ(s.Row(10), testing::EmptyLineRowText());
  EXPECT_EQ(s.program.order.header.AccountNumber, 0);
  EXPECT_FLOAT_EQ(s.program.order.totals.TotalSRP, 0);

  Scenario t;
  testing::PrepareOrderData(t);
  EXPECT_FALSE(t.Run(order + "{Enter}"));
  EXPECT_EQ(t.Line(12), "ENTER OPTION  0");
}

}  // namespace
}  // namespace kumro
