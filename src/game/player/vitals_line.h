// A line of the heads-up display that reads the local player's health and mana, until the status
// frames take its place. It only reads the replicated state and writes its own text.
#pragma once

#include <string>

#include <boost/describe.hpp>

#include "engine/scene/component.h"

namespace ambrel {

class Entity;

class VitalsLine : public Component {
 public:
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(VitalsLine, (Component), ())

/// "Health 40/115  Mana 12/110".
std::string VitalsText(const Entity& entity);

}  // namespace ambrel
