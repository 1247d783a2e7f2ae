// Runs the client: opens the window, loads the content, builds the scene and runs the frame loop
// until the window closes. The only place that owns the window and the GL objects.
#pragma once

#include "app/options.h"

namespace ambrel {

/// Returns the process exit code; failures are logged as one line naming the cause.
int RunClient(const AppOptions& options);

}  // namespace ambrel
