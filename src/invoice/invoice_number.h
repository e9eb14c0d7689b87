#pragma once
// The invoice number: the last one stored in DSYS.FLE (sys_last_invoice),
// the next one given, and the number a finished ORDER.FLE carries on its
// first page. Numbers run from 1 to 32767 and start again at 1; after 32767
// the stored number is 0 (a tool may also store 32767 itself: the same).
#include <optional>
#include <string>
#include <string_view>

namespace kumro {

inline constexpr int kHighestInvoiceNumber = 32767;

// A stored last invoice number the program can go on from: a whole number
// from 0 to 32767.
bool IsValidLastInvoice(float stored);

// The number of the invoice after the stored last one.
int NextInvoiceNumber(float stored);

// What DSYS.FLE holds once invoice `number` is finished: the number itself,
// 0 after the highest.
float StoredLastInvoice(int number);

// Whether invoice `number` was given after the stored last one, so that
// storing it keeps the next order from giving the number again. A stored 0
// (or 32767) stands for 32767 already given: 1 to 32766 are above it, 32767
// is not. Otherwise a number is above when it is larger.
bool InvoiceNumberAbove(int number, float stored);

// The invoice number of the first page header ("<date> INVOICE #####") of
// an invoice's text; nothing when the text holds no such line.
std::optional<int> InvoiceNumberInText(std::string_view text);

// The number of the invoice in the file when it is a finished one (it ends
// with the closing form feed); nothing for a missing, unreadable or
// unfinished file.
std::optional<int> FinishedInvoiceNumber(const std::string& path);

}  // namespace kumro
