/*
 * Checks the names inside a controller and returns the first fault found, or nothing when they all
 * fit. Repeated names are ruled out before references are looked up, so a reference that passes
 * leads to exactly one state or parameter.
 */
#include "engine/animation/controller.h"

#include <algorithm>

namespace ambrel {
namespace {

template <typename T>
bool Has(const std::vector<T>& items, const std::string& name) {
  return std::any_of(items.begin(), items.end(), [&](const T& item) { return item.name == name; });
}

// Compares each item with those before it, so for a, b, a it returns the second a. The pointer
// leads into the list and lasts only as long as that element.
template <typename T>
const std::string* Repeated(const std::vector<T>& items) {
  for (size_t i = 0; i < items.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (items[i].name == items[j].name) return &items[i].name;
    }
  }
  return nullptr;
}

}  // namespace

std::optional<DefinitionFault> AnimatorController::Check() const {
  if (const std::string* twice = Repeated(states)) return DefinitionFault{*twice, "two states are called"};
  if (const std::string* twice = Repeated(parameters)) {
    return DefinitionFault{*twice, "two parameters are called"};
  }
  if (!defaultState.empty() && !Has(states, defaultState)) {
    return DefinitionFault{defaultState, "no default state called"};
  }
  for (const AnimatorTransition& t : transitions) {
    // An empty source means any state, while the target must match a state's name.
    if (!t.from.empty() && !Has(states, t.from))
      return DefinitionFault{t.from, "a transition from no state called"};
    if (!Has(states, t.to)) return DefinitionFault{t.to, "a transition to no state called"};
    for (const TransitionCondition& c : t.conditions) {
      if (!Has(parameters, c.parameter))
        return DefinitionFault{c.parameter, "a condition on no parameter called"};
    }
  }
  return std::nullopt;
}

}  // namespace ambrel
