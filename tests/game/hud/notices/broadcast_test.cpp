// The server's broadcasts: every online player gets the white toast (with or without the trumpet), the
// players above a level are counted strictly, and a client calling either sends and counts nothing.
#include <gtest/gtest.h>

#include "game/hud/login/startup_settings.h"
#include "game/hud/notices/notices.h"
#include "game/model/feature_records.h"
#include "game/net/player_calls.h"
#include "game/player/player.h"
#include "game/player/soft_popup.h"
#include "tests/engine/log_capture.h"
#include "tests/support/realm.h"

namespace ambrel::testing {
namespace {

Player& PlayerOf(NetworkIdentity* identity) { return *identity->GetComponent<Player>(); }

TEST(Broadcast, EveryOnlinePlayerGetsAWhiteToastAndLevelsCountStrictlyAbove) {
  Realm realm{{.sandbox = true}};
  Client& ann = realm.Join("Ann");
  Client& bob = realm.Join("Bob");
  realm.Run(0.5);
  Player& annOnServer = PlayerOf(realm.ServerPlayerOf(ann));
  Player& bobOnServer = PlayerOf(realm.ServerPlayerOf(bob));

  for (bool trumpet : {false, true}) {
    const std::string message = trumpet ? "The boss wakes" : "Double experience tonight";
    SendSoftPopupToEveryOne(annOnServer, message, trumpet);
    realm.Run(0.2);
    for (Client* client : {&ann, &bob}) {
      const auto& history = client->scene().Get<SoftPopups>().history;
      ASSERT_FALSE(history.empty()) << client->name();
      EXPECT_EQ(history.back().text, message) << client->name();
      EXPECT_EQ(history.back().color, (Color32{255, 255, 255, 255})) << client->name();
    }
  }

  annOnServer.level = 10;
  bobOnServer.level = 11;
  EXPECT_EQ(NbPlayerMoreThanLevel(bobOnServer, 9), 2);
  EXPECT_EQ(NbPlayerMoreThanLevel(bobOnServer, 10), 1);
  EXPECT_EQ(NbPlayerMoreThanLevel(bobOnServer, 11), 0);

  // A client has no one to send to and counts no one.
  Player& annHere = PlayerOf(ann.player());
  const size_t shown = bob.scene().Get<SoftPopups>().history.size();
  SendSoftPopupToEveryOne(annHere, "From a client", false);
  realm.Run(0.2);
  EXPECT_EQ(bob.scene().Get<SoftPopups>().history.size(), shown);
  EXPECT_EQ(NbPlayerMoreThanLevel(annHere, 0), 0);
}

// Calls that show nothing: the boards' push is read and left without a dropped-call line, and the
// rating request sets its flag once however often it comes.
TEST(Broadcast, CallsThatShowNothingAreReadAndLeaveNoTrace) {
  LogCapture log;
  Realm realm{{.sandbox = true}};
  Client& ann = realm.Join("Ann");
  realm.Run(0.5);
  Player& annOnServer = PlayerOf(realm.ServerPlayerOf(ann));
  annOnServer.Send(TargetUpdateLeaderBoard, std::vector<ScoreLeaderBoard>{{12, "Bob"}, {9, "Cleo"}}, false,
                   true);
  annOnServer.Send(TargetTriggerRatePopup);
  annOnServer.Send(TargetTriggerRatePopup);
  annOnServer.Send(TargetSoftPopup, uint8_t{1}, uint8_t{2}, uint8_t{3}, std::string("After the board"));
  realm.Run(0.2);
  EXPECT_FALSE(log.Has("dropped")) << log.All();
  EXPECT_TRUE(ann.scene().Get<GameSwitches>().hasRateApp);
  const auto& history = ann.scene().Get<SoftPopups>().history;
  ASSERT_FALSE(history.empty());
  EXPECT_EQ(history.back().text, "After the board");
}

}  // namespace
}  // namespace ambrel::testing
