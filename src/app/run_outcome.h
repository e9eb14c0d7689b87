#pragma once
// How a run of the program ends, as the run loop hands it back to main.
namespace kumro {

enum class RunEnd {
  kExit,           // back to the operating system
  kRunSuiteMenu,   // run the suite's menu program in place of this one
};

struct RunOutcome {
  RunEnd end = RunEnd::kExit;
  bool error = false;  // the run ended through the error trap
  int error_code = 0;
};

// Thrown to start the program again from start-up (after the files and the
// index service have been closed).
struct Restart {};

}  // namespace kumro
