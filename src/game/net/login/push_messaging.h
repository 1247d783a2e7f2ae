// The push-messaging service of a phone: a registration token for this device and the messages sent to
// it. A scene service; a build without one has none, and the login screen then subscribes to nothing.
// Whoever listens never shows or logs the token.
#pragma once

#include <functional>
#include <string>

namespace ambrel {

class PushMessaging {
 public:
  virtual ~PushMessaging() = default;
  /// Starts listening: `onToken` with each new registration token, `onMessage` with the sender of each
  /// message that arrives. Both are called on the main thread.
  virtual void Subscribe(std::function<void(const std::string& token)> onToken,
                         std::function<void(const std::string& sender)> onMessage) = 0;
};

}  // namespace ambrel
