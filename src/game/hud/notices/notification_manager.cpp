/*
 * Schedules device notifications through the scene's LocalNotifications. Start registers the
 * channel, clears what is pending and starts a routine that lays the reminders again after each
 * wait, while Update polls the service. Every notice ends in Schedule, which turns a delay into a
 * due time on the service's own clock. Only the reminder paths keep the returned ids, in
 * reminders_, so that the next round can cancel exactly those.
 */
#include "game/hud/notices/notification_manager.h"

#include "engine/content/registry.h"
#include "engine/platform/notifications.h"
#include "engine/scene/scene.h"

namespace ambrel {

namespace {

constexpr const char* kVipTitle = "🔥 48h VIP Free!";
constexpr const char* kVipText = "Reconnect and enjoy 2 days of VIP";
constexpr int kVipDays[] = {7, 10};
constexpr int kReminderDays[] = {1, 2, 4, 6};
constexpr const char* kQuestText =
    "Do your daily quest and collect your reward, also you will have tickets at the connections!";
/// Four draws, one of which lays nothing.
constexpr int kReminderDraws = 4;

// Lays the set before it waits, so the first reminders do not depend on a full interval passing.
// The loop has no exit and keeps a raw pointer, so the routine must not outlive the manager.
Routine Reminders(NotificationManager* manager) {
  for (;;) {
    manager->ScheduleReminders();
    co_await Seconds(NotificationManager::kReminderSeconds);
  }
}

}  // namespace

LocalNotifications* NotificationManager::notifications() { return scene().Find<LocalNotifications>(); }

void NotificationManager::Start() {
  if (LocalNotifications* n = notifications()) {
    NotificationChannel channel;
    channel.id = channel.name = kNotificationChannel;
    channel.description = "Ambrel Notifications";
    n->RegisterChannel(std::move(channel));
    // Must come before the routine starts: later it would also wipe the reminders already laid.
    n->CancelAll();
  }
  StartRoutine(Reminders(this));
}

void NotificationManager::Update() {
  if (LocalNotifications* n = notifications()) n->Poll();
}

void NotificationManager::ScheduleReminders() {
  LocalNotifications* n = notifications();
  // Leaving here also keeps Schedule's -1 out of reminders_.
  if (!n) return;
  // Only the reminders: a training's end laid by another window stays.
  for (int id : reminders_) n->Cancel(id);
  reminders_.clear();
  // Delays count from now, so each round moves the due times on; day 7 gives 7 * 86400 = 604800
  // seconds.
  for (int day : kVipDays) reminders_.push_back(CreateNotification(kVipTitle, kVipText, day));
  for (int day : kReminderDays) RandomReminder(day);
}

// Each call draws on its own, so texts can repeat within a set, and a round leaves between two and
// six notices with the two VIP ones.
void NotificationManager::RandomReminder(int days) {
  switch (scene().random().Range(0, kReminderDraws)) {
    case 0:
      reminders_.push_back(CreateNotification("🎁 Don't forget to collect your daily reward!",
                                              std::string(" 🎟️") + kQuestText, days));
      break;
    case 1:
      reminders_.push_back(CreateNotification("💝 Your reward awaits!", kQuestText, days));
      break;
    case 2:
      reminders_.push_back(CreateNotification("🎟🎁 It's time to do your quest!", kQuestText, days));
      break;
    default:
      break;
  }
}

int NotificationManager::CreateNotification(const std::string& title, const std::string& text, int day) {
  return Schedule(title, text, day * kSecondsPerDay);
}

// The id goes to the caller alone and not into reminders_, so the periodic refresh leaves this
// notice standing.
int NotificationManager::CreateNotificationHours(const std::string& title, const std::string& text,
                                                 int hours) {
  return Schedule(title, text, hours * kSecondsPerHour);
}

int NotificationManager::Schedule(const std::string& title, const std::string& text, double seconds) {
  LocalNotifications* n = notifications();
  if (!n) return -1;
  LocalNotification note{title, text, "app_small_icon", "app_large_icon", n->now() + seconds};
  return n->Send(std::move(note), kNotificationChannel);
}

void RegisterNotificationManager(ContentRegistry& registry) {
  registry.RegisterComponent<NotificationManager>("NotificationManager");
}

}  // namespace ambrel
