// Who the game is to the engine and the system: store id, version, window
// title and the data folder that holds saved progress.
#pragma once
#include "engine/app/application.h"

namespace content {

// The runner hands this to eng::Application::SetIdentity first thing.
eng::AppIdentity GameIdentity();

}  // namespace content
