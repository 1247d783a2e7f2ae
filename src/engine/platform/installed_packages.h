// The apps installed on the device, as its package manager lists them: what the anti-cheat scan reads.
// A scene service of the platform layer; this desktop build has no package manager and lists nothing.
// Never caches: whoever reads decides how often.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ambrel {

class InstalledPackages {
 public:
  virtual ~InstalledPackages() = default;
  /// Appends the package name of every installed app to `out`. On a failure part way returns false
  /// with `error` set, and what was read before it stays in `out`.
  virtual bool Read(std::vector<std::string>& out, std::string& error) = 0;
};

/// A fixed list (a phone's list as a test gives it), optionally failing after it.
class ListedPackages : public InstalledPackages {
 public:
  explicit ListedPackages(std::vector<std::string> packages, std::string failure = {})
      : packages_(std::move(packages)), failure_(std::move(failure)) {}
  bool Read(std::vector<std::string>& out, std::string& error) override {
    out.insert(out.end(), packages_.begin(), packages_.end());
    error = failure_;
    return failure_.empty();
  }

 private:
  std::vector<std::string> packages_;
  std::string failure_;
};

}  // namespace ambrel
