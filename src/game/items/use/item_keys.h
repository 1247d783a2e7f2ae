// The local player's item keys: the digit keys use the inventory's first ten slots. Each use is asked of
// the item's rules here first, so a refusal shows its toast at once and nothing is sent; the server asks
// them again. Keys are silent while a text field has the focus or a modal question is open. Sends
// commands only, and does nothing on any object but the local player's.
#pragma once

#include <boost/describe.hpp>

#include "engine/scene/component.h"

namespace ambrel {

class LocalItemKeys : public Component {
 public:
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(LocalItemKeys, (Component), ())

}  // namespace ambrel
