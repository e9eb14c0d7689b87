#pragma once
// The printer destination of the tool's printing commands (reprint, the day's
// closing), taken from the same settings as the program's and refused for
// the same reasons: a file of the data set, an empty setting or command, a
// character set or time limit that cannot be read.
#include "data_set.h"
#include "platform/printer.h"

namespace kumro::datatool {

// Throws ToolError with the program's own refusal line.
PrinterDestination ToolPrinterDestination(const DataSet& set);

}  // namespace kumro::datatool
