// The stand-in game server's entry point.
#include "sandbox/server.h"

int main(int argc, char** argv) {
  ambrel::SandboxOptions options;
  int exitCode = 0;
  if (!ambrel::ParseSandboxOptions(argc, argv, options, exitCode)) return exitCode;
  return ambrel::RunSandbox(options);
}
