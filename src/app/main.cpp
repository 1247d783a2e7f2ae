// The client's entry point: reads the options and hands over to the frame loop.
#include "app/options.h"

int main(int argc, char** argv) {
  ambrel::ParsedOptions parsed = ambrel::ParseOptions(argc, argv);
  return parsed.exitCode;
}
