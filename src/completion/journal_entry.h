#pragma once
// The finished invoice into the sales journal (SALES.DB): what the order
// holds gathered into the journal's plain record, each copy's outcome, and
// the start-up's word on invoices the journal lacks. A journal that cannot be
// written or read costs nothing else: the message line says so, and the
// order, ORDER.FLE, the copies and the invoice number go on as without it.
#include <string>

#include "journal/sales_journal.h"

namespace kumro {

class Program;

inline constexpr const char* kJournalNotWritten = "SALES JOURNAL NOT WRITTEN - ";
inline constexpr const char* kJournalNotRead = "SALES JOURNAL CANNOT BE READ - ";

// The journal's record of the order as it stands when ORDER.FLE is finished;
// `text` is ORDER.FLE's bytes.
JournalInvoice GatherInvoice(const Program& program, const std::string& text);

// Closes ORDER.FLE and records the invoice; from then on until the next
// invoice, each copy's outcome is recorded against it. Called when the
// invoice is finished, before the first copy.
void RecordInJournal(Program& program);

// At start-up: when the journal exists and lacks invoices numbered up to the
// system record's last one, says how many on the message line. When ORDER.FLE
// holds the journal's last invoice, its reprints (menu choice 2) are recorded.
void ReportJournalGap(Program& program);

}  // namespace kumro
