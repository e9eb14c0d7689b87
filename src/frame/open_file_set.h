#pragma once
namespace kumro {

class Program;

// Opens the file set and loads the system record and everything derived
// from it (working date, colours, terms, tax rates, header lines, tables).
void OpenFileSet(Program& program);

}  // namespace kumro
