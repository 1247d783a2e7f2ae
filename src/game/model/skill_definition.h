// The base of the skill definitions, enough for the catalogues and the records that point at skills.
// The skill kinds and their rules extend it; nothing here may refer to an entity.
#pragma once

#include <boost/describe/class.hpp>

#include "game/model/definition.h"

namespace ambrel {

class ScriptableSkill : public ScriptableObjectNonAlloc {
  BOOST_DESCRIBE_CLASS(ScriptableSkill, (ScriptableObjectNonAlloc), (), (), ())
};

}  // namespace ambrel
