/*
 * Fills the order header from one account record, keeping the record itself and deriving the
 * printable address lines, the phone line and the handling rate as a fraction.
 */
#include "suite/suite_account.h"

#include <cstdlib>

#include "text/format_rules.h"

namespace kumro {
namespace {

constexpr int kNoPhoneAreaCode = 999;

}  // namespace

void ReadSuiteAccount(OrderHeader& header, RandomFile& accounts, int account_number) {
  header.account = AccountRecord::Read(accounts, account_number);
  const AccountRecord& account = header.account;

  header.CustomerLines[1] = NameFirstLast(account.acct_name);
  header.CustomerLines[2] = account.acct_street;
  header.CustomerLines[3] =
      TrimAtDoubleBlank(account.acct_city) + ", " + account.acct_state + " " + ZeroPad(account.acct_zip, 5);
  // The line is set to a blank rather than skipped, so no earlier account's phone number stays in
  // the header.
  if (account.acct_area_code == kNoPhoneAreaCode) {
    header.CustomerLines[4] = " ";
  } else {
    header.CustomerLines[4] = "(" + ZeroPad(account.acct_area_code, 3) + ") " + ZeroPad(account.acct_exchange, 3) +
                              "-" + ZeroPad(account.acct_line, 4);
  }

  header.CustomerState = account.acct_state;
  header.AccountTaxCode = account.acct_tax_code;
  // The stored rate is in percent, or in hundredths of a percent above 100.
  const int rate = account.acct_handling_rate;
  // A stored 5 gives 0.05 and 825 gives 0.0825; exactly 100 still counts as percent and gives 1.0.
  // Negative rates scale by the same test.
  header.HandlingRate = static_cast<float>(rate) / (std::abs(rate) > 100 ? 10000.0f : 100.0f);
  header.PreviousBalance = account.acct_balance;
}

}  // namespace kumro
