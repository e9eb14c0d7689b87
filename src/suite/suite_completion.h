#pragma once
// The suite edition's part in completing an order: back orders found at
// completion, back orders released onto the invoice, and the posting of the
// order to the account, saved-order and audit files. The standalone edition
// keeps none of these files, so there they do nothing.
namespace kumro {

class Program;

// Completion's F7: back orders the order did not foresee.
void EnterUnexpectedBackorders(Program& program);
// The account's earlier back orders released onto this invoice.
void ReleaseBackorders(Program& program);
// The finished order posted to the suite's files.
void PostOrder(Program& program);

}  // namespace kumro
