/*
 * Checks a suite's account records and system counters and returns each problem as a line of text,
 * empty when there is none. An account has no stored number here: it is the record's position in
 * the file, counted from 1, and sponsor links use the same numbers. Accounts are first checked one
 * by one, then the sponsor links are walked for loops, so loop findings come last.
 */
#include "account_check.h"

#include <algorithm>
#include <set>

#include "records/account_record.h"
#include "suite_system.h"
#include "text_util.h"

namespace kumro::datatool {

namespace {

// Codes taxed by the distributor's own rates, and the codes of the
// program's tax-code table ("1" to "9", "0", "A" to "J").
constexpr std::string_view kOwnRateCodes = "YNLZ";
// Matching is by exact character: a lower-case "y" or a blank is in neither list and is reported.
constexpr std::string_view kTableCodes = "1234567890ABCDEFGHIJ";

std::string Where(long number, const AccountRecord& r) {
  const std::string name = ShowText(r.acct_name);
  return "ACCOUNTS.FLE account " + std::to_string(number) + (name.empty() ? "" : " (" + name + ")");
}

}  // namespace

std::vector<std::string> AccountFindings(const std::string& accounts_file) {
  std::vector<std::string> findings;
  // The division drops a partial record at the end; count is therefore also the highest valid
  // account number.
  const long count = static_cast<long>(accounts_file.size() / AccountRecord::kLength);
  std::vector<AccountRecord> accounts;
  for (long i = 0; i < count; ++i)
    accounts.push_back(
        AccountRecord::FromBytes(std::string_view(accounts_file)
                                     .substr(static_cast<size_t>(i) * AccountRecord::kLength, AccountRecord::kLength)));
  // The number must be from 1 to count, as nothing is checked here; the walk below tests each
  // sponsor before following it.
  auto sponsor_of = [&](long number) { return accounts[static_cast<size_t>(number - 1)].acct_sponsor; };

  for (long n = 1; n <= count; ++n) {
    const AccountRecord& r = accounts[static_cast<size_t>(n - 1)];
    // Unused records are skipped here but stay in the vector, since removing them would shift the
    // numbers of all later accounts.
    if (r.ToBytes() == AccountRecord::BlankImage()) continue;
    const char status = r.acct_status.empty() ? ' ' : r.acct_status[0];
    if (status < '0' || status > '9')
      findings.push_back(Where(n, r) + ": status \"" + ShowText(r.acct_status) +
                         "\" is not a digit (below 7 not active, 8 retail, 7 and 9 wholesale)");
    const char code = r.acct_tax_code.empty() ? ' ' : r.acct_tax_code[0];
    if (kOwnRateCodes.find(code) == std::string_view::npos && kTableCodes.find(code) == std::string_view::npos)
      findings.push_back(Where(n, r) + ": tax code \"" + ShowText(r.acct_tax_code) +
                         "\" is not one the program knows (Y N L Z, or 1 to 9, 0, A to J of the tax-code table)");
    const int sponsor = r.acct_sponsor;
    // A sponsor below 1 is taken as having none and is not reported. With 5 accounts, sponsor 5
    // passes and 6 is reported.
    if (sponsor >= 1 && sponsor > count)
      findings.push_back(Where(n, r) + ": sponsor " + std::to_string(sponsor) +
                         " is not an account (ACCOUNTS.FLE holds " + std::to_string(count) + ")");
  }

  // Each loop once: walked from every account, a loop is named when the walk
  // comes back to the account it started from and that is the loop's lowest.
  for (long start = 1; start <= count; ++start) {
    std::vector<long> chain = {start};
    std::set<long> visited = {start};
    long at = start;
    // Ends after at most count steps, because each pass that goes on adds an account not visited
    // before.
    while (true) {
      const int next = sponsor_of(at);
      if (next < 1 || next > count) break;
      if (visited.count(next)) {
        // With 2 -> 5 -> 3 -> 2, the walk from 2 reports the loop; those from 3 and 5 also return
        // to their start but find 2 lower. An account 9 sponsored by 5 enters the loop without
        // being on it: its walk meets 5 again, not 9, and stays silent. An account that sponsors
        // itself is reported as a loop of one.
        if (next == start && *std::min_element(chain.begin(), chain.end()) == start) {
          std::string path;
          for (long a : chain) path += std::to_string(a) + " -> ";
          findings.push_back(Where(start, accounts[static_cast<size_t>(start - 1)]) +
                             ": the sponsor chain comes back to it (" + path + std::to_string(start) +
                             "); posting stops the roll-up there");
        }
        break;
      }
      visited.insert(next);
      chain.push_back(next);
      at = next;
    }
  }
  return findings;
}

std::vector<std::string> CounterFindings(const SystemRecord& sys) {
  // Within 5 % of the most a counter holds: from 31129 (32767 x 0.95 is
  // 31128.65) on.
  constexpr int kNearLimit = kHighestCount - kHighestCount / 20;
  const struct {
    const char* name;
    int value;
  } counters[] = {{"sys_backorder_count", sys.sys_backorder_count},
                  {"sys_saved_order_count", sys.sys_saved_order_count},
                  {"sys_audit_count", sys.sys_audit_count},
                  {"sys_returns_count", sys.sys_returns_count}};
  std::vector<std::string> findings;
  for (const auto& c : counters) {
    // 31129 is the first value reported, with 1638 more entries fitting; 31128 is not.
    if (c.value >= kNearLimit)
      findings.push_back(std::string("DSYS.FLE record 1: ") + c.name + " " + std::to_string(c.value) +
                         " is within 5 % of 32767, the most it can hold (" + std::to_string(kHighestCount - c.value) +
                         " more entries fit)");
  }
  return findings;
}

}  // namespace kumro::datatool
