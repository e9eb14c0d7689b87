#pragma once
// The suite edition's account of an order, read from ACCOUNTS.FLE (the
// suite's bookkeeping calls it). The standalone edition has no account file
// and uses a dummy account instead.
#include "app/order_state.h"
#include "records/random_file.h"

namespace kumro {

// Reads account record `account_number` of `accounts` (ACCOUNTS.FLE) into the
// order header: the record itself, customer lines 1-4, CustomerState,
// AccountTaxCode, HandlingRate and PreviousBalance.
void ReadSuiteAccount(OrderHeader& header, RandomFile& accounts, int account_number);

}  // namespace kumro
