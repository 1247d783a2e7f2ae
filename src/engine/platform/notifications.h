// Local notifications: what the game asks the device to show the player at a later time, kept here
// with their fire times on the device's clock and presented once each when their time comes. On this
// desktop a presented notification goes to the desktop's notification service when one runs and to
// the log otherwise. The clock and the presenter are given, so a test runs the schedule by hand.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ambrel {

/// How a group of notifications is shown: the phone's channel settings, kept as given.
struct NotificationChannel {
  std::string id, name, description, group;
  int importance = 3;
  bool canBypassDnd = false, canShowBadge = false, enableLights = false, enableVibration = false;
  std::vector<long> vibrationPattern;
  int lockScreenVisibility = 0;
};

struct LocalNotification {
  std::string title, text, smallIcon, largeIcon;
  /// Seconds on the device's clock.
  double fireTime = 0;
};

class LocalNotifications {
 public:
  /// The device's local time in seconds.
  using Clock = std::function<double()>;
  using Presenter = std::function<void(const LocalNotification&, const NotificationChannel&)>;

  struct Scheduled {
    int id;
    std::string channel;
    LocalNotification notification;
  };

  LocalNotifications(Clock clock, Presenter present)
      : clock_(std::move(clock)), present_(std::move(present)) {}

  double now() const { return clock_ ? clock_() : 0; }
  void RegisterChannel(NotificationChannel channel);
  const NotificationChannel* channel(std::string_view id) const;

  /// Schedules it on a registered channel and returns its id; -1 (and one log line) for an unknown channel.
  int Send(LocalNotification notification, std::string_view channel);
  void Cancel(int id);
  void CancelAll();
  const std::vector<Scheduled>& scheduled() const { return scheduled_; }

  /// Presents every notification whose time has come, in fire-time order, and forgets it.
  void Poll();

 private:
  Clock clock_;
  Presenter present_;
  std::vector<NotificationChannel> channels_;
  std::vector<Scheduled> scheduled_;
  int next_ = 1;
};

/// The desktop's way: `notify-send` (as separate arguments, never through a shell) where a session
/// bus runs, else one log line.
LocalNotifications::Presenter DesktopPresenter();
/// Seconds since the epoch on the system clock.
double SystemClockSeconds();

}  // namespace ambrel
