// The SDL2 host: a resizable window with a GL 3.3 core context drawn by the
// renderer, SDL2 audio, frames following real time.
#pragma once
#include <memory>

#include "engine/host/host.h"

namespace eng::gl {

std::unique_ptr<Host> MakeSdlHost();

}  // namespace eng::gl
