#pragma once
// Order entry from menu choice 1: the form, the header, the lines and their
// quantities, until completion or the way back to the menu.
namespace kumro {

class Program;

void EnterOrders(Program& program);

}  // namespace kumro
