// Runner: the start-up hook the app runs once, before the first scene loads.
#pragma once

class Runner {
 public:
  // App start, after the engine exists and before the first scene load:
  // creates "[AdsManager]", the ads facade that lives for the whole run.
  static void Run();
};
