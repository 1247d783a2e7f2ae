/*
 * Keeps a list of pending notifications and hands the due ones to the presenter when `Poll` is
 * called; nothing fires between polls. `Send` needs its channel registered beforehand, and `Poll`
 * looks the channel up again by id, so the settings in force at presentation time are the ones
 * used.
 */
#include "engine/platform/notifications.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/platform/platform.h"

namespace ambrel {

void LocalNotifications::RegisterChannel(NotificationChannel channel) {
  // Registering an id a second time replaces that channel's settings, so ids stay unique in the
  // list.
  auto it =
      std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
  if (it != channels_.end()) {
    *it = std::move(channel);
  } else {
    channels_.push_back(std::move(channel));
  }
}

// The pointer leads into `channels_`, so it holds only until a new channel is registered.
const NotificationChannel* LocalNotifications::channel(std::string_view id) const {
  auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == id; });
  return it == channels_.end() ? nullptr : &*it;
}

int LocalNotifications::Send(LocalNotification notification, std::string_view channelId) {
  if (!channel(channelId)) {
    spdlog::warn("notification '{}' names no registered channel '{}'", notification.title, channelId);
    return -1;
  }
  scheduled_.push_back({next_, std::string(channelId), std::move(notification)});
  // Ids count up from 1 and are not reused after a cancel, so they cannot be confused with the -1
  // for failure.
  return next_++;
}

void LocalNotifications::Cancel(int id) {
  std::erase_if(scheduled_, [&](const Scheduled& s) { return s.id == id; });
}

void LocalNotifications::CancelAll() { scheduled_.clear(); }

void LocalNotifications::Poll() {
  const double t = now();
  // Due entries leave `scheduled_` before any is presented, so a presenter that calls `Send` or
  // `Cancel` does not disturb this loop. At time 6 with fire times 5, 3 and 9, the entry for 9
  // stays and 3 is presented before 5.
  std::vector<Scheduled> due;
  for (auto it = scheduled_.begin(); it != scheduled_.end();) {
    if (it->notification.fireTime <= t) {
      due.push_back(std::move(*it));
      it = scheduled_.erase(it);
    } else {
      ++it;
    }
  }
  // The stable sort keeps notifications with equal fire times in the order they were sent.
  std::stable_sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) {
    return a.notification.fireTime < b.notification.fireTime;
  });
  for (const Scheduled& s : due) {
    const NotificationChannel* c = channel(s.channel);
    if (present_ && c) present_(s.notification, *c);
  }
}

LocalNotifications::Presenter DesktopPresenter() {
  return [](const LocalNotification& n, const NotificationChannel& channel) {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // True means only that `notify-send` was started; if it fails later, nothing is logged here.
    if (bus && *bus && RunDetached({"notify-send", "--app-name=" + channel.name, n.title, n.text})) return;
    spdlog::info("notification: {}: {}", n.title, n.text);
  };
}

double SystemClockSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace ambrel
