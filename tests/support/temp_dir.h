#pragma once
// A fresh directory for one test, removed afterwards; optionally the current
// directory while it lives (the standalone edition keeps its files there).
#include <filesystem>
#include <string>

namespace kumro::testing {

class TempDir {
 public:
  explicit TempDir(bool enter = false);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  // The directory with a trailing separator, as KUMRO holds it.
  std::string Prefix() const { return path_.string() + "/"; }

  std::string Read(const std::string& name) const;
  void Write(const std::string& name, const std::string& bytes) const;
  bool Exists(const std::string& name) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
  bool entered_ = false;
};

}  // namespace kumro::testing
