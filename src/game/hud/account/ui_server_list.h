// The in-game server list: the servers of one group (a tab), restricted ones only for administrators,
// one label each with its name or its opening countdown, the current server and the unopened ones not
// choosable. Choosing another server points the login screen at that entry (address and port) and ends
// the connection; the kept token connects there on the login screen's next frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "engine/content/document.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/net/session/network_manager_mmo.h"

namespace ambrel {

class ContentRegistry;

/// Scene service: the present UTC time in seconds since the Unix epoch; a test sets its own.
struct UtcClock {
  std::function<int64_t()> now;
  int64_t Now() const;
};

/// The text of a server that opens `seconds` from now: whole days, "d ", then hh:mm:ss ("1d 02:03:04").
std::string OpeningCountdownText(int64_t seconds);

/// The entries a player of that administrator level sees under the group `type`, in list order: not
/// those that open on `failedDay` (days since the Unix epoch), and restricted ones only for
/// administrators.
std::vector<ServerInfo> ServersShown(const std::vector<ServerInfo>& servers, int32_t type, uint8_t adminLevel,
                                     int64_t failedDay);

class UIServerLabel : public Component {
 public:
  Ref<Text> nameServer;
  Ref<Button> button;
  std::string ip;
  /// The entry's port, so that a choice is the entry and not only its address.
  std::string port;
};
BOOST_DESCRIBE_STRUCT(UIServerLabel, (), (nameServer, button))

class UIServerList : public Component {
 public:
  /// A day whose servers are never listed: 2024-09-03, as days since the Unix epoch.
  static constexpr int64_t kDateFailedDay = 19969;

  Ref<GameObject> content;
  Ref<NetworkManagerMMO> manager;
  const ContentTemplate* labelServer = nullptr;
  int32_t currentServerIndex = 0;
  std::vector<ServerInfo> listServer;
  int64_t dateFailedDay = kDateFailedDay;

  void Awake() override;
  void Update() override;
  /// Shows the group `newServerIndex` (the window's tabs).
  void SetServerList(int32_t newServerIndex);
  /// Leaves for the server of `label`, unless it is the current one.
  void Choose(const UIServerLabel& label);

 private:
  void Fill(UIServerLabel& label, const ServerInfo& entry, int64_t now);
};
BOOST_DESCRIBE_STRUCT(UIServerList, (), (content, manager, labelServer, currentServerIndex, SetServerList))

/// <UIServerList> and <UIServerLabel>.
void RegisterServerListContent(ContentRegistry& registry);

}  // namespace ambrel
