// The first-run pop-ups: the language choice (once per character), the terms (until accepted), and the
// changelog (once per application version). Each decides once per run whether to open.
#pragma once

#include <boost/describe.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace ambrel {

class UIPopupNew : public Component {
 public:
  Ref<GameObject> panel, panel2, termsAndConditions;
  bool cache = false;
  void Update() override;
  void SelectEnglish() { Select(0); }
  void SelectEspanol() { Select(1); }
  void SelectPortuguese() { Select(2); }

 private:
  void Select(int language);
};
BOOST_DESCRIBE_STRUCT(UIPopupNew, (),
                      (panel, panel2, termsAndConditions, SelectEnglish, SelectEspanol, SelectPortuguese))

class UIPopupTerms : public Component {
 public:
  /// Shown until the terms were accepted once: a later run does not ask again.
  void Start() override;
  void AcceptTerms();
};
BOOST_DESCRIBE_STRUCT(UIPopupTerms, (), (AcceptTerms))

class UIUpdateChangelog : public Component {
 public:
  Ref<GameObject> panel;
  bool cache = false;
  void Update() override;
  void OpenPanel();
};
BOOST_DESCRIBE_STRUCT(UIUpdateChangelog, (), (panel, OpenPanel))

class ContentRegistry;
void RegisterFirstRun(ContentRegistry& registry);

}  // namespace ambrel
