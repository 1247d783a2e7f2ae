// The in-game account windows: the account window (sign out, delete the account), the rename window
// and the reminder that offers it while the character carries a generated name, the captcha window
// the server opens, and the guest window that links a guest account to a Google or Apple sign-in.
// Each sends at most one command; the server decides. Texts from the server are shown as plain text,
// and no token is logged or shown.
#pragma once

#include <optional>
#include <string>

#include <boost/describe.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/net/login/sign_in_services.h"

namespace ambrel {

class ContentRegistry;
class Player;
class UIAntiBot;
class UILogin;

/// The word the player types to confirm the deletion of the account, exactly.
inline constexpr std::string_view kDeleteConfirmation = "DELETE";

class UIAccount : public Component {
 public:
  /// Seconds between sending the deletion and signing out at the earliest, so the command leaves
  /// before the connection ends; the sign-out waits for the server's answer in any case.
  static constexpr double kSignOutDelaySeconds = 1;
  /// How often the wait after that looks for the answer.
  static constexpr double kAnswerCheckSeconds = 0.1;

  Ref<GameObject> panelDelete;
  Ref<InputField> inputField;
  /// How the deletion goes ("Deleting...").
  Ref<Text> textDelete;

  void OnEnable() override;
  /// A window closed before the answer stops waiting for it; the answer still signs out (the session
  /// forgets the token and ends the connection when the server says the account is gone).
  void OnDisable() override;
  /// Signs out: forgets the token and ends the connection; the login screen waits for a sign-in.
  void Diconnect();
  /// With "DELETE" typed and a player in the world, asks the server to delete the account and signs
  /// out a second later at the earliest, once the server has answered; the server decides. A
  /// connection that ends without the answer leaves the player signed in.
  void DeleteAccount();
  /// Shows the deletion step.
  void ShowDelete();
  void HideDelete();
  /// Whether a deletion was sent and its sign-out is still to come.
  bool deleting() const { return deleting_; }

 private:
  Routine SignOutLater();
  void FinishDeletion();
  bool deleting_ = false;
};
BOOST_DESCRIBE_STRUCT(UIAccount, (),
                      (panelDelete, inputField, textDelete, Diconnect, DeleteAccount, ShowDelete, HideDelete))

class UIRename : public Component {
 public:
  /// Shortest and longest new name, in UTF-16 code units.
  static constexpr int kMinNameLength = 3;
  static constexpr int kMaxNameLength = 14;

  Ref<InputField> inputField;
  Ref<Text> text;
  Ref<GameObject> surePanel;
  Ref<GameObject> buttonOk;
  Ref<GameObject> guestMode;
  Ref<GameObject> noGuestMode;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  /// The server's answer (or the local refusal), as plain text.
  void SetText(const std::string& textStr);
  /// Removes every space the player typed.
  void UpdateField();
  /// Asks for the confirmation step.
  void AskConfirm();
  void Cancel();
  /// Sends the new name when its length is right.
  void Confirm();
  /// Closes the window.
  void Close();
};
BOOST_DESCRIBE_STRUCT(UIRename, (),
                      (inputField, text, surePanel, buttonOk, guestMode, noGuestMode, UpdateField, AskConfirm,
                       Cancel, Confirm, Close))

/// A name's length as the rename rule counts it: UTF-16 code units.
int Utf16Length(std::string_view utf8);

class UIRenameButton : public Component {
 public:
  /// Seconds between two checks.
  static constexpr double kCheckSeconds = 1;

  Ref<GameObject> panel;
  Ref<GameObject> panelFull;
  Ref<GameObject> panelDisable;
  Ref<GameObject> panelWelcome;
  Ref<GameObject> guestMode;
  Ref<Player> player;
  Ref<CanvasGroup> canvasGroup;

  void Start() override;
  void OnEnable() override;
  /// One check (what the timer runs every second).
  void Check();
  /// Opens the rename window (the reminder's click).
  void OpenRename();
  /// Puts the full-screen offer away for now; the reminder stays.
  void Later();

 private:
  Routine CheckForever();
  RoutineHandle timer_;
  bool started_ = false;
  bool fullShown_ = false;
};
BOOST_DESCRIBE_STRUCT(UIRenameButton, (),
                      (panel, panelFull, panelDisable, panelWelcome, guestMode, canvasGroup, OpenRename,
                       Later))

/// Scene service: the captcha window, set on its first frame.
struct AntiBot {
  Ref<UIAntiBot> singleton;
};

class UIAntiBot : public Component {
 public:
  Ref<GameObject> panel;
  Ref<Text> textTime;
  Ref<Text> textCaptcha;
  Ref<InputField> inputField;
  /// Seconds left; -1 before the first opening.
  int timer = -1;

  void Awake() override;
  void Start() override;
  /// Shows the captcha for `time` seconds.
  void Open(int time, const std::string& captcha);
  /// Sends the typed answer once and closes.
  void LaunchCheck();

 private:
  Routine CountDown();
  void ShowTime();
  RoutineHandle countdown_;
};
BOOST_DESCRIBE_STRUCT(UIAntiBot, (), (panel, textTime, textCaptcha, inputField, LaunchCheck))

/// The guest window: links the guest account to a Google or Apple identity.
class UIGuestMode : public Component {
 public:
  /// Shown only while the local player is a guest: a linked account has nothing to link.
  Ref<GameObject> linkPanel;

  void Update() override;
  /// The button: the web build links through the web sign-in, the iPhone through Apple.
  void LinkAccount();
  void OnLogInGoogle();
  void OnLogIOS();
  /// The identity service's answer to the Apple credential: logged, then the user or none passed on.
  std::optional<std::string> HandleSignInWithUser(const IdentityService::SignInResult& result);

 private:
  void OnLogInGoogleWeb();
  void OnLogInGoogleNative();
  /// Sends the link command with `token` when a local player exists.
  void SendLink(const std::string& token);
  std::string appleRawNonce_;
};
BOOST_DESCRIBE_STRUCT(UIGuestMode, (), (linkPanel, LinkAccount, OnLogInGoogle, OnLogIOS))

/// The HUD's account buttons: each opens its window.
class UIAccountMenu : public Component {
 public:
  /// The buttons, shown only while the player is in the world.
  Ref<GameObject> buttons;
  void Update() override;
  void OpenAccount();
  void OpenServers();
};
BOOST_DESCRIBE_STRUCT(UIAccountMenu, (), (buttons, OpenAccount, OpenServers))

/// <UIAccountMenu>, <UIAccount>, <UIRename>, <UIRenameButton>, <UIAntiBot>, <UIGuestMode>, <UIServerList>,
/// <UIServerLabel>.
void RegisterAccountContent(ContentRegistry& registry);

}  // namespace ambrel
