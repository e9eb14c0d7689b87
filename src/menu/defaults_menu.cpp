#include "menu/defaults_menu.h"

#include <cmath>
#include <string>

#include "app/file_set.h"
#include "app/program.h"
#include "app/run_outcome.h"
#include "input/field_editor.h"
#include "input/screen_routines.h"
#include "order_entry/order_header.h"
#include "settings/screen_colors.h"
#include "text/number_text.h"
#include "ui/order_screen.h"

namespace kumro {
namespace {

constexpr int kValueCol = 30;
constexpr int kSelectionCol = 17;

// Where the tax rates and the name and address are edited, over the main menu.
constexpr int kFirstEditRow = 3;
constexpr int kTaxLabelCol = 57;
constexpr int kAddressLabelCol = 30;

struct AddressField {
  std::string SystemRecord::*field;
  int row;
  int col;
  int width;
};

constexpr AddressField kAddressFields[] = {
    {&SystemRecord::sys_name, 3, 40, 34}, {&SystemRecord::sys_street, 4, 40, 20},
    {&SystemRecord::sys_city, 5, 40, 13}, {&SystemRecord::sys_state, 5, 54, 2},
    {&SystemRecord::sys_zip, 5, 57, 6},   {&SystemRecord::sys_area_code, 6, 40, 3},
    {&SystemRecord::sys_phone, 6, 44, 8},
};

class DefaultsMenu {
 public:
  explicit DefaultsMenu(Program& program)
      : program_(program),
        screen_(program.screen),
        first_row_(program.screen.CursorRow() + 2),
        terms_(program.defaults.terms),
        bits_(program.sys.sys_default_bits[1]),
        retail_(program.defaults.handling_basis == ChargeBasis::kRetail) {}

  [[noreturn]] void Run() {
    for (;;) {
      Draw();
      switch (Choose()) {
        case 0:
          Leave();
        case 1:
          NextTerms();
          break;
        case 2:
          ToggleBasis();
          break;
        case 3:
          EditTaxRates();
          break;
        case 4:
          EditNameAndAddress();
          break;
        case 5:
          EditHandlingRate();
          break;
        case 6:
          ChooseScreenColors(program_);
          screen_.Clear();
          break;
        default:
          break;
      }
    }
  }

 private:
  bool Standalone() const { return !program_.Suite(); }
  int HandlingRateRow() const { return first_row_ + 5; }
  int SelectionRow() const { return first_row_ + (Standalone() ? 7 : 5); }

  void Draw() {
    const int row = first_row_;
    PrintAt(program_, row, 1, "0 - RETURN TO PROGRAM");
    PrintAt(program_, row + 1, 1, "1 - TERMS");
    PrintAt(program_, row + 1, kValueCol, program_.tables.Labels.at(TermsLabelEntry(terms_)));
    PrintAt(program_, row + 2, 1, "2 - HANDLING CHARGE BASED ON");
    PrintAt(program_, row + 2, kValueCol, retail_ ? "RETAIL   " : "WHOLESALE");
    PrintAt(program_, row + 3, 1, "3 - TAX RATES");
    PrintAt(program_, row + 4, 1, "4 - NAME & ADDRESS");
    if (Standalone()) {
      PrintAt(program_, row + 5, 1, "5 - HANDLING CHARGE RATE");
      ShowHandlingRate();
      PrintAt(program_, row + 6, 1, "6 - SET SCREEN COLORS");
    }
    PrintAt(program_, SelectionRow(), 1, "ENTER SELECTION");
  }

  // The value cell runs to the end of the row: it is cleared first, so a
  // shorter value leaves nothing of a longer one behind.
  void ShowHandlingRate() {
    ScrollWindow(screen_, kValueCol, HandlingRateRow(), 80, HandlingRateRow(), 0);
    PrintAt(program_, HandlingRateRow(), kValueCol, FormatUsing("##.###", program_.sys.sys_handling_rate));
  }

