// Difficulty carried with every full-screen ad request, for analytics.
#pragma once

enum class LevelDifficulty { Easy = 0, Normal = 1, Hard = 2 };
