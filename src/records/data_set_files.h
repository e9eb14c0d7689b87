#pragma once
// Every file of a data set where an edition keeps it, for what must never be
// written over by anything else (the printer destination).
#include <string>
#include <vector>

namespace kumro {

// The data files in the data directory (the current one in the standalone
// edition, the KUMRO prefix in the suite), the invoice file and the tax log
// in the current directory, and the documents in the data directory and the
// current one, where they are looked for.
// The suite's data prefix from the KUMRO setting: a setting that names an
// existing directory without the separator at its end gets one (else
// KUMRO=/srv/data would name /srv/dataDSYS.FLE, beside the folder); any
// other is a prefix as it stands.
std::string DataPrefixFromSetting(const std::string& kumro);

std::vector<std::string> DataSetFiles(bool suite, const std::string& kumro_prefix);

}  // namespace kumro
