/*
 * Builds the text for what() once, at construction, and keeps its parts for separate access.
 */
#include "engine/content/error.h"

#include <fmt/format.h>

namespace ambrel {
namespace {

// Reads as "windows/bank.xml:4: unknown attribute 'colums'".
std::string Format(const std::string& file, int line, const std::string& name, const std::string& message) {
  // Without a name the quotes are left out, as in "a.xml:1: no root element".
  if (name.empty()) return fmt::format("{}:{}: {}", file, line, message);
  return fmt::format("{}:{}: {} '{}'", file, line, message, name);
}

}  // namespace

ContentError::ContentError(std::string file, int line, std::string name, std::string message)
    : std::runtime_error(Format(file, line, name, message)),
      file_(std::move(file)),
      line_(line),
      name_(std::move(name)),
      message_(std::move(message)) {}

}  // namespace ambrel
