// The shipped world's HUD on a phone: the welcome offer and the toasts stand clear of the joystick, the
// action bar, the minimap and each other (on a tall screen the offer used to lie over the joystick's
// ring and the toasts over the potion slots), and never climb past three fifths of the HUD's height
// into its upper part. On the desktop, at every window size and
// interface scale, what a player sees at once lies clear of the rest.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "engine/audio/audio.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "game/net/owner_state/player_sync_to_owner.h"
#include "game/player/player.h"
#include "game/registration/game_content.h"
#include "replication/net/network_identity.h"
#include "replication/net/network_server.h"
#include "tests/support/bare_player.h"

namespace ambrel {
namespace {

TEST(WorldHudLayout, TheWelcomeOfferAndTheToastsStayClearOfTheJoystickAndTheActionBar) {
  GameContent content(AMBREL_SOURCE_DIR "/content");
  std::string error;
  ASSERT_TRUE(content.LoadAndServe(error)) << error;  // the slots read the item catalogue
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ambrel-world-hud-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const struct {
    Vec2 pixels;
    float scale;
    bool offer;  // false: a canvas too short for the offer, which waits for room
  } cases[] = {{{720, 1280}, 1, true},
               {{1080, 1920}, 1.5f, true},
               {{1280, 720}, 1, true},
               {{1001, 703}, 1, true},
               {{1280, 720}, 2, false}};
  for (const auto& c : cases) {
    const std::string context = std::to_string(int(c.pixels.x)) + "x" + std::to_string(int(c.pixels.y)) +
                                " at " + std::to_string(c.scale);
    Scene scene;
    scene.Set(std::make_unique<SettingsStore>(folder / "settings.json"));
    scene.Set(std::make_unique<Platform>(BuildKind::kAndroid, folder));
    scene.Set(std::make_unique<Audio>(Audio::Device::kNone));
    scene.Get<Screen>().SetPixelSize(c.pixels);
    scene.Get<Screen>().SetUIScale(c.scale);
    PrepareWorldScene(scene, content);
    ASSERT_TRUE(BuildWorldView(scene, content, error)) << error;
    Player& ann = testing::MakeBarePlayer(scene, "Ann");
    scene.Get<Players>().localPlayer = &ann;
    auto find = [&](const char* path) { return scene.FindObject(std::string("World/HUD/") + path); };
    GameObject* offer = find("Account/Offer");
    GameObject* toast = find("Frame/Toast");
    GameObject* miniToast = find("Frame/MiniToast");
    GameObject* minimap = find("Frame/MiniMap");
    ASSERT_TRUE(offer && toast && miniToast && minimap);
    for (GameObject* o : {offer, toast, miniToast, minimap}) o->SetActive(true);
    for (int i = 0; i < 3; ++i) scene.Frame(0.02f);
    EXPECT_EQ(offer->activeInHierarchy(), c.offer) << context;
    const float height = scene.FindObject("World/HUD")->GetComponent<RectTransform>()->rect().h;
    const std::vector<GameObject*> below = {find("Joystick"), find("Actions/Bar"), find("Frame/MiniMap/Map")};
    ASSERT_TRUE(below[0] && below[1] && below[1]->activeInHierarchy() && below[0]->activeInHierarchy())
        << context;
    const std::vector<GameObject*> lifted = {offer, toast, miniToast};
    for (size_t i = 0; i < lifted.size(); ++i) {
      GameObject* o = lifted[i];
      if (!o->activeInHierarchy()) continue;
      const Rect r = o->GetComponent<RectTransform>()->rect();
      EXPECT_LE(r.top(), height * 0.6f) << o->name() << " " << context;
      for (GameObject* other : below) {
        if (other && other->activeInHierarchy()) {
          EXPECT_FALSE(Overlaps(r, other->GetComponent<RectTransform>()->rect()))
              << o->name() << " lies on " << other->name() << " " << context;
        }
      }
      for (size_t j = i + 1; j < lifted.size(); ++j) {
        if (lifted[j]->activeInHierarchy()) {
          EXPECT_FALSE(Overlaps(r, lifted[j]->GetComponent<RectTransform>()->rect()))
              << o->name() << " lies on " << lifted[j]->name() << " " << context;
        }
      }
    }
  }
  std::filesystem::remove_all(folder);
}

/// Whether a player sees the object: shown, and not faded out by a canvas group on it or above it.
bool Seen(const GameObject& o) {
  if (!o.activeInHierarchy()) return false;
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    const auto* group = t->gameObject().GetComponent<CanvasGroup>();
    if (group && group->alpha <= 0) return false;
  }
  return true;
}

// A guest with a made-up name and a target: the HUD, the rename reminder and the welcome offer show;
// then she dies. Every box she sees lies clear of every other one, and the boxes that must show do.
TEST(WorldHudLayout, WhatShowsAtOnceLiesClearAtEverySizeAndScale) {
  GameContent content(AMBREL_SOURCE_DIR "/content");
  std::string error;
  ASSERT_TRUE(content.LoadAndServe(error)) << error;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ambrel-desktop-hud-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The HUD that stays, under the HUD's canvas; the map only while it is unfolded.
  const std::vector<std::string> lasting = {"Frame/Player",    "Frame/Buffs",        "Frame/Target",
                                            "Frame/Readouts",  "Frame/Loot",         "Frame/MiniMap/Map",
                                            "Account/Buttons", "Account/Reminder",   "Pvp/Column",
                                            "Actions/Bar",     "Frame/OptionsButton"};
  const std::vector<std::string> mustShow = {"Frame/Player",    "Frame/Target",       "Frame/Readouts",
                                             "Account/Buttons", "Account/Reminder",   "Pvp/Column/Buttons",
                                             "Actions/Bar",     "Frame/OptionsButton"};
  for (const Vec2 pixels : {Vec2{1280, 720}, Vec2{1000, 700}, Vec2{1600, 900}, Vec2{900, 600}}) {
    for (const float scale : {1.f, 2.f}) {
      const std::string context = std::to_string(int(pixels.x)) + "x" + std::to_string(int(pixels.y)) +
                                  " at scale " + std::to_string(int(scale));
      Scene scene;
      scene.Set(std::make_unique<SettingsStore>(folder / "settings.json"));
      scene.Set(std::make_unique<Platform>(BuildKind::kDesktop, folder));
      scene.Set(std::make_unique<Audio>(Audio::Device::kNone));
      scene.Get<Screen>().SetPixelSize(pixels);
      scene.Get<Screen>().SetUIScale(scale);
      PrepareWorldScene(scene, content);
      ASSERT_TRUE(BuildWorldView(scene, content, error)) << error;
      Player& ann = testing::MakeBarePlayer(scene, "Player#1");
      Player& bob = testing::MakeBarePlayer(scene, "Bob");
      // Served by a host of their own, so that a target is an object the scene can find.
      NetworkServer& server = scene.Get<NetworkServer>();
      server.StartHost();
      server.Spawn(ann.gameObject(), 1);
      server.Spawn(bob.gameObject(), 1);
      ann.SetHealth(10);
      scene.Get<Players>().localPlayer = &ann;
      ann.SetTarget(&bob);
      auto object = [&](const std::string& path) -> GameObject& {
        GameObject* o = scene.FindObject("World/HUD/" + path);
        EXPECT_NE(o, nullptr) << path;
        return o ? *o : scene.CreateObject("missing");
      };
      auto box = [&](const std::string& path) {
        const auto* r = object(path).GetComponent<RectTransform>();
        return r ? r->rect() : Rect{};
      };
      // Each pair of seen boxes, the lasting ones and the given ones.
      auto expectClear = [&](const std::vector<std::string>& paths, const std::string& when) {
        for (size_t i = 0; i < paths.size(); ++i) {
          for (size_t j = i + 1; j < paths.size(); ++j) {
            if (!Seen(object(paths[i])) || !Seen(object(paths[j]))) continue;
            EXPECT_FALSE(Overlaps(box(paths[i]), box(paths[j])))
                << paths[i] << " lies on " << paths[j] << " " << when << ", " << context;
          }
        }
      };
      // The reminder and the offer come a second after the player is in the world.
      for (int i = 0; i < 70; ++i) scene.Frame(0.02f);
      for (const auto& path : mustShow) EXPECT_TRUE(Seen(object(path))) << path << " hidden, " << context;
      // The offer shows where it has room; where it has none the reminder still offers the rename.
      EXPECT_EQ(Seen(object("Account/Offer")), scale == 1) << context;
      object("Frame/Toast").SetActive(true);
      object("Frame/MiniToast").SetActive(true);
      for (int i = 0; i < 2; ++i) scene.Frame(0.02f);
      auto withOffer = lasting;
      for (const char* path : {"Account/Offer", "Frame/Toast", "Frame/MiniToast"}) withOffer.push_back(path);
      expectClear(withOffer, "in the world");

      ann.SetHealth(0);
      for (int i = 0; i < 3; ++i) scene.Frame(0.02f);
      ASSERT_TRUE(Seen(object("Frame/Death"))) << context;
      auto withDeath = withOffer;
      withDeath.push_back("Frame/Death");
      expectClear(withDeath, "while dead");
      for (const auto& path : mustShow) {
        if (path != "Frame/Target") {
          EXPECT_TRUE(Seen(object(path))) << path << " hidden while dead, " << context;
        }
      }
      // Back on her feet, whatever the death panel covered comes back.
      ann.SetHealth(10);
      for (int i = 0; i < 3; ++i) scene.Frame(0.02f);
      EXPECT_FALSE(object("Frame/Death").activeInHierarchy()) << context;
      EXPECT_TRUE(Seen(object("Frame/Target"))) << context;
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ambrel
