/*
 * Connects the suite edition's bookkeeping steps to the functions that do the work, and picks the
 * bookkeeping object for an edition. Most steps simply forward the program; the back-order steps
 * also pass backorders_, which gathers entries until PostOrder hands it on to be written.
 */
#include "suite/edition_bookkeeping.h"

#include "app/program.h"
#include "suite/completion_backorders.h"
#include "suite/posting.h"
#include "suite/stock_steps.h"
#include "suite/suite_account.h"

namespace kumro {

void SuiteBookkeeping::ReadAccount(Program& program, int account_number) {
  ReadSuiteAccount(program.order.header, program.files.accounts, account_number);
}

bool SuiteBookkeeping::ShortStockStep(Program& program) { return SuiteStockTest(program); }
bool SuiteBookkeeping::CreditStep(Program& program) { return SuiteCreditQuestion(program); }
void SuiteBookkeeping::UpdateStockAndHistory(Program& program) { SuiteUpdateStock(program); }
void SuiteBookkeeping::UndoOrderStock(Program& program) { SuiteUndoStock(program); }

void SuiteBookkeeping::EnterUnexpectedBackorders(Program& program) {
  EnterUnexpectedBackorderLines(program, backorders_);
}
void SuiteBookkeeping::ReleaseBackorders(Program& program) { ReleaseEarlierBackorders(program, backorders_); }
// Must follow the two steps above for the same order, since it writes and empties what they
// gathered.
void SuiteBookkeeping::PostOrder(Program& program) { PostFinishedOrder(program, backorders_); }

std::unique_ptr<Bookkeeping> MakeBookkeeping(Edition edition) {
  if (edition == Edition::kSuite) return std::make_unique<SuiteBookkeeping>();
  return std::make_unique<StandaloneBookkeeping>();
}

}  // namespace kumro
