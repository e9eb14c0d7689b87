#pragma once
// What an edition does with its own files while an order is keyed and when it
// is finished: the account, the stock of each line, back orders and the
// posting. The program object holds one, chosen when the file set opens
// (suite/edition_bookkeeping.h makes it); the standalone edition's does nothing.
namespace kumro {

class Program;

class Bookkeeping {
 public:
  virtual ~Bookkeeping() = default;

  // Reads account `account_number` into the order header.
  virtual void ReadAccount(Program& program, int account_number) = 0;
  // The stock test of every line that is not a credit; short stock (OnHand
  // below Qty) is its business. Returns false when the line is cancelled or
  // refused.
  virtual bool ShortStockStep(Program& program) = 0;
  // A credit line (negative Qty). Returns false when the line is cancelled or
  // refused.
  virtual bool CreditStep(Program& program) = 0;
  // After a finished line: stock, back orders, history, audit.
  virtual void UpdateStockAndHistory(Program& program) = 0;
  // An aborted or failed order: the stock changes of its lines are undone.
  virtual void UndoOrderStock(Program& program) = 0;
  // Completion's F7: back orders the order did not foresee.
  virtual void EnterUnexpectedBackorders(Program& program) = 0;
  // At the end of completion: the account's earlier back orders released onto
  // this invoice.
  virtual void ReleaseBackorders(Program& program) = 0;
  // The finished order posted to the edition's files, before it is printed.
  virtual void PostOrder(Program& program) = 0;
};

}  // namespace kumro
