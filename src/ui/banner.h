#pragma once
namespace kumro {

class Program;

// "PROGRAM VO001020 VERSION  6.04" and the price file in use, on its own line.
void WriteBanner(Program& program);
// The blinking "INITIALIZING - PLEASE WAIT" notice of the suite edition.
void ShowPleaseWait(Program& program);

}  // namespace kumro
