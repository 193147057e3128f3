// XBonus: one sector of the result screen's wheel.
#pragma once

struct XBonus {
  int degree = 0;  // centre of the sector on the (-360, 0] scale
  int x = 1;       // multiplier of the sector
};
