// The base of every definition: immutable data read from content/definitions/, found by its name.
// Holds no behaviour and no game rule; kinds derive from it and describe their own fields.
#pragma once

#include <optional>
#include <string>

#include <boost/describe/class.hpp>

namespace ambrel {

/// What is wrong inside a definition: the name at fault and why ("no state called").
struct DefinitionFault {
  std::string name;
  std::string message;
};

struct Definition {
  virtual ~Definition() = default;
  /// Checks the names a definition uses among its own parts, which no reference resolves (a
  /// transition to a state of the same controller). Runs once its whole set is read.
  virtual std::optional<DefinitionFault> Check() const { return std::nullopt; }
  /// Unique among the definitions loaded together; other definitions refer to this one by it.
  std::string name;
  BOOST_DESCRIBE_CLASS(Definition, (), (), (), (name))
};

}  // namespace ambrel
