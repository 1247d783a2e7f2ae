// The client's entry point: reads the options and hands over to the frame loop.
#include "app/client.h"
#include "app/options.h"

int main(int argc, char** argv) {
  ambrel::ParsedOptions parsed = ambrel::ParseOptions(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  return ambrel::RunClient(*parsed.options);
}
