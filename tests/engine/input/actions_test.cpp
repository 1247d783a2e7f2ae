// Named actions over stored key codes: read from the settings once, rebound and stored at once,
// quiet while a field types, and a damaged stored code that falls back to the default with one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/input/actions.h"
#include "engine/input/input.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "tests/engine/log_capture.h"

namespace ambrel {
namespace {

namespace fs = std::filesystem;

// Each row gives the action's name, the settings key its code is stored under, and the key used
// when nothing valid is stored.
constexpr ActionBinding kBindings[] = {
    {"Up", "KeyUp", KeyCode::Up},
    {"Down", "KeyDown", KeyCode::Down},
    {"PickUp", "KeyPickUp", KeyCode::Space},
};

// A scene with a settings file of its own; the random name keeps runs from reading each other's
// keys.
struct Stage {
  fs::path file = fs::temp_directory_path() / ("actions-" + std::to_string(std::random_device{}()) + ".json");
  Scene scene;
  ~Stage() { fs::remove(file); }
  // The store is created on the first call and handed to the scene; later calls return that same
  // one. A test that never calls this runs without adding a store.
  SettingsStore& Store() {
    if (!scene.Find<SettingsStore>()) scene.Set(std::make_unique<SettingsStore>(file));
    return *scene.Find<SettingsStore>();
  }
  // Injected events wait for the next frame, so the two go together: when this returns, the key's
  // new state can be read.
  void Key(InputEvent::Kind kind, KeyCode key) {
    scene.Get<Input>().Inject({.kind = kind, .key = key});
    scene.Frame(1 / 60.f);
  }
};

// Does nothing with the text; it is here just to hold the focus.
class Field : public Component, public TextReceiver {
 public:
  void OnTextInput(std::string_view) override {}
  void OnTextComposition(const TextComposition&) override {}
};

TEST(Actions, StoredKeysAreReadOnceAndADamagedOneFallsBackWithOneLine) {
  Stage stage;
  stage.Store().SetInt("KeyUp", static_cast<int32_t>(KeyCode::W));
  stage.Store().SetInt("KeyDown", 99999);  // no key has it
  // Starts after the settings are written and before Define reads them, so the one expected line
  // belongs to reading the bindings.
  testing::LogCapture log;
  Actions& actions = stage.scene.Get<Actions>();
  actions.Define(kBindings);
  // Copied before the lookups below, so nothing they might log is counted.
  const std::vector<std::string> lines = log.lines();

  EXPECT_EQ(actions.KeyOf("Up"), KeyCode::W);
  EXPECT_EQ(actions.KeyOf("Down"), KeyCode::Down);
  EXPECT_EQ(actions.KeyOf("PickUp"), KeyCode::Space) << "a missing key reads its default";
  // An action that was never defined has no key, rather than some default.
  EXPECT_EQ(actions.KeyOf("Jump"), KeyCode::None);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("KeyDown"), std::string::npos);
  EXPECT_NE(lines[0].find("99999"), std::string::npos);
}

TEST(Actions, ARebindTakesEffectAtOnceAndIsStored) {
  Stage stage;
  Actions& actions = stage.scene.Get<Actions>();
  // Called for its effect: the scene needs the store before the rebind, or there would be no file
  // to read back.
  stage.Store();
  actions.Define(kBindings);
  EXPECT_TRUE(actions.Rebind("PickUp", KeyCode::E));
  EXPECT_FALSE(actions.Rebind("PickUp", static_cast<KeyCode>(4242))) << "no key has that code";
  EXPECT_FALSE(actions.Rebind("Jump", KeyCode::J));
  // A second store opened on the same file sees the new key, so the rebind was written at once and
  // not left for shutdown. It also shows that the refused code did not replace E.
  EXPECT_EQ(SettingsStore(stage.file).GetInt("KeyPickUp", 0), static_cast<int32_t>(KeyCode::E));

  stage.Key(InputEvent::Kind::KeyDown, KeyCode::Space);
  EXPECT_FALSE(actions.Pressed("PickUp")) << "the old key does nothing";
  stage.Key(InputEvent::Kind::KeyUp, KeyCode::Space);
  stage.Key(InputEvent::Kind::KeyDown, KeyCode::E);
  EXPECT_TRUE(actions.Pressed("PickUp"));
  EXPECT_TRUE(actions.Held("PickUp"));
  // A frame without new events ends the press but not the hold.
  stage.scene.Frame(1 / 60.f);
  EXPECT_FALSE(actions.Pressed("PickUp")) << "pressed only in the frame it went down";
  EXPECT_TRUE(actions.Held("PickUp"));
  stage.Key(InputEvent::Kind::KeyUp, KeyCode::E);
  EXPECT_TRUE(actions.Released("PickUp"));
  EXPECT_FALSE(actions.Held("PickUp"));
}

TEST(Actions, QuietWhileATextFieldHasTheFocus) {
  Stage stage;
  Actions& actions = stage.scene.Get<Actions>();
  actions.Define(kBindings);
  Field& field = stage.scene.CreateObject("Field").AddComponent<Field>();
  stage.scene.Get<Input>().SetTextFocus(&field);
  stage.Key(InputEvent::Kind::KeyDown, KeyCode::Up);
  EXPECT_TRUE(actions.quiet());
  EXPECT_FALSE(actions.Pressed("Up") || actions.Held("Up"));
  stage.scene.Get<Input>().SetTextFocus(nullptr, nullptr);
  // No frame runs after the focus is released, so the answer follows the focus at the moment of
  // asking, and the key's state was tracked all along.
  EXPECT_TRUE(actions.Held("Up")) << "the key still held counts once the field lets go";
}

}  // namespace
}  // namespace ambrel
