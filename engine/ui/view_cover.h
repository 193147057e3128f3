// ViewCover: marks a UI subtree that stands for a view over the game's own
// (an ad network's banner, say, or a modal prompt drawn over the
// whole scene). A press that goes down on it is taken from the game's pointer
// readers (eng::Input), as the phone hands a touch on a native view to that
// view alone; its buttons still click.
#pragma once
#include "engine/core/object.h"

namespace eng::ui {

class ViewCover : public Component {};

}  // namespace eng::ui
