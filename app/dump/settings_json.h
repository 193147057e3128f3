// The game's settings as JSON, and the settings whose values are secrets (the
// ad SDK key, a build setting): dumps show only whether one is set, replay
// files keep a mark in its place.
#pragma once
#include <string>

#include "engine/json/json.h"

class RemoteConfig;

namespace app {

// `name` is a setting's name or its cache key in the preference store.
bool IsSecretSetting(const std::string& name);
// What a replay file holds for a secret's value (empty stays empty).
std::string RedactSecret(const std::string& name, const std::string& value);
// Replay: the build's own value in place of the mark (the mark itself when
// the build has none), else `value`.
std::string RestoreSecret(const std::string& name, const std::string& value);
// Every setting by name; a secret as "(set)" or "".
eng::Json SettingsJson(const RemoteConfig& rc);

}  // namespace app
