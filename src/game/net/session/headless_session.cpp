/*
 * Builds the session object in code, with the same two components that content would name.
 */
#include "game/net/session/headless_session.h"

#include "engine/scene/scene.h"
#include "game/net/session/network_authenticator_mmo.h"
#include "game/net/session/network_manager_mmo.h"

namespace ambrel {

void AddHeadlessSession(Scene& scene) {
  scene.Construct([&] {
    GameObject& o = scene.CreateObject("Network");
    auto& manager = o.AddComponent<NetworkManagerMMO>();
    auto& authenticator = o.AddComponent<NetworkAuthenticatorMMO>();
    manager.authenticator = &authenticator;
    authenticator.manager = &manager;
    // The holders exist but have no children, so FillPalette leaves each palette empty without
    // logging a missing object.
    for (Ref<GameObject>* holder :
         {&manager.paletteColor1Gob, &manager.paletteColor2Gob, &manager.paletteColorSkinGob})
      *holder = &scene.CreateObject("Palette");
    return &o;
  });
}

}  // namespace ambrel
