#include "suite/edition_bookkeeping.h"

#include "app/program.h"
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

// Not built yet (see the class).
void SuiteBookkeeping::EnterUnexpectedBackorders(Program&) {}
void SuiteBookkeeping::ReleaseBackorders(Program&) {}
void SuiteBookkeeping::PostOrder(Program&) {}

std::unique_ptr<Bookkeeping> MakeBookkeeping(Edition edition) {
  if (edition == Edition::kSuite) return std::make_unique<SuiteBookkeeping>();
  return std::make_unique<StandaloneBookkeeping>();
}

}  // namespace kumro
