// The advert picture downloaded by the login screen: a picture reaches the advert panel, which shows
// at once when a local player exists; every failed download is one log line and changes nothing.
#include <gtest/gtest.h>

#include "game/hud/notices/notices.h"
#include "game/net/owner_state/player_sync_to_owner.h"
#include "game/player/player.h"
#include "replication/net/network_client.h"
#include "replication/net/network_identity.h"
#include "tests/game/hud/login/login_stage.h"

namespace ambrel::testing {
namespace {

// A 3x2 RGBA picture: red, green, blue on the top row; then (10, 20, 30), (40, 50, 60, 128), clear.
const std::string kPicture(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x03\x00\x00\x00\x02"
    "\x08\x06\x00\x00\x00\x9d\x74\x66\x1a\x00\x00\x00\x1e\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0"
    "\x1f\x0c\x19\xfe\xff\x67\xe0\x12\x91\xfb\xaf\x61\x64\xd3\xf0\x1f\xc8\x06\x00\x8c\x9c\x0b\x49\xeb"
    "\xc5\x81\x6f\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    87);

// Adds an advert panel to the login screen, built by hand under names of its own. The pointers are
// borrowed: the objects belong to the scene.
struct PubStage : LoginStage {
  UIPub* pub = nullptr;
  GameObject* panel = nullptr;
  UITextureImage* image = nullptr;

  // The panel starts closed, so a test that later finds it open knows a download opened it.
  // ListArrives runs frames until the two servers of the default list are in the session, which
  // puts the screen's first request behind the test's own.
  explicit PubStage(LocalWeb& web) : LoginStage(web, BuildKind::kDesktop) {
    GameObject& holder = Make("Pub");
    pub = &holder.AddComponent<UIPub>();
    panel = &Make("Panel", &holder, {300, 200});
    image = &Make("Picture", panel, {300, 200}).AddComponent<UITextureImage>();
    pub->m_Panel = panel;
    pub->m_Image = image;
    panel->SetActive(false);
    Open();
    ListArrives();
  }

  void MakeLocalPlayer() {
    scene.Get<NetworkClient>();
    Player* player = scene
                         .Construct([&] {
                           GameObject& o = scene.CreateObject("Ann");
                           o.AddComponent<NetworkIdentity>();
                           o.AddComponent<Player>();
                           o.AddComponent<PlayerSyncToOwner>();
                           return &o;
                         })
                         ->GetComponent<Player>();
    scene.Get<Players>().localPlayer = player;
  }

  /// Asks for the file and runs frames until its answer was handled (a log line or a new picture).
  bool Fetch(const std::string& file) {
    // The log grows for the whole life of the stage, so both the line count and the picture are
    // noted before the request; a second fetch would otherwise end at once on the first one's
    // result.
    const size_t lines = LogCount("advert ");
    const Image* before = image->picture();
    login->GetPublicity(web.url() + "/files/" + file);
    // True means an answer was handled, good or bad, so callers look at the picture next. False
    // means neither sign came within RunUntil's 5 s.
    return RunUntil([&] { return LogCount("advert ") > lines || image->picture() != before; });
  }
};

TEST(Publicity, APictureReachesTheAdvertPanelWhichShowsOnlyWithALocalPlayer) {
  LocalWeb web;
  web.Put("ad.png", kPicture);
  // The stage keeps a reference to the web, so the web is declared first and destroyed last.
  PubStage ui(web);

  ASSERT_TRUE(ui.Fetch("ad.png"));
  const Image* picture = ui.image->picture();
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->width, 3);
  ASSERT_EQ(picture->height, 2);
  EXPECT_EQ(std::vector<uint8_t>(picture->Pixel(0, 0), picture->Pixel(0, 0) + 4),
            (std::vector<uint8_t>{255, 0, 0, 255}));
  // The middle pixel of the bottom row keeps its colour beside an alpha of 128; multiplied by
  // alpha, 40 would have come out as about 20.
  EXPECT_EQ(std::vector<uint8_t>(picture->Pixel(1, 1), picture->Pixel(1, 1) + 4),
            (std::vector<uint8_t>{40, 50, 60, 128}));
  EXPECT_FALSE(ui.panel->activeSelf());  // no local player yet

  // Shown, the panel draws the picture over the image's whole rect.
  ui.panel->SetActive(true);
  const UIDrawList& list = ui.canvas->BuildDrawList();
  // The quad is known by its sprite's size, 3x2 like the picture. get_if gives null for items of
  // another kind, which are passed over.
  const auto drawn = std::find_if(list.items.begin(), list.items.end(), [](const UIDrawItem& item) {
    const auto* q = std::get_if<UIQuad>(&item.what);
    return q && q->sprite && q->sprite->size == Vec2{3, 2};
  });
  ASSERT_NE(drawn, list.items.end());
  EXPECT_EQ(std::get<UIQuad>(drawn->what).rect.w, 300);
  // Closed again, so that the wait below can end only when the second download opens it.
  ui.panel->SetActive(false);

  ui.MakeLocalPlayer();
  ui.login->GetPublicity(web.url() + "/files/ad.png");
  EXPECT_TRUE(ui.RunUntil([&] { return ui.panel->activeSelf(); }));
  EXPECT_EQ(ui.LogCount("advert "), 0u);
}

TEST(Publicity, AFailedDownloadIsOneLogLineAndLeavesThePanelAsItWas) {
  LocalWeb web;
  web.Put("ad.png", kPicture);
  web.Put("page.html", "<html><body>an advert</body></html>");
  web.Put("cut.png", kPicture.substr(0, 40));
  // The file starts with the whole picture and is 87 bytes over the limit, so it is its size that
  // gets it refused.
  web.Put("huge.png", kPicture + std::string(kMaxPublicityBytes, '\0'));
  PubStage ui(web);
  ui.MakeLocalPlayer();
  ASSERT_TRUE(ui.Fetch("ad.png"));
  const Image* shown = ui.image->picture();
  ASSERT_NE(shown, nullptr);
  // With a local player present the good download opened the panel; closed, it would betray a
  // failed one that opens it again.
  ui.panel->SetActive(false);  // closed by the player

  struct Case {
    std::string link;
    std::string logged;
  };
  // The first link carries a query, which the expected line leaves out. The last two texts stop
  // early, so the limit's figure and the connection error's wording are left open.
  const std::vector<Case> cases = {
      {web.url() + "/files/missing.png?key=s3cr3t", "advert missing.png: HTTP 404"},
      {web.url() + "/files/page.html", "advert page.html: Cannot read the image page.html"},
      {web.url() + "/files/cut.png", "advert cut.png: Cannot read the image cut.png"},
      {web.url() + "/files/huge.png", "advert huge.png: the answer is larger than"},
      {std::string(kNowhere) + "/files/ad.png", "advert ad.png: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    const size_t lines = ui.LogCount("advert ");
    ui.login->GetPublicity(c.link);
    ASSERT_TRUE(ui.RunUntil([&] { return ui.LogCount("advert ") > lines; }));
    // A few more frames give a second log line or a late change to the panel time to appear before
    // the exact checks.
    for (int i = 0; i < 3; ++i) ui.Frame();
    EXPECT_EQ(ui.LogCount("advert "), lines + 1);
    // Counted over the whole log: each text belongs to one case, and the good download of ad.png
    // adds no line.
    EXPECT_EQ(ui.LogCount(c.logged), 1u) << ui.log.str();
    EXPECT_EQ(ui.image->picture(), shown);
    EXPECT_EQ(ui.image->picture()->width, 3);
    EXPECT_FALSE(ui.panel->activeSelf());
  }
  // Checked after every case, so the query's value must be missing from all that was logged.
  EXPECT_EQ(ui.LogCount("s3cr3t"), 0u);
}

}  // namespace
}  // namespace ambrel::testing
