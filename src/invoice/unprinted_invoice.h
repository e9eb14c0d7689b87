#pragma once
// ORDER.UNP, beside ORDER.FLE: the number of the invoice in ORDER.FLE while
// no copy of it has reached a printer. It is written when the order's
// ORDER.FLE is begun and removed when a copy is printed (at completion or by
// the reprint) or when the user chooses no copies, so that it survives
// whatever ends the program in between: a hang-up at the copies question, a
// kill between the close and the first copy. It counts only while ORDER.FLE
// holds that very invoice finished; any other ORDER.UNP is stale and ignored.
#include <optional>
#include <string>

namespace kumro {

inline constexpr const char* kUnprintedFileName = "ORDER.UNP";

// Each routine here is given the path of ORDER.FLE (OrderFilePath); the mark
// lives beside it.
std::string UnprintedMarkPath(const std::string& order_file);

// Notes that invoice `number` has reached no printer yet: "  101" and CR LF,
// the number in five places written in one piece over the last one. It is
// written when the order's ORDER.FLE has just been begun, so a mark cut short
// by a kill stands beside an unfinished ORDER.FLE and hides nothing. A
// failure raises the program error naming the file.
void MarkInvoiceUnprinted(const std::string& order_file, int number);

// A copy reached the printer, or no copy is wanted. A file that cannot be
// removed is passed over: it would only ask once more before the next order.
void ClearUnprintedMark(const std::string& order_file);

// The number of the finished invoice in ORDER.FLE that no copy has reached;
// nothing when ORDER.UNP is missing or stale (its number is not that of a
// finished ORDER.FLE, or ORDER.FLE is missing).
std::optional<int> UnprintedInvoice(const std::string& order_file);

// "INVOICE n WAS NOT PRINTED - CHOICE 2 OF THE MENU PRINTS IT": what is said
// of a finished invoice that no copy has reached.
std::string NotPrintedText(int number);

// Removes an ORDER.UNP that no longer names the invoice in ORDER.FLE.
void DropStaleUnprintedMark(const std::string& order_file);

}  // namespace kumro
