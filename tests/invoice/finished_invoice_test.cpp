/*
 * Checks how a finished invoice is told from one broken off: its last line must hold a form feed
 * and nothing else. One table of endings drives both the check on a string and the check on a
 * file, so the two must agree in each case.
 */
#include "invoice/finished_invoice.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace kumro {
namespace {

struct EndCase {
  const char* name;
  std::string text;
  bool finished;
};

// A page of an invoice: its last product line, then what follows it.
const std::string kLine = "    2 1001     ALL-PURPOSE CLEANER 1 L             5.00    6.18    7.30   10.90\r\n";

// Filled at run time in order of definition, so kLine must stay above it. The line end after the
// form feed may be CR LF, LF or absent, but nothing else may share that line or follow it.
const EndCase kEndCases[] = {
    {"closing form feed", kLine + "\f\r\n", true},
    {"closing form feed, LF", kLine + "\f\n", true},
    {"closing form feed, line not ended", kLine + "\f", true},
    {"form feed alone", "\f\r\n", true},
    {"empty", "", false},
    {"lines without the form feed", kLine, false},
    {"line not ended", kLine.substr(0, 20), false},
    {"form feed of a page break, header begun", kLine + "\f\r\n" + "    NORTH STAR SUPPLY\r\n", false},
    {"form feed at the end of a line of text", "TOTAL\f\r\n", false},
    {"form feed with a blank", kLine + "\f \r\n", false},
    {"two form feeds on one line", kLine + "\f\f\r\n", false},
    {"blank line after the form feed", kLine + "\f\r\n\r\n", false},
};

TEST(FinishedInvoiceTest, LastLineMustBeTheClosingFormFeed) {
  for (const EndCase& c : kEndCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EndsWithClosingFormFeed(c.text), c.finished);
  }
}

TEST(FinishedInvoiceTest, FileJudgedByItsEnd) {
  testing::TempDir dir;
  for (const EndCase& c : kEndCases) {
    SCOPED_TRACE(c.name);
    dir.Write("ORDER.FLE", c.text);
    EXPECT_EQ(HoldsFinishedInvoice(dir.File("ORDER.FLE")), c.finished);
  }
}

TEST(FinishedInvoiceTest, MissingFileHoldsNoInvoice) {
  testing::TempDir dir;
  EXPECT_FALSE(HoldsFinishedInvoice(dir.File("ORDER.FLE")));
  // The path exists here, so existence alone is not enough.
  EXPECT_FALSE(HoldsFinishedInvoice(dir.path().string()));  // a directory
}

}  // namespace
}  // namespace kumro
