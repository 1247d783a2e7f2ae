// The action bar the local player fights and acts through, most of all on a phone: the three skill
// buttons, the health and mana potion slots, the rune slot with its long-press choice list, the
// pick-up, sprint and joystick controls. Each finds the local player through the scene's `Players`,
// does nothing while there is none, and only sends commands or sets the point-choice flags the
// player's input reads: the server decides every action, and no control predicts a refusal.
#pragma once

#include <boost/describe.hpp>
#include <string>
#include <vector>

#include "engine/content/document.h"
#include "engine/input/joystick.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/events.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/model/item_definitions.h"

namespace ambrel {

class AudioSource;
class ContentRegistry;
class ItemDrop;
class Player;
class PotionItem;
class RuneItem;
class Scene;
struct Sprite;

/// One skill button: the first (offset 1), `spell2` (offset 2) or `spell3` (offset 3) of the class.
class UILaunchSkill : public Component {
 public:
  Ref<Button> button;
  Ref<UIImage> image;
  /// Shown while this button's point is being chosen.
  Ref<GameObject> selectPosition;
  bool spell2 = false;
  bool spell3 = false;
  /// Offered on the special-spell buttons while the special spells belong to another class.
  Ref<GameObject> switchSpecialSpell;
  Ref<Player> player;

  void Update() override;
  void SpellLaunch();
  void SwitchSpecialSpell();
  void UnselectPosition();
  int32_t offset() const { return spell3 ? 3 : spell2 ? 2 : 1; }

 private:
  /// The point-choice flag of this button: the rune's for `spell2`, the first spell's otherwise.
  bool& selectFlag();
};
BOOST_DESCRIBE_STRUCT(UILaunchSkill, (),
                      (button, image, selectPosition, spell2, spell3, switchSpecialSpell, SpellLaunch,
                       SwitchSpecialSpell, UnselectPosition))

/// A potion quick slot. The bound potion is only remembered: the count, the state and the command
/// are the same whichever potion it names, and the server chooses what is drunk.
class UIPotionSlotBase : public Component {
 public:
  /// The name of the potion bound until the player chooses one.
  std::string defaultItem;
  Ref<Button> button;
  Ref<UIImage> image;
  /// Element 0 of each is shown: the ready picture, and the picture while it cannot be used.
  std::vector<const Sprite*> images;
  std::vector<const Sprite*> imagesCooldown;
  Ref<Text> text;
  Ref<Player> player;

  std::string potionName;
  const PotionItem* scriptableItem = nullptr;
  bool itemSet = false;
  int32_t amountPotion = 0;
  int32_t amountPotionCache = -1;

  void Update() override;
  void UsePotion();
  void SetItem(const std::string& item);
  void SetItemStart();

 protected:
  /// The item cooldown category, the settings key's prefix, and the potion counter of each kind.
  virtual const char* cooldownCategory() const = 0;
  virtual const char* settingsPrefix() const = 0;
  virtual int32_t count(const Player& p) const = 0;
  virtual void Send(Player& p) const = 0;

 private:
  std::string SettingsKey() const;
  void Bind(const std::string& item);
};
BOOST_DESCRIBE_STRUCT(UIPotionSlotBase, (),
                      (defaultItem, button, image, images, imagesCooldown, text, UsePotion, SetItem,
                       SetItemStart))

class UIPotionSlot : public UIPotionSlotBase {
 public:
  /// Not used: the health slot shows its state by its picture.
  Ref<UIImage> cooldownImage;

 protected:
  const char* cooldownCategory() const override { return kHealthPotionCooldown; }
  const char* settingsPrefix() const override { return "_potionSlot_"; }
  int32_t count(const Player& p) const override;
  void Send(Player& p) const override;
};
BOOST_DESCRIBE_STRUCT(UIPotionSlot, (UIPotionSlotBase), (cooldownImage))

class UIPotionManaSlot : public UIPotionSlotBase {
 protected:
  const char* cooldownCategory() const override { return kManaPotionCooldown; }
  const char* settingsPrefix() const override { return "_potionManaSlot_"; }
  int32_t count(const Player& p) const override;
  void Send(Player& p) const override;
};
BOOST_DESCRIBE_STRUCT(UIPotionManaSlot, (UIPotionSlotBase), ())

/// A row of the rune choice list.
class UISlotRuneList : public Component {
 public:
  Ref<Button> button;
  Ref<UIImage> image;
  Ref<Text> amount;
};
BOOST_DESCRIBE_STRUCT(UISlotRuneList, (), (button, image, amount))

/// The rune quick slot: a click uses the bound rune, a press held past half a second opens the list
/// of the other runes carried, to bind one instead. It follows its button's press and release.
class UIRuneSlot : public Component {
 public:
  /// Longer than this, a press opens the choice list.
  static constexpr float kLongPressSeconds = 0.5f;
  /// The rune used at once, where the others wait for a tap on their cell.
  static constexpr const char* kNoAimRune = "Rune3";

