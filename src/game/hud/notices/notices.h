// The game's short messages: the toast and its small twin (listening to the player's SoftPopups), the
// floating notice, the message pop-up, the writing dots, the loot feed with its pool of entries, the
// rating request, the advert panel and the permanent-death panel, and the owner calls that drive them.
// They show what they are told; every player-chosen name in them arrives escaped.
#pragma once

#include <deque>
#include <string>

#include <boost/describe.hpp>

#include "engine/content/document.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/signal.h"
#include "engine/time/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/model/records.h"

namespace ambrel {

class CallRegistry;
class Scene;
struct SoftPopup;

/// How long a toast stays up after its latest message.
inline constexpr double kToastSeconds = 5;

/// The toast (or, with `mini`, the small toast): the latest message for five seconds.
class UISoftPopup : public Component {
 public:
  Ref<GameObject> panel;
  Ref<Text> messageText;
  bool mini = false;

  void Awake() override;
  void Start() override;
  /// An empty message hides the panel at once (the running timer is left to end).
  void Show(const std::string& message, Color32 color);

 private:
  RoutineHandle hide_;
};
BOOST_DESCRIBE_STRUCT(UISoftPopup, (), (panel, messageText, mini))

/// The floating notice: a copy of its template, rising and fading as the template says, then gone.
class UITextIndicator : public Component {
 public:
  const ContentTemplate* notice = nullptr;
  /// How long a copy lives.
  double lifetime = 2;
  void Awake() override;
  void Show(const std::string& text, Color32 color);
};
BOOST_DESCRIBE_STRUCT(UITextIndicator, (), (notice, lifetime))

/// The message pop-up.
class UIPopup : public Component {
 public:
  Ref<GameObject> panel;
  Ref<Text> messageText;
  void Awake() override;
  void Show(const std::string& message);
};
BOOST_DESCRIBE_STRUCT(UIPopup, (), (panel, messageText))

/// Waiting dots: "", ".", "..", "...", "....", then again, one step a second.
class UIWritingText : public Component {
 public:
  static constexpr int kMostDots = 4;
  Ref<Text> text;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RoutineHandle dots_;
};
BOOST_DESCRIBE_STRUCT(UIWritingText, (), (text))

/// The loot feed: the latest five pick-ups, newest on top; entries go back to a pool when they expire.
class UILootChat : public Component {
 public:
  static constexpr int kMostShown = 5;
  Ref<GameObject> content;
  const ContentTemplate* entryPrefab = nullptr;

  void Awake() override;
  void AddItem(const ItemSlot& slot);
  /// The server's loot line: not shown.
  void AddMessage(const std::string&, Color32) {}
  /// Hides the entry and keeps it for the next pick-up.
  void DestroySlot(GameObject& entry);
  const std::deque<Ref<GameObject>>& pool() const { return poolList_; }

 private:
  std::deque<Ref<GameObject>> poolList_;
};
BOOST_DESCRIBE_STRUCT(UILootChat, (), (content, entryPrefab))

/// On each loot feed entry: back to the pool `timer` seconds after it was shown.
class SlotLootDestroy : public Component {
 public:
  float timer = 1;
  void OnEnable() override;

 private:
  RoutineHandle expire_;
};
BOOST_DESCRIBE_STRUCT(SlotLootDestroy, (), (timer))

/// The rating request, once a player past level 14 who never rated plays.
class UIRate : public Component {
 public:
  static constexpr int32_t kLevelAbove = 14;
  Ref<GameObject> panel;
  bool cache = false;
  void Update() override;
  void OpenPanel();
};
BOOST_DESCRIBE_STRUCT(UIRate, (), (panel, OpenPanel))

class ButtonRate : public Component {
 public:
  void Rate();
};
BOOST_DESCRIBE_STRUCT(ButtonRate, (), (Rate))

class ButtonFollow : public Component {
 public:
  void Follow();
};
BOOST_DESCRIBE_STRUCT(ButtonFollow, (), (Follow))

/// The advert panel; the login screen fills its picture.
class UIPub : public Component {
 public:
  Ref<GameObject> m_Panel;
  Ref<UITextureImage> m_Image;
  /// The scene's advert panel, or null.
  static UIPub* Find(Scene& scene);
  void Show();
};
BOOST_DESCRIBE_STRUCT(UIPub, (), (m_Panel, m_Image, Show))

class UIPermaDeathSignal : public Component {
 public:
  Ref<GameObject> panel;
  void Awake() override;
  void Open();
};
BOOST_DESCRIBE_STRUCT(UIPermaDeathSignal, (), (panel, Open))

/// Publishes the arena call's object, which a failed call hides.
class UILinksUI : public Component {
 public:
  Ref<GameObject> callArenaObj;
  void Start() override;
};
BOOST_DESCRIBE_STRUCT(UILinksUI, (), (callArenaObj))

/// Sounds the server asks for, by the names of their clips.
class UINoticeSounds : public Component {
 public:
  std::string trumpetSound = "holy";
  std::string lootSound = "pickup";
  std::string coinsSound = "pick";
  void Awake() override;
  void Play(const std::string& clip);
};
BOOST_DESCRIBE_STRUCT(UINoticeSounds, (), (trumpetSound, lootSound, coinsSound))

/// Scene service: the first of each kind, found by the owner calls.
struct Notices {
  Ref<UISoftPopup> toast, miniToast;
  Ref<UITextIndicator> indicator;
  Ref<UIPopup> popup;
  Ref<UILootChat> lootFeed;
  Ref<UIPermaDeathSignal> permaDeath;
  Ref<UINoticeSounds> sounds;
  Ref<GameObject> callArena;
};

class Player;

/// Server: sends every player it serves a white toast, with the trumpet when `withTrumpet`. Called on a
/// player (any one) of the server's scene; elsewhere it only logs.
void SendSoftPopupToEveryOne(Player& player, const std::string& message, bool withTrumpet);
/// Server: how many of the players it serves stand at a level strictly above `level`.
int NbPlayerMoreThanLevel(const Player& player, int level);

class ContentRegistry;
void RegisterNotices(ContentRegistry& registry, CallRegistry& calls);

}  // namespace ambrel
