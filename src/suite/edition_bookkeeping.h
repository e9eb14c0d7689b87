#pragma once
// The two editions' bookkeeping.
#include <memory>

#include "app/bookkeeping.h"
#include "app/edition.h"
#include "suite/completion_backorders.h"

namespace kumro {

// The standalone edition keeps no accounts, stock or history: every step
// accepts the line and changes nothing.
class StandaloneBookkeeping final : public Bookkeeping {
 public:
  void ReadAccount(Program& program, int account_number) override {}
  bool ShortStockStep(Program& program) override { return true; }
  bool CreditStep(Program& program) override { return true; }
  void UpdateStockAndHistory(Program& program) override {}
  void UndoOrderStock(Program& program) override {}
  void EnterUnexpectedBackorders(Program& program) override {}
  void ReleaseBackorders(Program& program) override {}
  void PostOrder(Program& program) override {}
};

// The suite edition. Built: reading the account, the back orders of
// completion (F7 and the release onto the invoice, suite/completion_backorders.h)
// and the posting of a finished order (suite/posting.h). NOT BUILT YET: the
// stock steps (short stock, the credit question, the stock and history update
// and its undoing); until they are, every line is accepted as keyed and
// PRODUCT.FLE's stock fields and RETURNS.FLE stay as they are.
class SuiteBookkeeping final : public Bookkeeping {
 public:
  void ReadAccount(Program& program, int account_number) override;
  bool ShortStockStep(Program& program) override;
  bool CreditStep(Program& program) override;
  void UpdateStockAndHistory(Program& program) override;
  void UndoOrderStock(Program& program) override;
  void EnterUnexpectedBackorders(Program& program) override;
  void ReleaseBackorders(Program& program) override;
  void PostOrder(Program& program) override;

 private:
  // Completion's back orders, written when the finished order is posted.
  CompletionBackorders backorders_;
};

// The bookkeeping of the program's edition.
std::unique_ptr<Bookkeeping> MakeBookkeeping(Edition edition);

}  // namespace kumro
