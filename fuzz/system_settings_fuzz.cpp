// libFuzzer target for the values of the data tool's set-system: any
// FIELD=VALUE lines, applied to any system record, are taken or refused with
// a reason; what is taken lies in the ranges the program accepts and is
// stored as it reads back.
//
// Run: scripts/fuzz (libFuzzer, clang); the test build replays fuzz/corpus.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "records/system_record.h"
#include "system_settings.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using kumro::SystemRecord;
  // The first 256 bytes are the record as stored (short ones are padded the
  // way a read pads them); the rest, one assignment per line.
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string_view stored = bytes.substr(0, SystemRecord::kLength);
  const std::string_view lines = bytes.size() > SystemRecord::kLength ? bytes.substr(SystemRecord::kLength) : "";
  std::vector<std::string> assignments;
  size_t start = 0;
  while (start < lines.size()) {
    size_t end = lines.find('\n', start);
    if (end == std::string_view::npos) end = lines.size();
    assignments.emplace_back(lines.substr(start, end - start));
    start = end + 1;
  }

  SystemRecord r = SystemRecord::FromBytes(stored);
  const std::vector<std::string> problems = kumro::datatool::ApplySystemSettings(r, assignments);
  if (!problems.empty()) return 0;
  // Every value given lies in the range its field takes.
  for (const std::string& a : assignments) {
    const std::string field = a.substr(0, a.find('='));
    const auto rate_ok = [](float v) { return v >= 0 && v <= 0.0999f; };
    if (field == "tax_general") Check(rate_ok(r.sys_tax_general));
    if (field == "tax_food") Check(rate_ok(r.sys_tax_food));
    if (field == "tax_vitamins") Check(rate_ok(r.sys_tax_vitamins));
    if (field == "tax_medicine") Check(rate_ok(r.sys_tax_medicine));
    if (field == "handling_rate") Check(r.sys_handling_rate >= -1 && r.sys_handling_rate <= 1);
    if (field == "last_invoice")
      Check(r.sys_last_invoice >= 0 && r.sys_last_invoice <= 32766 &&
            r.sys_last_invoice == static_cast<float>(static_cast<int>(r.sys_last_invoice)));
    if (field == "printer_port") Check(r.sys_printer_port == "1" || r.sys_printer_port == "2");
    if (field == "name") Check(r.sys_name.size() <= 34);
  }
  // Every value taken is stored and reads back as taken.
  const SystemRecord back = SystemRecord::FromBytes(r.ToBytes());
  Check(back.ToBytes() == r.ToBytes());
  Check(back.sys_last_invoice == r.sys_last_invoice);
  Check(back.sys_handling_rate == r.sys_handling_rate);
  return 0;
}
