// Keeps the client connected to its server through the scene's network manager: signs in, says in one
// line what is happening (logged and shown), and after a failed attempt or a lost connection tries
// again every few seconds. It never
// makes a socket itself: `makeTransport` does, and may give nothing when the kind is not built in.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"
#include "replication/transport/transport.h"

namespace ambrel {

class ServerLink : public Component {
 public:
  /// Seconds between the starts of two attempts (an attempt gives up within the transport's connect
  /// timeout), and from a lost connection to the next attempt: soon enough to notice a server that
  /// comes up, rare enough to stay quiet in the log.
  static constexpr double kRetrySeconds = 3;

  std::function<std::unique_ptr<ClientTransport>()> makeTransport;
  std::string host = "127.0.0.1";
  uint16_t port = 0;
  std::string transportName = "tcp";
  /// Where the status line is shown, if anywhere.
  Ref<Text> statusText;

  void Start() override;
  void Update() override;
  const std::string& status() const { return status_; }

 private:
  void Attempt();
  void SetStatus(std::string text, bool warn);
  void Lost();

  std::string status_;
  bool attempting_ = false;
  double attemptedAt_ = 0;
  /// The current attempt's connection opened: a close before the world is the sign-in's end.
  bool opened_ = false;
  double retryAt_ = 0;
};

}  // namespace ambrel
