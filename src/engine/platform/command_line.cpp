/*
 * Parsing runs in two passes. CLI11 first collects each option's raw text and sets the flags, and
 * its exceptions are turned into results here. Then the `convert` rule of each option that was
 * given checks and stores its text. The number and name rules below are building blocks for those
 * `convert` functions.
 */
#include "engine/platform/command_line.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <vector>

namespace ambrel {

namespace {

constexpr int kUsageExitCode = 2;

// The whole text must be consumed: "12" passes, while "12x", " 12", "+12" and an empty text fail.
// A value too large for T fails as well, and `out` is then left alone.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

CommandLineResult Refused(std::string message) { return {false, kUsageExitCode, std::move(message)}; }

}  // namespace

bool ParseWholeNumber(const std::string& text, int min, int max, int& out) {
  int value = 0;
  // With the range 1 to 65535, "70000" parses as an int but is refused here.
  if (!ParseNumber(text, value) || value < min || value > max) return false;
  out = value;
  return true;
}

bool ParseFiniteNumber(const std::string& text, float& out) {
  float value = 0;
  // `from_chars` accepts "inf" and "nan" as floats, so parsing alone would let them through.
  if (!ParseNumber(text, value) || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool ParseOneOf(const std::string& text, std::initializer_list<const char*> names, std::string& out) {
  for (const char* name : names) {
    if (text == name) {
      out = text;
      return true;
    }
  }
  return false;
}

// The returned rule holds a reference to `field`, which must outlive it.
std::function<bool(const std::string&)> NonEmptyText(std::string& field) {
  return [&field](const std::string& text) {
    if (text.empty()) return false;
    field = text;
    return true;
  };
}

CommandLineResult ReadCommandLine(int argc, char** argv, const std::string& about,
                                  std::span<const CommandLineOption> options,
                                  std::span<const CommandLineFlag> flags) {
  CLI::App app{about};
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  // The library keeps each value as text; the program's rule converts it once parsing is done.
  std::vector<std::string> texts(options.size());
  // `add_option` binds to the strings in `texts` by reference, so that vector gets its full size
  // first and must not grow afterwards.
  std::vector<CLI::Option*> added(options.size());
  for (size_t i = 0; i < options.size(); ++i)
    added[i] = app.add_option(options[i].name, texts[i], options[i].accepts);
  for (const CommandLineFlag& flag : flags) app.add_flag(flag.name, *flag.value, flag.about);
  // The more specific exceptions are caught first: all of them derive from `ParseError`, whose
  // handler would otherwise take them, the help request included.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {false, 0, app.help()};
  } catch (const CLI::ExtrasError&) {
    return Refused(
        fmt::format("This program has no option {} (--help lists them).", fmt::join(app.remaining(), " ")));
  } catch (const CLI::ArgumentMismatch& e) {
    // The library names the option first: "--port: 1 required TEXT missing".
    const std::string what = e.what();
    const std::string name = what.substr(0, what.find(':'));
    for (const CommandLineOption& option : options) {
      if (name == option.name)
        return Refused(fmt::format("{} needs a value: {}.", option.name, option.accepts));
    }
    return Refused(fmt::format("{} needs a value.", name));
  } catch (const CLI::ParseError& e) {
    return Refused(fmt::format("{} (--help lists the options)", e.what()));
  }
  for (size_t i = 0; i < options.size(); ++i) {
    // An option that was not given is skipped, so its target keeps the default. Options are
    // converted in list order and the first bad value ends the loop; those before it have already
    // been stored.
    if (added[i]->count() == 0 || options[i].convert(texts[i])) continue;
    return Refused(fmt::format("{} takes {}, not \"{}\".", options[i].name, options[i].accepts, texts[i]));
  }
  return {true, 0, {}};
}

}  // namespace ambrel
