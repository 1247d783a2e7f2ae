// The client's options: good values land in the options, and each bad one is refused with one plain
// sentence that names the option and what it takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace ambrel {
namespace {

// Builds a command line as main would receive it, with the program name first. The pointers are
// taken only after the insert, which moves the strings, and they stay valid for the call because
// args is this function's own copy.
ParsedOptions Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "ambrel");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return ParseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(Options, GoodValuesLandAndTheLastOfARepeatedOptionWins) {
  // The window's sides differ so that swapping them would show, and 2.5 has an exact float form,
  // so it can be compared with EXPECT_EQ. The frame count of 0 is only shown to be accepted.
  ParsedOptions parsed = Parse({"--list-host", "https://a:1", "--transport", "ws", "--window", "333x211",
                                "--ui-scale", "2.5", "--frames", "0", "--log-level", "warn", "--list-host",
                                "https://b:2", "--no-vsync", "--day-time", "21:05"});
  ASSERT_TRUE(parsed.options) << parsed.message;
  EXPECT_EQ(parsed.options->listHost, "https://b:2");
  EXPECT_EQ(parsed.options->transport, TransportKind::WebSocket);
  EXPECT_EQ(parsed.options->windowWidth, 333);
  EXPECT_EQ(parsed.options->windowHeight, 211);
  EXPECT_EQ(parsed.options->uiScale, 2.5f);
  EXPECT_EQ(parsed.options->logLevel, "warn");
  EXPECT_FALSE(parsed.options->vsync);
  // Minutes since midnight: 21:05 is 1265.
  EXPECT_EQ(parsed.options->dayTimeMinutes, 21 * 60 + 5);
  EXPECT_EQ(Parse({}).options->transport, TransportKind::Tcp);
  // Unset is -1 because 0 is a real time, midnight, as the next line checks.
  EXPECT_EQ(Parse({}).options->dayTimeMinutes, -1);
  EXPECT_EQ(Parse({"--day-time", "0:00"}).options->dayTimeMinutes, 0);
}

TEST(Options, EachBadValueGetsOneSentenceNamingTheOptionAndWhatItTakes) {
  // Several rows sit at an edge. "0" and "WebSocket" show that neither a number nor the
  // enumerator's name stands in for a transport word. "nan" compares false with both bounds, so a
  // check for below 0.5 or above 4 would let it through. "0x720" has the WxH shape but a side
  // under 10, and also looks like a hexadecimal number. 24:00 and 7:60 are each one past the last
  // valid hour or minute.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } kCases[] = {
      {{"--transport", "quic"}, "--transport takes tcp, ws or udp, not \"quic\"."},
      {{"--transport", "0"}, "--transport takes tcp, ws or udp, not \"0\"."},
      {{"--transport", "WebSocket"}, "--transport takes tcp, ws or udp, not \"WebSocket\"."},
      {{"--ui-scale", "abc"}, "--ui-scale takes a number from 0.5 to 4, not \"abc\"."},
      {{"--ui-scale", "5"}, "--ui-scale takes a number from 0.5 to 4, not \"5\"."},
      {{"--ui-scale", "nan"}, "--ui-scale takes a number from 0.5 to 4, not \"nan\"."},
      {{"--ca-file", "/no/such/file.pem"},
       "--ca-file takes an existing PEM file of a certificate authority to trust, not "
       "\"/no/such/file.pem\"."},
      {{"--window", "1280"},
       "--window takes a size in pixels as WxH, such as 1280x720, each side from 10 to 16384, not \"1280\"."},
      {{"--window", "0x720"},
       "--window takes a size in pixels as WxH, such as 1280x720, each side from 10 to 16384, not "
       "\"0x720\"."},
      {{"--frames", "-1"}, "--frames takes a whole number from 0 up, not \"-1\"."},
      {{"--day-time", "24:00"}, "--day-time takes a time of day as HH:MM, such as 21:30, not \"24:00\"."},
      {{"--day-time", "7:60"}, "--day-time takes a time of day as HH:MM, such as 21:30, not \"7:60\"."},
      {{"--day-time", "2130"}, "--day-time takes a time of day as HH:MM, such as 21:30, not \"2130\"."},
      {{"--day-time", "21:"}, "--day-time takes a time of day as HH:MM, such as 21:30, not \"21:\"."},
      {{"--platform", "dos"}, "--platform takes desktop, android, iphone, web or other, not \"dos\"."},
      {{"--log-level", "loud"}, "--log-level takes trace, debug, info, warn, error or off, not \"loud\"."},
  };
  // The checks are EXPECTs, so a failing row does not hide the rows after it; the option's name is
  // added to tell which row failed.
  for (const auto& c : kCases) {
    ParsedOptions parsed = Parse(c.args);
    EXPECT_FALSE(parsed.options) << c.args[0];
    EXPECT_EQ(parsed.exitCode, 2) << c.args[0];
    EXPECT_EQ(parsed.message, c.message);
  }
}

TEST(Options, AMissingValueOrAnUnknownOptionIsOneSentenceAndHelpIsNoError) {
  // The first row ends the command line right after an option that needs a value. In the second,
  // the message quotes the word after the unknown option too, so "red" gets no message of its own.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } kCases[] = {
      {{"--list-host"}, "--list-host needs a value: https://host[:port], the host of the server list."},
      {{"--colour", "red"}, "This program has no option --colour red (--help lists them)."},
  };
  for (const auto& c : kCases) {
    ParsedOptions parsed = Parse(c.args);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, 2);
    EXPECT_EQ(parsed.message, c.message);
  }
  // Help also comes back without options, so their absence alone does not mean an error: the exit
  // code tells the two apart, 0 here and 2 for a refused command line.
  ParsedOptions help = Parse({"--help"});
  EXPECT_FALSE(help.options);
  EXPECT_EQ(help.exitCode, 0);
  // Looks for a single option name, so the rest of the help text can change without breaking the
  // test.
  EXPECT_NE(help.message.find("--transport"), std::string::npos);
}

}  // namespace
}  // namespace ambrel
