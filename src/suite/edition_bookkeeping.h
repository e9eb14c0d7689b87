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

// The suite edition: the account, the stock steps while an order is keyed
// (suite/stock_steps.h), the back orders of completion (F7 and the release
// onto the invoice, suite/completion_backorders.h) and the posting of a
// finished order (suite/posting.h).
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
