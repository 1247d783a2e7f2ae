// The reminders the game leaves on the device while it runs: the free-VIP offer a week and ten days
// out and one daily-reward reminder for each of 1, 2, 4 and 6 days, laid again every ten minutes, and
// the timed notices other windows ask for (a training's end). Goes through the scene's
// LocalNotifications; never cancels what it did not schedule as a reminder.
#pragma once

#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace ambrel {

class LocalNotifications;

inline constexpr const char* kNotificationChannel = "Ambrel";

class NotificationManager : public Component {
 public:
  static constexpr double kReminderSeconds = 600;
  static constexpr double kSecondsPerHour = 3600;
  static constexpr double kSecondsPerDay = 24 * kSecondsPerHour;

  void Start() override;
  void Update() override;

  /// Cancels the reminders laid before (and only those) and lays the full set again.
  void ScheduleReminders();
  /// A notice `day` days or `hours` hours from now; its id, or -1 without a notification service.
  int CreateNotification(const std::string& title, const std::string& text, int day);
  int CreateNotificationHours(const std::string& title, const std::string& text, int hours);

 private:
  int Schedule(const std::string& title, const std::string& text, double seconds);
  void RandomReminder(int days);
  LocalNotifications* notifications();

  std::vector<int> reminders_;
};
BOOST_DESCRIBE_STRUCT(NotificationManager, (), ())

class ContentRegistry;
void RegisterNotificationManager(ContentRegistry& registry);

}  // namespace ambrel
