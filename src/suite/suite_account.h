#pragma once
// The suite edition's account of an order, read from ACCOUNTS.FLE (the
// suite's bookkeeping calls it). The standalone edition has no account file
// and uses a dummy account instead.
namespace kumro {

class Program;

// Reads account record `account_number` into the order header: the record
// itself, customer lines 1-4, CustomerState, AccountTaxCode, HandlingRate and
// PreviousBalance.
void ReadSuiteAccount(Program& program, int account_number);

}  // namespace kumro
