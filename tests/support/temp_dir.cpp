/*
 * Gives a test its own directory and removes it when the object dies. If asked to enter it, the
 * constructor notes the current directory first and the destructor goes back there before removing
 * anything, so such objects must be destroyed in reverse order of creation.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kumro::testing {

TempDir::TempDir(bool enter) {
  std::string pattern = (std::filesystem::temp_directory_path() / "kumro-test-XXXXXX").string();
  // The call replaces the X's in place, so pattern then holds the real name.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary directory");
  path_ = pattern;
  if (enter) {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
    entered_ = true;
  }
}

TempDir::~TempDir() {
  // Errors are dropped here because a destructor must not throw.
  std::error_code ignored;
  if (entered_) std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

// A file that cannot be opened gives an empty string; Exists tells it from an empty file.
std::string TempDir::Read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool TempDir::Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

}  // namespace kumro::testing
