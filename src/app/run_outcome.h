#pragma once
// How a run of the program ends, as the run loop hands it back to main.
#include <string>

namespace kumro {

enum class RunEnd {
  kExit,          // back to the operating system
  kRunSuiteMenu,  // run the suite's menu program in place of this one
};

struct RunOutcome {
  RunEnd end = RunEnd::kExit;
  bool error = false;  // the run ended through the error trap
  int error_code = 0;
  // Set when the program refused to start (its data set is in use, its
  // product file is cut short): the one line to tell the user. Nothing was
  // written.
  std::string refusal;
};

// Thrown at start-up, before anything is written, when the program cannot
// work on the data set: another program holds it, or a file is damaged.
struct StartRefused {
  std::string message;
};

// Thrown to start the program again from start-up (after the files and the
// index service have been closed).
struct Restart {};

}  // namespace kumro
