#include "tool_printer.h"

#include <string>
#include <vector>

#include "platform/environment.h"
#include "records/data_set_files.h"
#include "records/file_names.h"
#include "tool_error.h"

namespace kumro::datatool {

PrinterDestination ToolPrinterDestination(const DataSet& set) {
  ProcessEnvironment environment;
  const auto charset_setting = environment.Get("KUMRO_PRINTER_CHARSET");
  const auto charset = ParsePrinterCharset(charset_setting);
  if (!charset) throw ToolError("KUMRO_PRINTER_CHARSET is \"" + *charset_setting + "\"; it must be cp437 or utf-8");
  const auto timeout_setting = environment.Get("KUMRO_PRINTER_TIMEOUT");
  const auto timeout = ParsePrinterTimeout(timeout_setting);
  if (!timeout)
    throw ToolError("KUMRO_PRINTER_TIMEOUT is \"" + *timeout_setting +
                    "\"; it must be a whole number of seconds above 0 (the default is " +
                    std::to_string(kDefaultPrinterTimeout.count()) + ")");
  // The files the program keeps in its current directory are in the data
  // set's directory when the tool is given it; those of the current
  // directory are judged too.
  std::vector<std::string> data_files = DataSetFiles(true, set.Prefix());
  for (const char* name : {kOrderFileName, kTaxLogFileName}) data_files.push_back(set.Path(name));
  const auto setting = environment.Get("KUMRO_PRINTER");
  if (const std::string refusal = PrinterSettingRefusal(setting, data_files); !refusal.empty())
    throw ToolError(refusal);
  return PrinterDestination(setting.value_or(kDefaultPrinterSetting), *charset, *timeout);
}

}  // namespace kumro::datatool
