// A small replicated component of the session's scene objects: the supporters' names that the
// supporter list shows. (An object's name travels with `NetworkName`, game/model/network_name.h.)
#pragma once

#include <string>

#include <boost/describe.hpp>

#include "replication/net/network_behaviour.h"
#include "replication/sync/sync_list.h"

namespace ambrel {

/// The supporters' names, replicated to every observer.
class PatreonList : public NetworkBehaviour {
 public:
  SyncList<std::string> listPatreon{this};
};
BOOST_DESCRIBE_STRUCT(PatreonList, (NetworkBehaviour), ())

}  // namespace ambrel
