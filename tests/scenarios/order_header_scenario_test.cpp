// Whole-program runs of the order header: the account number, the customer's
// state and tax rates, the price type, the handling charge and F2.
#include <gtest/gtest.h>

#include <string>

#include "records/account_record.h"
#include "support/fixtures.h"
#include "support/order_fixtures.h"
#include "support/scenario.h"

namespace kumro {
namespace {

using testing::FormRow;
using testing::KeyLine;
using testing::Scenario;
using testing::StartOrder;

// Row 25 shows this text while the header waits for a command key, so finding it after a run means
// the account, the address and the rate prompts have all been passed.
constexpr const char* kHeaderKeysMessage = "Esc=NO ORDER  F2=BEGIN  F3=SHIP TO  F4=TAX RATE  F7=TYPE  F8=HANDLING";
constexpr const char* kGeneralRateMessage = "GENERAL SALES TAX RATE <example: enter 6.25%  as .0625>";

TEST(OrderHeaderScenario, AccountNumbers) {
  struct Case {
    const char* keys;
    bool menu;    // back at the main menu
    // Not looked at when menu is true, so those rows just carry 0.
    int account;  // the account taken otherwise
  } cases[] = {
      {"1{Enter}{Enter}", true, 0},  // Enter on the untouched "?"
      {"1{Enter}0{Enter}", true, 0}, {"1{Enter}{C-X}{Enter}", true, 0},
      {"40000", false, 32767},  // above 32767: the highest account
      {"32767", false, 32767},       {"1", false, 1},
  };
  for (const Case& c : cases) {
    Scenario s;
    testing::PrepareOrderData(s);
    // A menu row holds the whole key sequence from the main menu on, since StartOrder would go on
    // to fill in an address. The other rows hold just the digits, and StartOrder supplies the keys
    // around them.
    const std::string keys = c.menu ? std::string(c.keys) : StartOrder(c.keys);
    EXPECT_FALSE(s.Run(keys));
    if (c.menu) {
      EXPECT_EQ(s.Line(12), "ENTER OPTION  0") << keys;
    } else {
      EXPECT_EQ(s.Line(25), kHeaderKeysMessage) << keys;
      EXPECT_EQ(s.program.order.header.AccountNumber, c.account) << keys;
    }
  }
}

// The state is read from the city line: "PEORIA, IL 61602" gives IL, which matches the
// distributor's state, so the header goes straight to its key line without asking for rates.
TEST(OrderHeaderScenario, HomeStateCustomerGetsTheDefaultRates) {
  Scenario s;
  testing::PrepareOrderData(s);
  EXPECT_FALSE(s.Run(StartOrder("12")));
  EXPECT_EQ(s.program.order.header.CustomerState, "IL");
  EXPECT_EQ(s.Row(3), FormRow(3, {{11, "JOHN SMITH"}, {62, ".0625"}, {73, "  101"}}));
  EXPECT_EQ(s.Row(6), FormRow(6, {{11, "309-555-0199"}, {62, ".0100"}}));
  // No state after a comma counts as the distributor's own.
  Scenario t;
  testing::PrepareOrderData(t);
  // The second argument replaces the city line. With no comma in "PEORIA" there is no state to
  // read, and the out-of-state message must not appear.
  EXPECT_FALSE(t.Run(StartOrder("12", "PEORIA")));
  EXPECT_EQ(t.program.order.header.CustomerState, "IL");
  EXPECT_EQ(t.Line(25), kHeaderKeysMessage);
}

// Each block replays the same header and goes one stage further: the warning, a refused rate, all
// four rates keyed, and an order given up. A fresh Scenario per block keeps the rates changed in
// one from reaching the next.
TEST(OrderHeaderScenario, OutOfStateCustomerKeysTheRates) {
  const std::string header = StartOrder("12", "ST LOUIS, MO 63101");
  {
    Scenario s;
    testing::PrepareOrderData(s);
    EXPECT_FALSE(s.Run(header));
    EXPECT_EQ(s.Line(25), "OUT OF STATE CUSTOMER <CHANGE TAX RATES> - PRESS ANY KEY TO CONTINUE");
  }
  {
    // 6.25 is refused and the rate asked again, from the rate it had.
    Scenario s;
    testing::PrepareOrderData(s);
    // The first Enter only answers the "press any key" warning; the rate entry starts after it.
    // Ctrl-X empties the field so that 6.25 is not mixed with the rate already there.
    EXPECT_FALSE(s.Run(header + "{Enter}{C-X}6.25{Enter}"));
    EXPECT_EQ(s.Line(25), kGeneralRateMessage);
    EXPECT_EQ(s.console.screen().CursorRow(), 3);
    EXPECT_EQ(s.console.screen().CursorCol(), 62);
    // A '.' in the first column shows the field is back to .0625; a leftover 6.25 would put a '6'
    // here. Colour 0 on 7 marks the field as being edited.
    EXPECT_EQ(s.console.screen().At(3, 62), (Cell{'.', 0, 7}));
    EXPECT_FLOAT_EQ(s.program.tables.TaxRate[0], 0.0625f);
  }
  {
    Scenario s;
    testing::PrepareOrderData(s);
    // Traced by rate: general refuses 6.25 and takes .05, food keeps .0100 on a bare Enter,
    // vitamins take .0999, medicine refuses .1 and takes 0. A refused value stays on the same
    // rate, so each refusal needs one more entry before the next rate comes up.
    EXPECT_FALSE(s.Run(header + "{Enter}{C-X}6.25{Enter}{C-X}.05{Enter}{Enter}{C-X}.0999{Enter}{C-X}.1{Enter}"
                                "{C-X}0{Enter}"));
    EXPECT_EQ(s.Line(25), kHeaderKeysMessage);
    EXPECT_FLOAT_EQ(s.program.tables.TaxRate[0], 0.05f);
    EXPECT_FLOAT_EQ(s.program.tables.TaxRate[1], 0.01f);
    EXPECT_FLOAT_EQ(s.program.tables.TaxRate[2], 0.0999f);
    EXPECT_FLOAT_EQ(s.program.tables.TaxRate[3], 0.0f);  // .1 refused, 0 taken
    EXPECT_EQ(s.Row(3), FormRow(3, {{11, "JOHN SMITH"}, {62, ".0500"}, {73, "  101"}}));
    EXPECT_EQ(s.Row(5), FormRow(5, {{11, "ST LOUIS, MO 63101"}, {62, ".0999"}, {73, "W +.000"}}));
    EXPECT_EQ(s.Row(6), FormRow(6, {{11, "309-555-0199"}, {62, ".0000"}}));
  }
  {
    // Esc gives up the order; Enter on the account goes back to the menu
    // with the default rates restored.
    Scenario s;
    testing::PrepareOrderData(s);
    // After the warning, .05 is keyed for the general rate and three Enters keep the others. Esc
    // then returns to the account prompt, and the last Enter leaves it for the menu. TaxRate[0] is
    // the telling check, as it had really been changed from .0625.
    EXPECT_FALSE(s.Run(header + "{Enter}{C-X}.05{Enter}{Enter}{Enter}{Enter}{Esc}{Enter}"));
    EXPECT_EQ(s.Line(12), "ENTER OPTION  0");
    EXPECT_FLOAT_EQ(s.program.tables.TaxRate[0], 0.0625f);
    EXPECT_FLOAT_EQ(s.program.tables.TaxRate[3], 0.01f);
  }
}

// The type starts as wholesale and F7 flips it, so two presses come back to WHLSALE. F8 asks for
// the basis first and the rate second; the basis letter is separate from the order type, which is
// why an R basis can stand beside WHLSALE.
TEST(OrderHeaderScenario, HeaderKeys) {
  struct Case {
    const char* keys;
    const char* type;      // row 4 at column 73
    const char* handling;  // row 5 at column 73
    // The rate as a fraction. Keyed 5 and -2 are read as percentages, giving .05 and -.02, while
    // 0.5 is already a fraction and stays .5.
    float rate;
  } cases[] = {
      {"{F7}", "RETAIL ", "W +.000", 0},
      {"{F7}{F7}", "WHLSALE", "W +.000", 0},
      {"{F8}{Enter}{C-X}5{Enter}", "WHLSALE", "W 0.050", 0.05f},
      {"{F8}R{Enter}{C-X}0.5{Enter}", "WHLSALE", "R 0.500", 0.5f},
      {"{F8}R{Enter}{C-X}-2{Enter}", "WHLSALE", "R -.020", -0.02f},
  };
  for (const Case& c : cases) {
    Scenario s;
    testing::PrepareOrderData(s);
    EXPECT_FALSE(s.Run(StartOrder("3") + c.keys));
    EXPECT_EQ(s.Line(25), kHeaderKeysMessage) << c.keys;
    EXPECT_EQ(s.Row(4), FormRow(4, {{11, "12 OAK ST"}, {62, ".0100"}, {73, c.type}})) << c.keys;
    EXPECT_EQ(s.Row(5), FormRow(5, {{11, "PEORIA, IL 61602"}, {62, ".0625"}, {73, c.handling}})) << c.keys;
    EXPECT_FLOAT_EQ(s.program.order.header.HandlingRate, c.rate) << c.keys;
  }
}

TEST(OrderHeaderScenario, ShipToAndOtherKeys) {
  Scenario s;
  testing::PrepareOrderData(s);
  // F3 opens the same four address lines for the ship-to side, at column 35. The two bare Enters
  // leave the city and phone lines empty, so rows 3 and 4 are the ones that gain text.
  EXPECT_FALSE(s.Run(StartOrder("3") + "{F3}MARY SMITH{Enter}9 ELM ST{Enter}{Enter}{Enter}"));
  EXPECT_EQ(s.Row(3), FormRow(3, {{11, "JOHN SMITH"}, {35, "MARY SMITH"}, {62, ".0625"}, {73, "  101"}}));
  EXPECT_EQ(s.Row(4), FormRow(4, {{11, "12 OAK ST"}, {35, "9 ELM ST"}, {62, ".0100"}, {73, "WHLSALE"}}));
  EXPECT_FALSE(s.program.order.header.AddressTarget);
  // Any other key beeps and waits again.
  const int beeps = s.console.BeepCount();
  // The second run repeats the first one's keys and adds F1, so beeps from the shared part cancel
  // out and the difference belongs to F1 alone.
  Scenario t;
  testing::PrepareOrderData(t);
  EXPECT_FALSE(t.Run(StartOrder("3") + "{F3}MARY SMITH{Enter}9 ELM ST{Enter}{Enter}{Enter}{F1}"));
  // The unknown key's beep, and the key wait's own.
  EXPECT_EQ(t.console.BeepCount(), beeps + 2);
  EXPECT_EQ(t.Line(25), kHeaderKeysMessage);
}

TEST(OrderHeaderScenario, EscapeGoesBackToTheAccount) {
  Scenario s;
  testing::PrepareOrderData(s);
  EXPECT_FALSE(s.Run(StartOrder("3") + "{Esc}"));
  EXPECT_EQ(s.Line(25), "ENTER A NUMERIC ACCOUNT NUMBER <PRESS ENTER OR 0 FOR ORDER ENTRY MENU>");
  // The name and the rates are gone from the row, but the invoice number 101 stays: giving up an
  // order at this point does not use up its number.
  EXPECT_EQ(s.Row(3), FormRow(3, {{73, "  101"}}));
  EXPECT_EQ(s.console.screen().At(2, 11), (Cell{'?', 0, 7}));
}

TEST(OrderHeaderScenario, AddressEditorTakesAnyTextAndEveryExitKeyMovesOn) {
  // One message per line, the field on the line's row; Up, Esc or F2 go on
  // to the next line as Enter does.
  struct Step {
    const char* keys;
    const char* message;
    int row;
  } steps[] = {
      {"", "ENTER NAME", 3},
      {"J&J #5{Up}", "ENTER STREET ADDRESS", 4},
      {"J&J #5{Up}12 OAK{Esc}", "ENTER CITY, STATE AND POSTAL CODE", 5},
      {"J&J #5{Up}12 OAK{Esc}PEORIA, IL{F2}", "ENTER PHONE NUMBER", 6},
  };
  for (const Step& step : steps) {
    Scenario s;
    testing::PrepareOrderData(s);
    // The keys are typed out here instead of using StartOrder, which would fill in the address
    // lines this test has to walk through itself.
    EXPECT_FALSE(s.Run(std::string("1{Enter}3{Enter}") + step.keys));
    EXPECT_EQ(s.Line(25), step.message) << step.keys;
    EXPECT_EQ(s.console.screen().CursorRow(), step.row) << step.keys;
    EXPECT_EQ(s.console.screen().CursorCol(), 11) << step.keys;
  }
  Scenario s;
  testing::PrepareOrderData(s);
  EXPECT_FALSE(
      s.Run("1{Enter}3{Enter}J&J #5{Up}12 OAK{Esc}PEORIA, IL{F2}555{PgUp}"
            "{F3}A/B{Down}C{Esc}D{F10}E{Enter}"));
  EXPECT_EQ(s.Line(25), kHeaderKeysMessage);
  EXPECT_EQ(s.Row(3), FormRow(3, {{11, "J&J #5"}, {35, "A/B"}, {62, ".0625"}, {73, "  101"}}));
  EXPECT_EQ(s.Row(4), FormRow(4, {{11, "12 OAK"}, {35, "C"}, {62, ".0100"}, {73, "WHLSALE"}}));
  EXPECT_EQ(s.Row(5), FormRow(5, {{11, "PEORIA, IL"}, {35, "D"}, {62, ".0625"}, {73, "W +.000"}}));
  EXPECT_EQ(s.Row(6), FormRow(6, {{11, "555"}, {35, "E"}, {62, ".0100"}}));
  // The state is found without a postal code after it: "PEORIA, IL" is enough.
  EXPECT_EQ(s.program.order.header.CustomerState, "IL");
  EXPECT_EQ(s.program.editor.FilterOn, 1);
}

TEST(OrderHeaderScenario, HandlingFromTheDefaultsAndItsEntry) {
  // A retail handling basis (bit 2 of the defaults byte) at 5 % or -2 %.
  struct Case {
    float stored_rate;
    const char* keys;
    const char* message;   // row 25
    // 0 means no field is open and the cursor is not checked.
    int field_col;         // the cursor on row 5
    // The same rate has three forms. From the defaults it carries a sign, "+.050"; in the entry
    // field the plus becomes a blank, " .050"; once entered it has a leading zero, "0.050", even
    // if Enter changed nothing. A negative rate reads "-.020" in all three.
    const char* handling;  // row 5 from column 73
    const char* basis;
    float rate;
  } cases[] = {
      {0.05f, "", kHeaderKeysMessage, 0, "R +.050", "R", 0.05f},
      {-0.02f, "", kHeaderKeysMessage, 0, "R -.020", "R", -0.02f},
      {0.05f, "{F8}", "HANDLING CHARGE BASED ON <R>etail or <W>holesale", 73, "R +.050", "R", 0.05f},
      {0.05f, "{F8}{Enter}", "ENTER HANDLING CHARGE RATE", 75, "R  .050", "R", 0.05f},
      {-0.02f, "{F8}{Enter}", "ENTER HANDLING CHARGE RATE", 75, "R -.020", "R", -0.02f},
      {0.05f, "{F8}{Enter}{Enter}", kHeaderKeysMessage, 0, "R 0.050", "R", 0.05f},
      {-0.02f, "{F8}W{Enter}{Enter}", kHeaderKeysMessage, 0, "W -.020", "W", -0.02f},
      {0.05f, "{F8}X{Enter}{C-X}7.5{Enter}", kHeaderKeysMessage, 0, "R 0.075", "R", 0.075f},
  };
  for (const Case& c : cases) {
    Scenario s;
    // The overrides come after TypicalDistributor so that the basis and rate of this case are the
    // ones written to the file. They must be there before Run, because the header takes its
    // starting values from them.
    testing::WriteSystemFile(s.dir.path(), [&](SystemRecord& sys) {
      testing::TypicalDistributor(sys);
      sys.sys_default_bits = {0, 4};
      sys.sys_handling_rate = c.stored_rate;
    });
    testing::AppendOrderProducts(s.dir.path());
    EXPECT_FALSE(s.Run(StartOrder("3") + c.keys));
    EXPECT_EQ(s.Line(25), c.message) << c.keys;
    EXPECT_EQ(s.Row(5), FormRow(5, {{11, "PEORIA, IL 61602"}, {62, ".0625"}, {73, c.handling}})) << c.keys;
    if (c.field_col != 0) {
      EXPECT_EQ(s.console.screen().CursorRow(), 5) << c.keys;
      EXPECT_EQ(s.console.screen().CursorCol(), c.field_col) << c.keys;
      EXPECT_EQ(s.console.screen().At(5, c.field_col).bg, 7) << c.keys;  // being edited
    }
    // An X typed for the basis leaves the stored R in force, whereas W replaces it. The letters
    // are compared as text, not as pointers.
    EXPECT_STREQ(BasisLetter(s.program.order.header.HandlingBasis), c.basis) << c.keys;
    EXPECT_FLOAT_EQ(s.program.order.header.HandlingRate, c.rate) << c.keys;
  }
}

TEST(OrderHeaderScenario, TaxRateEntryStartsFromTheRatesInForce) {
  // Out of state, the medicine rate keyed as 0; F4 then offers each rate
  // again with its own message, the zero rate as ".0000".
  const std::string keys = StartOrder("12", "ST LOUIS, MO 63101") + "{Enter}{Enter}{Enter}{Enter}{C-X}0{Enter}{F4}";
  struct Step {
    const char* keys;
    const char* message;
    int row;
    const char* start;
  } steps[] = {
      {"", "GENERAL SALES TAX RATE <example: enter 6.25%  as .0625>", 3, ".0625"},
      {"{Enter}", "SALES TAX RATE FOR FOOD <example: enter 6.25%  as .0625>", 4, ".0100"},
      {"{Enter}{Enter}", "SALES TAX RATE FOR VITAMINS <example: enter 6.25%  as .0625>", 5, ".0625"},
      {"{Enter}{Enter}{Enter}", "SALES TAX RATE FOR MEDICINE <example: enter 6.25%  as .0625>", 6, ".0000"},
  };
  for (const Step& step : steps) {
    Scenario s;
    testing::PrepareOrderData(s);
    EXPECT_FALSE(s.Run(keys + step.keys));
    EXPECT_EQ(s.Line(25), step.message) << step.keys;
    EXPECT_EQ(s.console.screen().CursorRow(), step.row) << step.keys;
    EXPECT_EQ(s.console.screen().CursorCol(), 62) << step.keys;
    std::string field;
    // Five columns, 62 to 66, hold a rate such as ".0625".
    for (int col = 62; col <= 66; ++col) field += static_cast<char>(s.console.screen().At(step.row, col).ch);
    EXPECT_EQ(field, step.start) << step.keys;
  }
}

// ACCOUNTS.FLE of the suite edition with one account.
void WriteAccount(Scenario& s, const char* status, const char* tax_code, const char* state) {
  AccountRecord a = AccountRecord::Blank();
  a.acct_status = status;
  a.acct_tax_code = tax_code;
  a.acct_name = "SMITH, JOHN";
  a.acct_city = "PEORIA";
  a.acct_state = state;
  testing::WriteAccounts(s, {a});
}

// The index follows how the rates were set, not their values: going through F4 with four bare
// Enters changes no rate and still moves it from 1 to 0. The tax code itself stays Z in every
// case.
TEST(OrderHeaderScenario, TaxCodeZAndTheKeyedRates) {
  // Code Z marks the first entry of the tax-code table; keyed rates mark
  // none. Out of state, the rates are keyed at once.
  struct Case {
    const char* state;
    const char* keys;
    float index;
  } cases[] = {
      {"IL", "", 1},
      {"IL", "{F4}{Enter}{Enter}{Enter}{Enter}", 0},
      {"MO", "{Enter}{Enter}{Enter}{Enter}{Enter}", 0},
  };
  for (const Case& c : cases) {
    Scenario s(Edition::kSuite);
    testing::WriteSystemFile(s.dir.path(), testing::TypicalDistributor);
    WriteAccount(s, "8", "Z", c.state);
    // No address is keyed, since the name and city come from the account record. For MO, the first
    // of the five Enters answers the warning and the other four pass the rates.
    EXPECT_FALSE(s.Run(std::string("1{Enter}1{Enter}") + c.keys));
    EXPECT_EQ(s.Line(25), kHeaderKeysMessage) << c.state << c.keys;
    EXPECT_EQ(s.program.order.header.TaxCode, "Z") << c.state << c.keys;
    EXPECT_FLOAT_EQ(s.program.order.header.TaxTableIndex, c.index) << c.state << c.keys;
  }
}

TEST(OrderHeaderScenario, BeginningTheOrder) {
  struct Case {
    const char* keys;
    int charge_column;
    int charge_tab;
  } cases[] = {{"{F2}", 65, 63}, {"{F7}{F2}", 73, 71}};
  for (const Case& c : cases) {
    Scenario s;
    testing::PrepareOrderData(s);
    // A stale ORDER.FLE from an earlier run is emptied.
    s.dir.Write("ORDER.FLE", "OLD\r\n");
    EXPECT_FALSE(s.Run(StartOrder("3") + c.keys));
    const OrderHeader& header = s.program.order.header;
    EXPECT_EQ(header.ChargeColumn(), c.charge_column);
    EXPECT_EQ(header.ChargeTab(), c.charge_tab);
    EXPECT_FALSE(header.TaxExempt);
    EXPECT_EQ(s.program.order.line.LineNumber, 1);
    EXPECT_EQ(s.program.order.line.LineRow, 10);
    EXPECT_TRUE(s.program.invoice.file.IsOpen());
    // The file is open but still empty at this point: the old text is gone and nothing is written
    // for the header alone.
    EXPECT_EQ(testing::ReadOrderFile(), "");
    EXPECT_EQ(s.Row(10), testing::WaitingLineRow());
  }
}

}  // namespace
}  // namespace kumro
