// The session of a client with no window (the test realm's clients, the crowd bench): the object that
// carries the network manager and its authenticator, with empty palettes. Never draws.
#pragma once

namespace ambrel {

class Scene;

/// Adds the "Network" object with a `NetworkManagerMMO` and a `NetworkAuthenticatorMMO` that know each
/// other, and palettes with no colours, since a headless client draws no figures.
void AddHeadlessSession(Scene& scene);

}  // namespace ambrel
