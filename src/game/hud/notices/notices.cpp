/*
 * Puts the game's short messages on screen or into sound when the server calls the owning player,
 * and lets the server send such messages out. Most components store themselves in the scene's
 * Notices record as they wake; the call handlers look them up there and do nothing if the slot
 * they need is empty. Toasts take another path: each one connects to the SoftPopups signal in
 * Start and picks out the messages of its own size. Whatever hides or expires after a time holds a
 * Ref or a stoppable handle, since objects can vanish or be used again during the wait.
 */
#include "game/hud/notices/notices.h"

#include <spdlog/spdlog.h>

#include "engine/audio/audio.h"
#include "engine/content/prefabs.h"
#include "engine/content/registry.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene.h"
#include "game/hud/common/show.h"
#include "game/hud/login/startup_settings.h"
#include "game/hud/options/ui_config.h"
#include "game/items/item_cell.h"
#include "game/model/feature_records.h"
#include "game/net/player_calls.h"
#include "game/player/player.h"
#include "game/player/soft_popup.h"
#include "game/world/sound_library.h"

namespace ambrel {

namespace {

Color32 Opaque(uint8_t r, uint8_t g, uint8_t b) { return {r, g, b, 255}; }

// The Ref is taken by value, so the coroutine keeps its own handle through the wait. It is tested
// only afterwards, because the panel may be gone by then.
Routine HideAfter(Ref<GameObject> panel, double seconds) {
  co_await Seconds(seconds);
  if (panel) panel->SetActive(false);
}

}  // namespace

// --- Toasts

void UISoftPopup::Awake() {
  Notices& n = scene().Get<Notices>();
  Ref<UISoftPopup>& slot = mini ? n.miniToast : n.toast;
  // The first to wake keeps the slot. A later toast of the same size is not recorded, yet it still
  // connects in Start and shows the same messages.
  if (!slot) slot = this;
}

void UISoftPopup::Start() {
  scene().Get<SoftPopups>().shown.Connect(this, [this](const SoftPopup& popup) {
    if (popup.mini == mini) Show(popup.text, popup.color);
  });
}

void UISoftPopup::Show(const std::string& message, Color32 color) {
  if (message.empty()) {
    // The qualifier is needed: inside this class a plain Show finds the member, not the free
    // function that switches a panel.
    ambrel::Show(panel, false);
    return;
  }
  ambrel::Show(panel, true);
  // Without the stop, the earlier countdown would cut the new message short: a second message 3 s
  // after the first stays until 8 s, where the old routine would have hidden it at 5 s.
  hide_.Stop();
  hide_ = StartRoutine(HideAfter(panel, kToastSeconds));
  if (messageText) {
    messageText->text = message;
    messageText->color = color;
  }
}

void UITextIndicator::Awake() {
  if (!scene().Get<Notices>().indicator) scene().Get<Notices>().indicator = this;
}

void UITextIndicator::Show(const std::string& text, Color32 color) {
  Prefabs* prefabs = scene().Find<Prefabs>();
  if (!notice || !prefabs) return;
  GameObject& copy = prefabs->Instantiate(*notice, &transform());
  if (Text* label = copy.GetComponentInChildren<Text>()) {
    label->text = text;
    label->color = color;
  }
  // The callback holds a Ref, not the bare reference, since the copy may already be destroyed when
  // its lifetime ends. Each call makes its own copy, so several notices can be up together.
  Ref<GameObject> made(&copy);
  Invoke(
      [this, made] {
        if (made) scene().Destroy(*made);
      },
      lifetime);
}

void UIPopup::Awake() {
  if (!scene().Get<Notices>().popup) scene().Get<Notices>().popup = this;
}

// No countdown starts here, unlike the toast: the pop-up stays until something else closes it.
void UIPopup::Show(const std::string& message) {
  if (messageText) messageText->text = message;
  gameObject().SetActive(true);
  ambrel::Show(panel, true);
}

namespace {
// The text itself is the counter: it grows from empty to four dots in 4 s, and at 5 s its size has
// reached kMostDots, so it empties. It must therefore start out cleared, or leftover characters
// would count as dots.
Routine Dots(Ref<Text> text) {
  for (;;) {
    co_await Seconds(1);
    if (!text) co_return;
    text->text = text->text.size() >= size_t(UIWritingText::kMostDots) ? "" : text->text + ".";
  }
}
}  // namespace

void UIWritingText::OnEnable() {
  dots_.Stop();
  if (!text) text = GetComponent<Text>();
  if (!text) return;
  text->text.clear();
  dots_ = StartRoutine(Dots(text));
}

void UIWritingText::OnDisable() { dots_.Stop(); }

// --- Loot feed

void UILootChat::Awake() { scene().Get<Notices>().lootFeed = this; }

void UILootChat::AddItem(const ItemSlot& slot) {
  Prefabs* prefabs = scene().Find<Prefabs>();
  if (!scene().Get<GameSwitches>().showLoot || !content || !entryPrefab || !prefabs) return;
  GameObject* entry = nullptr;
  // A pooled Ref can have lost its object; such entries are dropped until a live one turns up or
  // the pool is empty.
  while (!poolList_.empty() && !entry) {
    entry = poolList_.front().get();
    poolList_.pop_front();
  }
  if (entry) {
    entry->transform().SetParent(&content->transform());
    // Entries are pooled inactive, so this switch runs SlotLootDestroy::OnEnable and starts a
    // fresh countdown.
    entry->SetActive(true);
  } else {
    entry = &prefabs->Instantiate(*entryPrefab, &content->transform());
  }
  // Newest goes first, which makes the last active child the oldest; the trimming below relies on
  // that.
  entry->transform().SetSiblingIndex(0);

  int shown = 0;
  GameObject* last = nullptr;
  for (Transform* child : content->transform().children()) {
    // Pooled entries stay under `content` while hidden, so they must not count.
    if (!child->gameObject().activeSelf()) continue;
    ++shown;
    last = &child->gameObject();
  }
  // One call adds one entry, so retiring one is enough: with five showing, the sixth makes `shown`
  // 6 and the oldest goes to the pool.
  if (shown > kMostShown && last) DestroySlot(*last);

  if (auto* cell = entry->GetComponentInChildren<UIItemCell>()) cell->Show(slot);
}

void UILootChat::DestroySlot(GameObject& entry) {
  // An entry pooled twice would be handed out for two pick-ups at once.
  const bool pooled = std::any_of(poolList_.begin(), poolList_.end(),
                                  [&](const Ref<GameObject>& r) { return r.get() == &entry; });
  if (!pooled) poolList_.emplace_back(&entry);
  entry.SetActive(false);
}

void SlotLootDestroy::OnEnable() {
  // A reused entry may still have its earlier countdown running. With a timer of 1 s, an entry
  // pushed out at 0.4 s and reused at 0.6 s would otherwise vanish at 1.0 s instead of 1.6 s.
  expire_.Stop();
  expire_ = Invoke(
      [this] {
        // An entry pushed out by newer loot before its time is already hidden and pooled.
        if (!gameObject().activeSelf()) return;
        if (auto* feed = scene().Get<Notices>().lootFeed.get()) {
          feed->DestroySlot(gameObject());
        } else {
          gameObject().SetActive(false);
        }
      },
      timer);
}

// --- Rating, advert, permanent death

void UIRate::Update() {
  // The check is made once, on the first frame with a local player, and `cache` is set whatever
  // the outcome. A player at level 14 then is not asked on reaching 15 while this component keeps
  // its flag.
  if (cache) return;
  Player* p = scene().Get<Players>().localPlayer.get();
  if (!p) return;
  SettingsStore* settings = Settings(scene());
  if (!p->rated() && p->level > kLevelAbove && settings && settings->GetInt("rate", 0) == 0) {
    ambrel::Show(panel, true);
    settings->SetInt("rate", 1);
  }
  cache = true;
}

void UIRate::OpenPanel() { Store(scene(), "rate", 1); }

void ButtonRate::Rate() {
  if (Player* p = scene().Get<Players>().localPlayer.get()) p->Send(CmdRate);
}

void ButtonFollow::Follow() {
  if (Player* p = scene().Get<Players>().localPlayer.get()) p->Send(CmdFollowButton);
}

UIPub* UIPub::Find(Scene& scene) {
  // The advert panel has no slot in Notices, so each call searches the scene; with several panels,
  // the order of the roots decides.
  for (GameObject* root : scene.roots())
    if (auto* pub = root->GetComponentInChildren<UIPub>(true)) return pub;
  return nullptr;
}

void UIPub::Show() { ambrel::Show(m_Panel, true); }

// Set without a test, so the last to wake holds the slot, as with the loot feed.
void UIPermaDeathSignal::Awake() { scene().Get<Notices>().permaDeath = this; }
void UIPermaDeathSignal::Open() { ambrel::Show(panel, true); }

void UILinksUI::Start() { scene().Get<Notices>().callArena = callArenaObj; }

void UINoticeSounds::Awake() {
  if (!scene().Get<Notices>().sounds) scene().Get<Notices>().sounds = this;
}

void UINoticeSounds::Play(const std::string& clip) {
  SoundLibrary* library = scene().Find<SoundLibrary>();
  if (!library) return;
  if (auto loaded = library->Load(scene(), clip))
    scene().Get<Audio>().PlayOneShot(loaded, MixerGroup::kEffects);
}

// --- Owner calls

namespace {

// The member pointer picks the clip name only once the component is found, so names changed in
// content are respected.
void PlaySound(Player& player, std::string UINoticeSounds::*which) {
  if (UINoticeSounds* sounds = player.scene().Get<Notices>().sounds.get()) sounds->Play(sounds->*which);
}

void OnSoftPopupWithTrumpet(Player& player, uint8_t r, uint8_t g, uint8_t b, std::string message) {
  ShowSoftPopup(player, Opaque(r, g, b), message);
  PlaySound(player, &UINoticeSounds::trumpetSound);
}

void OnPopupUp(Player& player, uint8_t r, uint8_t g, uint8_t b, std::string message) {
  if (UITextIndicator* indicator = player.scene().Get<Notices>().indicator.get()) {
    indicator->Show(message, Opaque(r, g, b));
  }
}

void OnLootSound(Player& player) { PlaySound(player, &UINoticeSounds::lootSound); }
void OnCoinsSound(Player& player) { PlaySound(player, &UINoticeSounds::coinsSound); }

void OnMsgLoot(Player& player, std::string message, uint8_t r, uint8_t g, uint8_t b) {
  if (UILootChat* feed = player.scene().Get<Notices>().lootFeed.get())
    feed->AddMessage(message, Opaque(r, g, b));
}

void OnAddLoot(Player& player, ItemSlot slot) {
  if (UILootChat* feed = player.scene().Get<Notices>().lootFeed.get()) feed->AddItem(slot);
}

void OnTriggerRatePopup(Player& player) {
  GameSwitches& g = player.scene().Get<GameSwitches>();
  // The flag works as a latch: repeated calls end here, and the setting is written once while it
  // stays set.
  if (g.hasRateApp) return;
  g.hasRateApp = true;
  Store(player.scene(), "HasAlreadyRateAmb", 1);
}

// The boards are read by their own windows on request: this push is read and left.
void OnUpdateLeaderBoard(Player&, std::vector<ScoreLeaderBoard>, bool, bool) {}

void OnOpenPermaDeathPanel(Player& player) {
  if (UIPermaDeathSignal* panel = player.scene().Get<Notices>().permaDeath.get()) panel->Open();
}

}  // namespace

// --- Server broadcasts

namespace {
constexpr Color32 kBroadcastColor{255, 255, 255, 255};

bool OnServer(const Player& player, std::string_view signature) {
  if (player.isServer()) return true;
  spdlog::warn("[Server] function '{}' called when server was not active", signature);
  return false;
}
/// The server's players: every live player entity of its scene (`onlinePlayers` lists only the players
/// started on a client, and is empty on a server of its own).
std::vector<Player*> ServedPlayers(Scene& scene) {
  std::vector<Player*> players;
  for (Entity* e : scene.Get<Entities>().onlineEntity) {
    // The kind is tested before the cast because static_cast checks nothing itself.
    if (e && e->kind() == EntityKind::Player) players.push_back(static_cast<Player*>(e));
  }
  return players;
}
}  // namespace

void SendSoftPopupToEveryOne(Player& player, const std::string& message, bool withTrumpet) {
  if (!OnServer(player, "System.Void Player::SendSoftPopupToEveryOne(System.String,System.Boolean)")) return;
  // Alpha is not sent; the trumpet call's handler sets it to 255 again through Opaque.
  const auto& c = kBroadcastColor;
  for (Player* to : ServedPlayers(player.scene())) {
    if (withTrumpet) {
      to->Send(TargetSoftPopupWithTrumpet, c.r, c.g, c.b, message);
    } else {
      to->Send(TargetSoftPopup, c.r, c.g, c.b, message);
    }
  }
}

int NbPlayerMoreThanLevel(const Player& player, int level) {
  // A result of 0 can mean that no player is above the level or that this was not called on a
  // server; only the log tells them apart.
  if (!OnServer(player, "System.Int32 Player::NbPlayerMoreThanLevel(System.Int32)")) return 0;
  int count = 0;
  for (const Player* p : ServedPlayers(player.scene())) {
    if (p->level.get() > level) ++count;
  }
  return count;
}

void RegisterNotices(ContentRegistry& r, CallRegistry& calls) {
  r.RegisterComponent<UISoftPopup>("UISoftPopup");
  r.RegisterComponent<UITextIndicator>("UITextIndicator");
  r.RegisterComponent<UIPopup>("UIPopup");
  r.RegisterComponent<UIWritingText>("UIWritingText");
  r.RegisterComponent<UILootChat>("UILootChat");
  r.RegisterComponent<SlotLootDestroy>("SlotLootDestroy");
  r.RegisterComponent<UIRate>("UIRate");
  r.RegisterComponent<ButtonRate>("ButtonRate");
  r.RegisterComponent<ButtonFollow>("ButtonFollow");
  r.RegisterComponent<UIPub>("UIPub");
  r.RegisterComponent<UIPermaDeathSignal>("UIPermaDeathSignal");
  r.RegisterComponent<UILinksUI>("UILinksUI");
  r.RegisterComponent<UINoticeSounds>("UINoticeSounds");
  // A handler's parameters follow the order of the call's arguments: here the three colour bytes
  // come before the text, in TargetMsgLoot after it.
  calls.Handle(TargetSoftPopupWithTrumpet, &OnSoftPopupWithTrumpet);
  calls.Handle(TargetPopupUp, &OnPopupUp);
  calls.Handle(TargetLootSound, &OnLootSound);
  calls.Handle(TargetCoinsSound, &OnCoinsSound);
  calls.Handle(TargetMsgLoot, &OnMsgLoot);
  calls.Handle(TargetAddLoot, &OnAddLoot);
  calls.Handle(TargetTriggerRatePopup, &OnTriggerRatePopup);
  calls.Handle(TargetOpenPermaDeathPanel, &OnOpenPermaDeathPanel);
  calls.Handle(TargetUpdateLeaderBoard, &OnUpdateLeaderBoard);
}

}  // namespace ambrel
