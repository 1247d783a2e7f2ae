/*
 * Carries an object's name in the initial state only; both sides test the same flag, and a failed
 * read keeps the old name.
 */
#include "game/net/session/network_name.h"

#include "engine/scene/object.h"

namespace ambrel {

void NetworkName::SerializeState(NetworkWriter& writer, bool initial) const {
  if (initial) writer.WriteString(gameObject().name());
}

void NetworkName::DeserializeState(NetworkReader& reader, bool initial) {
  if (!initial) return;
  std::optional<std::string> name = reader.ReadString();
  if (reader.ok() && name) gameObject().SetName(*name);
}

}  // namespace ambrel
