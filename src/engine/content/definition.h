// The base of every definition: immutable data read from content/definitions/, found by its name.
// Holds no behaviour and no game rule; kinds derive from it and describe their own fields.
#pragma once

#include <string>

#include <boost/describe/class.hpp>

namespace ambrel {

struct Definition {
  virtual ~Definition() = default;
  /// Unique among the definitions loaded together; other definitions refer to this one by it.
  std::string name;
  BOOST_DESCRIBE_CLASS(Definition, (), (), (), (name))
};

}  // namespace ambrel
