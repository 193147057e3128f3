// The game's identity; id and version come from the build.
#include "content/scenes/game_identity.h"

namespace content {

eng::AppIdentity GameIdentity() {
  eng::AppIdentity id;
  id.identifier = FC_APP_ID;
  id.version = FC_APP_VERSION;
  id.title = "Fuse & Clash";
  // Saved progress lives here: renaming it loses every player's progress.
  id.dataFolder = "fuse-clash";
  return id;
}

}  // namespace content
