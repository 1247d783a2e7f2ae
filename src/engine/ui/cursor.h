// A custom mouse cursor: the object's UIImage follows the pointer, its hot spot at the sprite's
// upper-left corner, shown only while a sprite is set; the desktop's own pointer hides meanwhile. It
// never takes the pointer itself.
#pragma once

#include <boost/describe.hpp>

#include "engine/scene/component.h"

namespace ambrel {

class CustomCursor : public Component {
 public:
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void HideSystemCursor(bool hidden);
  bool systemHidden_ = false;
};
BOOST_DESCRIBE_STRUCT(CustomCursor, (), ())

}  // namespace ambrel
