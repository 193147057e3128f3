// The shape of a replay file's lines, checked before anything is played: a
// file from outside (a tester's report, a hand edit) names its first wrong
// field instead of stopping the player halfway.
#pragma once
#include <string>

#include "engine/json/json.h"

namespace app {

// What is wrong with the header line, as "field 'x' ..."; empty when the
// player can read every field it uses.
std::string HeaderFault(const eng::Json& header);
// The same for a frame line.
std::string FrameFault(const eng::Json& frame);

}  // namespace app
