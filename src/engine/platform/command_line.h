// Reading a program's command line: every option is taken as text and converted by the program's own
// rule, so that a bad value, a missing one or an unknown option is one plain sentence that names the
// option and what it takes. A repeated option takes its last value, so a script's defaults can stand
// before the caller's. Never prints and never exits: the program does both.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string>

namespace ambrel {

/// An option with a value: its name ("--port"), what it takes ("a whole number from 1 to 65535"),
/// and the rule that stores a good value and refuses a bad one.
struct CommandLineOption {
  const char* name;
  const char* accepts;
  std::function<bool(const std::string&)> convert;
};

/// An option with no value: it sets `value` to true, or to false when the name starts with "!" (as
/// in "!--no-vsync").
struct CommandLineFlag {
  const char* name;
  bool* value;
  const char* about;
};

/// What reading gave: ok, or what to print instead (the help with exit code 0, or one sentence with
/// exit code 2).
struct CommandLineResult {
  bool ok = false;
  int exitCode = 0;
  std::string message;
};

CommandLineResult ReadCommandLine(int argc, char** argv, const std::string& about,
                                  std::span<const CommandLineOption> options,
                                  std::span<const CommandLineFlag> flags = {});

// Rules for the usual kinds of value; each changes `out` only when the text is good.

/// A whole number from `min` to `max`, with nothing after it.
bool ParseWholeNumber(const std::string& text, int min, int max, int& out);
/// A number with nothing after it; never NaN or infinite.
bool ParseFiniteNumber(const std::string& text, float& out);
/// One of the names, spelled as given.
bool ParseOneOf(const std::string& text, std::initializer_list<const char*> names, std::string& out);
/// Any text but an empty one, into `field`.
std::function<bool(const std::string&)> NonEmptyText(std::string& field);

}  // namespace ambrel
