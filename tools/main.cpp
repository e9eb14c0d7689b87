// kumro-data: the data-set tool. Makes a data set, imports and exports the
// products as CSV, shows and sets the system record, checks the files and
// the product index, makes the demo data set, and finds, reprints and reports
// on the invoices of the sales journal. The commands are in commands.cpp.
#include <csignal>
#include <cstdio>
#include <exception>

#include "commands.h"
#include "data_set.h"
#include "platform/program_error.h"
#include "tool_error.h"

int main(int argc, char** argv) {
  using namespace kumro::datatool;
  // A write past the file-size limit fails (EFBIG) and is reported, its
  // half-made file removed, instead of the signal ending the tool there.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    return RunCommandLine(argc, argv);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "kumro-data: %s (kumro-data --help tells more)\n", e.what());
    return 2;
  } catch (const ToolError& e) {
    std::fprintf(stderr, "kumro-data: %s\n", e.what());
    return 1;
  } catch (const kumro::ProgramError& e) {
    std::fprintf(stderr, "kumro-data: %s\n", DescribeProgramError(e.code(), e.device_code()).c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kumro-data: %s\n", e.what());
    return 1;
  }
}
