#pragma once
namespace kumro {

class Program;

// Start-up: display probe, shared settings, the KUMRO check, identity, tables
// and the file set. Raises error 255 when KUMRO is missing or empty.
void StartUp(Program& program);

}  // namespace kumro
