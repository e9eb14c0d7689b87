#pragma once
// Runs the built kumro-data on a temporary data set and captures what it
// says, for the data-tool tests.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.h"

namespace kumro::testing {

struct ToolRun {
  int status = -1;  // exit status
  std::string out;
  std::string err;
};

inline std::string ShellQuoted(std::string_view arg) {
  std::string quoted = "'";
  for (char c : arg) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// kumro-data with these arguments; `input` goes to its standard input.
inline ToolRun RunTool(const std::vector<std::string>& args, std::string_view input = "") {
  TempDir io;
  std::string command = ShellQuoted(KUMRO_BINARY_DIR "/kumro-data");
  for (const std::string& arg : args) command += " " + ShellQuoted(arg);
  WriteFile(io.File("in"), input);
  command +=
      " <" + ShellQuoted(io.File("in")) + " >" + ShellQuoted(io.File("out")) + " 2>" + ShellQuoted(io.File("err"));
  const int raw = std::system(command.c_str());
  ToolRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadFile(io.File("out"));
  run.err = ReadFile(io.File("err"));
  return run;
}

// Bytes from a list of values, for images written out by hand.
inline std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(static_cast<unsigned char>(v)));
  return s;
}

inline void Put(std::string& image, size_t offset, std::string_view bytes) {
  image.replace(offset, bytes.size(), bytes);
}

}  // namespace kumro::testing