  Ref<GameObject> panel;
  Ref<UIImage> cooldownImage;
  Ref<UIImage> image;
  Ref<Button> button;
  Ref<Text> text;
  Ref<AudioSource> audioSound;
  Ref<RectTransform> transformOptions;
  const ContentTemplate* option = nullptr;
  /// The slot in each interface layout: a choice binds both.
  Ref<UIRuneSlot> uiRuneSlot, uiRuneSlot2;
  Ref<Player> player;

  std::string runeName;
  const RuneItem* scriptableItem = nullptr;
  int32_t amountRune = 0;
  int32_t amoutRuneCache = -1;
  bool pressed = false;
  /// Seconds the current press has lasted; -1 while none is under way.
  float onPress = -1;

  void OnEnable() override;
  void Update() override;
  void SetItem(const std::string& item);
  void OnPress();
  void OnUnPress();
  void UseRune();
  /// The runes the list offers: distinct, carried, in inventory order, never the bound one.
  std::vector<const RuneItem*> ChoiceRunes() const;
  size_t optionRows() const;

 private:
  void OpenList();
  void CloseList();
  /// The button's press as last seen, to hear its press and release.
  bool buttonHeld_ = false;
};
BOOST_DESCRIBE_STRUCT(UIRuneSlot, (),
                      (panel, cooldownImage, image, button, text, audioSound, transformOptions, option,
                       uiRuneSlot, uiRuneSlot2, SetItem, OnPress, OnUnPress, UseRune))

/// The pick-up button, shown while a drop the player may take lies within reach.
class UIInteraction : public Component {
 public:
  /// Nearer than this, in world units, a drop is offered.
  static constexpr float kReach = 1.5f;

  Ref<GameObject> Panel;
  Ref<Player> player;

  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void Interact();
  /// The first drop in the scene's list free or reserved for the player and within reach; the first
  /// such, not the nearest.
  ItemDrop* FindDrop() const;
};
BOOST_DESCRIBE_STRUCT(UIInteraction, (), (Panel, Interact))

class UISprint : public Component {
 public:
  Ref<Player> player;
  void Update() override;
  void Sprint();
};
BOOST_DESCRIBE_STRUCT(UISprint, (), (Sprint))

/// Holds the joystick panel: with it shown the chat and the quick-slot bar make room for it, and the
/// floating joystick's direction walks the player. On its first frame it hides the panel when the
/// player switched the joystick off in the options.
class UIJoystick : public Component {
 public:
  /// Not used: the floating joystick is the one read.
  Ref<GameObject> fixedJoytick;
  Ref<OnScreenJoystick> floatingJoystick;
  Ref<GameObject> panel;
  Ref<RectTransform> chatScrollView, posChatWithJoystick, posChatWithoutJoystick;
  Ref<GameObject> potionBarWithJoystick, potionBarWithoutJoystick;

  void Update() override;
  /// The scene's holder, or null.
  static UIJoystick* Find(Scene& scene);

 private:
  bool choiceApplied_ = false;
};
BOOST_DESCRIBE_STRUCT(UIJoystick, (),
                      (fixedJoytick, floatingJoystick, panel, chatScrollView, posChatWithJoystick,
                       posChatWithoutJoystick, potionBarWithJoystick, potionBarWithoutJoystick))

/// An aiming stick for spells: its background shows while pressed, and a release that was not
/// cancelled is remembered. Casting goes through the taps; nothing reads the release yet. Its own box
/// is the stick's reach; the handle follows the finger within it.
class SpellJoystick : public Component, public PointerPressHandler {
 public:
  Ref<GameObject> background;
  Ref<OnScreenJoystick> stick;
  Ref<RectTransform> handle;
  bool interactable = true;
  bool releaseJoystick = false;
  bool wasCancel = false;

  void Start() override;
  void Update() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void Cancel();

 private:
  void Centre();
};
BOOST_DESCRIBE_STRUCT(SpellJoystick, (), (background, stick, handle, interactable, Cancel))

void RegisterActionControls(ContentRegistry& registry);

}  // namespace ambrel
