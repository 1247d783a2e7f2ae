// The one error every content failure raises: where it is (file and line), what it names, and why.
// Never thrown for anything but bad content; never carries a path outside the content root.
#pragma once

#include <stdexcept>
#include <string>

namespace ambrel {

class ContentError : public std::runtime_error {
 public:
  /// `file` is relative to the content root; `line` counts from 1, 0 when the whole file is meant.
  ContentError(std::string file, int line, std::string name, std::string message);

  const std::string& file() const { return file_; }
  int line() const { return line_; }
  /// The attribute, type or reference at fault.
  const std::string& name() const { return name_; }
  const std::string& message() const { return message_; }

 private:
  std::string file_;
  int line_;
  std::string name_;
  std::string message_;
};

}  // namespace ambrel
