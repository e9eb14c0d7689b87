/*
 * Checks the invoice numbering: which stored last numbers are valid, which number comes next,
 * whether a number lies above the stored one, and how a number is read back from invoice text or a
 * finished file. Numbers run from 1 to 32767 and then start again at 1, so a stored 0 and a stored
 * 32767 mean the same.
 */
#include "invoice/invoice_number.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace kumro {
namespace {

TEST(InvoiceNumber, ValidLastInvoice) {
  for (const float good : {0.0f, 1.0f, 32766.0f, 32767.0f}) EXPECT_TRUE(IsValidLastInvoice(good)) << good;
  // The number is stored as a float, so fractions have to be refused as well as values outside 0
  // to 32767.
  for (const float bad : {-1.0f, 32768.0f, 12.5f, 0.5f, 1.7014117e38f}) EXPECT_FALSE(IsValidLastInvoice(bad)) << bad;
}

TEST(InvoiceNumber, NextAndStored) {
  EXPECT_EQ(NextInvoiceNumber(0), 1);
  EXPECT_EQ(NextInvoiceNumber(100), 101);
  EXPECT_EQ(NextInvoiceNumber(32766), 32767);
  EXPECT_EQ(NextInvoiceNumber(32767), 1);  // the same as 0
  EXPECT_FLOAT_EQ(StoredLastInvoice(101), 101);
  // 32767 is stored as 0, and the number after 0 is 1, so the wrap holds.
  EXPECT_FLOAT_EQ(StoredLastInvoice(32767), 0);
}

// "Above": given after the stored number, so that the next order would give
// it again. A stored 0 or 32767 means 32767 was the last one given.
TEST(InvoiceNumber, AboveTheStoredNumber) {
  // With 0 stored, 32767 was just given and is not above, while 1 and even 32766 are; 5000 over
  // 100 shows that a gap does not matter.
  const struct {
    int number;
    float stored;
    bool above;
  } cases[] = {
      {101, 100, true},      {100, 100, false}, {99, 100, false}, {32767, 32766, true}, {32767, 0, false},
      {32767, 32767, false}, {1, 0, true},      {1, 32767, true}, {32766, 0, true},     {5000, 100, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(InvoiceNumberAbove(c.number, c.stored), c.above) << c.number << " over " << c.stored;
}

TEST(InvoiceNumber, NumberOfTheFirstPageHeader) {
  const std::string distributor = "                            ACME  PAGE  1 \r\nB\r\nC\r\nD\r\n \r\n";
  EXPECT_EQ(InvoiceNumberInText(distributor + "30DEC26 INVOICE   101\r\n \r\nSOLD TO\r\n"), 101);
  EXPECT_EQ(InvoiceNumberInText(distributor + "30DEC26 INVOICE 32767\r\n"), 32767);
  EXPECT_EQ(InvoiceNumberInText(distributor + "        INVOICE     7\n"), 7);  // no date stored, LF ends
  // No number comes from 40000 behind a percent sign, from 0, which is below the first invoice, or
  // from 1.5, which is not whole.
  EXPECT_EQ(InvoiceNumberInText(distributor + "30DEC26 INVOICE %40000\r\n"), std::nullopt);
  EXPECT_EQ(InvoiceNumberInText(distributor + "30DEC26 INVOICE     0\r\n"), std::nullopt);
  EXPECT_EQ(InvoiceNumberInText(distributor + "30DEC26 INVOICE  1.5 \r\n"), std::nullopt);
  EXPECT_EQ(InvoiceNumberInText(""), std::nullopt);
  // Only the first page header counts: a form feed ends the search.
  EXPECT_EQ(InvoiceNumberInText("\f\r\n30DEC26 INVOICE   101\r\n"), std::nullopt);
}

TEST(InvoiceNumber, OnlyAFinishedFileHasANumber) {
  testing::TempDir dir;
  const std::string head = "A\r\nB\r\nC\r\nD\r\n \r\n30DEC26 INVOICE   101\r\n \r\n";
  dir.Write("ORDER.FLE", head + "\f\r\n");
  EXPECT_EQ(FinishedInvoiceNumber(dir.File("ORDER.FLE")), 101);
  // The same header without the closing form feed: the number is still there to read, but the file
  // is unfinished and gives none.
  dir.Write("ORDER.FLE", head);
  EXPECT_EQ(FinishedInvoiceNumber(dir.File("ORDER.FLE")), std::nullopt);
  EXPECT_EQ(FinishedInvoiceNumber(dir.File("NONE.FLE")), std::nullopt);
}

}  // namespace
}  // namespace kumro
