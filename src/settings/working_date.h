#pragma once
// The working date: taken from the clock at start-up (standalone) or keyed
// with menu choice 3, checked and stored in all its forms.
#include <optional>
#include <string>
#include <string_view>

namespace kumro {

class Program;

struct DateParts {
  double number = 0;  // YYMMDD
  int year = 0;       // two digits
  int month = 0;
  int day = 0;
};

// The checks of a keyed date. A failed check gives nothing; `sound` says
// whether the refusal is sounded (all but the range check).
std::optional<DateParts> CheckDateText(std::string_view text, bool& sound);

// Stores the date in the system record and the working values.
void StoreWorkingDate(Program& program, const DateParts& date);

// Sets the working date from the clock; asks when the clock's date fails the
// checks. A fault while storing shows "INVALID DATE " and starts again here.
void SetDateFromClock(Program& program);

// The standalone edition's date at start-up: the date keyed with menu choice
// 3 earlier in this run (kept over the restart after the defaults menu),
// else the clock's.
void SetStartUpDate(Program& program);

// Menu choice 3: asks for a date two rows below the cursor and stores it. A
// date that cannot be stored shows "INVALID DATE " until a key is pressed and
// takes the clock's date.
void ChangeDate(Program& program);

}  // namespace kumro