  int Choose() {
    std::string answer = "0";
    screen_.Locate(SelectionRow(), kSelectionCol);
    EditField(program_.console, program_.editor, answer, 1, FieldFilter::Only(Standalone() ? "0123456" : "01234"));
    return static_cast<int>(ValText(answer));
  }

  // CASH, COD, NET 10, NET 30, CASH ...
  void NextTerms() {
    terms_ = static_cast<Terms>((static_cast<int>(terms_) + 1) % 4);
    bits_ = static_cast<uint8_t>((bits_ & ~kDefaultTermsMask) | static_cast<int>(terms_));
    changed_ = true;
  }

  void ToggleBasis() {
    retail_ = !retail_;
    bits_ = static_cast<uint8_t>(retail_ ? bits_ | kDefaultRetailBit : bits_ & ~kDefaultRetailBit);
    changed_ = true;
  }

  void EditTaxRates() {
    const char* labels[] = {"GEN", "FOOD", "VITA", "MED"};
    for (int i = 0; i < 4; ++i) PrintAt(program_, kFirstEditRow + i, kTaxLabelCol, labels[i]);
    TaxRateEntry(program_);
    SystemRecord& sys = program_.sys;
    sys.sys_tax_general = program_.tables.TaxRate[0];
    sys.sys_tax_food = program_.tables.TaxRate[1];
    sys.sys_tax_vitamins = program_.tables.TaxRate[2];
    sys.sys_tax_medicine = program_.tables.TaxRate[3];
    WriteSystemRecord(program_.files, program_.sys);
    ScrollWindow(screen_, kTaxLabelCol, kFirstEditRow, 80, kFirstEditRow + 3, 0);
  }

  // Free text; UpperCaseOn stays set, so letters are typed as capitals. Any
  // key that ends a field goes on to the next.
  void EditNameAndAddress() {
    const char* labels[] = {"NAME", "STREET", "CITY", "PHONE"};
    for (int i = 0; i < 4; ++i) PrintAt(program_, kFirstEditRow + i, kAddressLabelCol, labels[i]);
    for (const AddressField& f : kAddressFields) {
      std::string& value = program_.sys.*f.field;
      screen_.Locate(f.row, f.col);
      EditField(program_.console, program_.editor, value, f.width, FieldFilter::Any());
    }
    WriteSystemRecord(program_.files, program_.sys);
    ScrollWindow(screen_, kAddressLabelCol, kFirstEditRow, 80, kFirstEditRow + 3, 0);
  }

  // A rate of 1 or more is a percentage. One of more than 100 % (a charge
  // or a discount) is refused with a beep and asked for again from the
  // stored rate. A stored rate of 100 % starts as "100": written as the
  // fraction, " 1", Enter would make it 1 %.
  void EditHandlingRate() {
    float rate = 0;
    for (;;) {
      const float stored = program_.sys.sys_handling_rate;
      std::string text = StrText(std::fabs(stored) >= 1 ? stored * 100 : stored);
      screen_.Locate(HandlingRateRow(), kValueCol);
      EditField(program_.console, program_.editor, text, 6, FieldFilter::Only("0123456789.-"));
      rate = HandlingRateOf(text);
      if (HandlingRateInRange(rate)) break;
      program_.console.Beep();
    }
    program_.sys.sys_handling_rate = rate;
    ShowHandlingRate();
    WriteSystemRecord(program_.files, program_.sys);
  }

  // Every way out restarts the program, so that every default is read again.
  [[noreturn]] void Leave() {
    ScrollWindow(screen_, 1, first_row_, 80, 24, 0);
    if (changed_) {
      program_.sys.sys_default_bits[1] = bits_;
      WriteSystemRecord(program_.files, program_.sys);
      changed_ = false;
    }
    throw Restart{};
  }

  Program& program_;
  Screen& screen_;
  const int first_row_;
  Terms terms_;
  uint8_t bits_;
  bool retail_;
  bool changed_ = false;
};

}  // namespace

void ChangeDefaults(Program& program) { DefaultsMenu(program).Run(); }

}  // namespace kumro
