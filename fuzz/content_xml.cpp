// Random bytes as a content document, through parsing, styles, includes and binding into a small
// described definition or a small scene. A ContentError is the expected answer to garbage; anything else is a
// finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include <boost/describe/enum.hpp>

#include "engine/content/definitions.h"
#include "engine/content/error.h"
#include "engine/content/instantiate.h"

namespace ambrel {
namespace {

enum class Kind { Plain, Fire, Water };
BOOST_DESCRIBE_ENUM(Kind, Plain, Fire, Water)

struct FuzzItem : Definition {
  bool stackable = false;
  uint8_t rank = 0;
  int32_t price = 0;
  float weight = 0;
  Kind kind = Kind::Plain;
  Vec2 size{};
  Color32 tint{};
  std::vector<int> steps;
  const FuzzItem* next = nullptr;
  std::vector<const FuzzItem*> parts;
  BOOST_DESCRIBE_CLASS(FuzzItem, (Definition), (), (),
                       (stackable, rank, price, weight, kind, size, tint, steps, next, parts))
};

struct FuzzPanel : Component {
  std::string title;
  Ref<FuzzPanel> next;
  GameObject* target = nullptr;
  std::function<void()> onClick;
  void Press() {}
  BOOST_DESCRIBE_CLASS(FuzzPanel, (), (Press), (), (title, next, target, onClick))
};

const ContentRegistry& Registry() {
  static const ContentRegistry registry = [] {
    ContentRegistry r;
    r.RegisterDefinition<FuzzItem>("Item");
    r.RegisterObject<FuzzPanel>("Panel");
    r.RegisterComponent<FuzzPanel>("PanelPart");
    return r;
  }();
  return registry;
}

}  // namespace
}  // namespace ambrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ambrel;
  // Includes and templates look below the fuzz folder, where there is no content: they fail cleanly.
  ContentDocuments documents(ContentPaths{AMBREL_SOURCE_DIR "/fuzz/no-content"});
  try {
    ContentTemplate file =
        documents.Parse("fuzz.xml", std::string(reinterpret_cast<const char*>(data), size));
    const ContentTemplate* files[] = {&file};
    if (file.root.type == "Definitions") {
      ReadDefinitions(Registry(), files);
    } else {
      Scene scene;
      Instantiate(scene, documents, Registry(), file);
      scene.Frame(0.016f);
    }
  } catch (const ContentError&) {
  }
  return 0;
}
