// Registers the session's components for content: the network manager and its authenticator, which
// the world template puts on one object.
#pragma once

namespace ambrel {

class ContentRegistry;

void RegisterSessionContent(ContentRegistry& registry);

}  // namespace ambrel
