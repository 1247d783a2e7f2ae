// The client's entry point: reads the options and hands over to the frame loop.
#include <cstdio>

#include "app/client.h"
#include "app/options.h"

int main(int argc, char** argv) {
  ambrel::ParsedOptions parsed = ambrel::ParseOptions(argc, argv);
  if (!parsed.options) {
    std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    std::fputc('\n', parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  return ambrel::RunClient(*parsed.options);
}
