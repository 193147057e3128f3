// Target search shared by units and bullets: the nearest living foe.
#pragma once
#include <glm/glm.hpp>

class BattleObj;

// Called by units and bullets when they need a target: the living unit of the
// other side nearest to `from` (the earlier one on a tie), or null when there
// is none or the fight is over.
BattleObj* NearestFoe(glm::vec3 from, bool ally);
