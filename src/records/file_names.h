#pragma once
// The names of the files beside the data files that have no record layout:
// the invoice file, the tax log, the sales journal and the program's documents. The program and the data
// tool both use them.
namespace kumro {

inline constexpr const char* kOrderFileName = "ORDER.FLE";
inline constexpr const char* kTaxLogFileName = "TAX.FLE";
// The sales journal, the program's own SQLite file in the data directory.
inline constexpr const char* kJournalFileName = "SALES.DB";

inline constexpr const char* kHelpFileName = "KUMRO.HLP";
inline constexpr const char* kErrorCodesFileName = "KUMRO.ERR";
inline constexpr const char* kManualFileName = "KUMRO.DOC";

}  // namespace kumro
