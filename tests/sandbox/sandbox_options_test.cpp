// The sandbox's options: good values land, and a bad one is refused with one sentence that names the
// option and what it takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sandbox/server.h"

namespace ambrel {
namespace {

// Feeds ParseSandboxOptions a command line built from plain strings and checks the ports it
// stores, or the text on stderr and the exit code. Parse puts a program name in front, where
// argv[0] belongs, before it collects any pointers, because the insertion moves the strings. The
// pointers lead into its own copy of the list and end with the call.
bool Parse(std::vector<std::string> args, SandboxOptions& options, int& exitCode) {
  args.insert(args.begin(), "ambrel-sandbox");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return ParseSandboxOptions(static_cast<int>(argv.size()), argv.data(), options, exitCode);
}

TEST(SandboxOptions, GoodPortsLandAndABadValueIsOneSentence) {
  SandboxOptions good;
  int exitCode = -1;
  // The TCP port is given twice and the later 7100 wins; 0 and 65535 are the two ends of the
  // accepted range.
  ASSERT_TRUE(Parse({"--tcp-port", "7000", "--ws-port", "0", "--udp-port", "65535", "--tcp-port", "7100"},
                    good, exitCode));
  EXPECT_EQ(good.tcpPort, 7100);
  EXPECT_EQ(good.wsPort, 0);
  EXPECT_EQ(good.udpPort, 65535);

  const struct {
    std::vector<std::string> args;
    std::string message;
  } kCases[] = {
      {{"--tcp-port", "abc"}, "--tcp-port takes a TCP port from 1 to 65535, or 0 for none, not \"abc\"."},
      {{"--udp-port", "65536"},
       "--udp-port takes a reliable UDP port from 1 to 65535, or 0 for none, not \"65536\"."},
      {{"--log-level", "loud"}, "--log-level takes trace, debug, info, warn, error or off, not \"loud\"."},
      {{"--tcp-port"}, "--tcp-port needs a value: a TCP port from 1 to 65535, or 0 for none."},
      {{"--colour"}, "This program has no option --colour (--help lists them)."},
  };
  for (const auto& c : kCases) {
    SandboxOptions options;
    // Reset for each row, so that the 2 expected below must come from this call.
    exitCode = -1;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Parse(c.args, options, exitCode)) << c.args[0];
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.message + "\n");
    EXPECT_EQ(exitCode, 2) << c.args[0];
    EXPECT_EQ(options.tcpPort, SandboxOptions{}.tcpPort) << "a refused value changes nothing";
  }
}

}  // namespace
}  // namespace ambrel
