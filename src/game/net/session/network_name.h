// Two small replicated components of the session's scene objects: the name of an object, sent once
// with its spawn so a client names its copy, and the supporters' names that the supporter list shows.
#pragma once

#include <string>

#include <boost/describe.hpp>

#include "replication/net/network_behaviour.h"
#include "replication/sync/sync_list.h"

namespace ambrel {

/// Writes its object's name as one string in the spawn data and names the client's copy from it.
/// It never marks itself changed, so no delta carries it.
class NetworkName : public NetworkBehaviour {
 public:
  void SerializeState(NetworkWriter& writer, bool initial) const override;
  void DeserializeState(NetworkReader& reader, bool initial) override;
  bool HasChanges() const override { return false; }
};
BOOST_DESCRIBE_STRUCT(NetworkName, (NetworkBehaviour), ())

/// The supporters' names, replicated to every observer.
class PatreonList : public NetworkBehaviour {
 public:
  SyncList<std::string> listPatreon{this};
};
BOOST_DESCRIBE_STRUCT(PatreonList, (NetworkBehaviour), ())

}  // namespace ambrel
