// Carries an object's name to its clients: the name is written once into the spawn, never as a change,
// and a client names its copy from it. It never renames an object on the server.
#pragma once

#include <boost/describe.hpp>
#include <optional>
#include <string>

#include "engine/scene/object.h"
#include "replication/net/network_behaviour.h"

namespace ambrel {

class NetworkName : public NetworkBehaviour {
 public:
  void SerializeState(NetworkWriter& writer, bool initial) const override {
    if (initial) writer.WriteString(gameObject().name());
  }
  void DeserializeState(NetworkReader& reader, bool initial) override {
    if (!initial) return;
    std::optional<std::string> name = reader.ReadString();
    if (reader.ok() && name) gameObject().SetName(std::move(*name));
  }
  bool HasChanges() const override { return false; }
};
BOOST_DESCRIBE_STRUCT(NetworkName, (NetworkBehaviour), ())

}  // namespace ambrel
