// VSDKServices: the layer's paths for tooling and the clean-up of placement
// names before they become part of an analytics event name.
#pragma once
#include <string>

class VSDKServices {
 public:
  // Configuration files of the layer's SDKs, for tooling. Kept: part of the
  // layer's public face; nothing in the game reads them.
  static const std::string& APPS_FLYER_CONFIG_PATH();
  static const std::string& IRON_SOURCE_CONFIG_PATH();
  static const std::string& MAX_CONFIG_PATH();

  // Lower case, trimmed, inner spaces as "_"; "not_specified" for an empty
  // name and "invalid_name" when anything but letters, marks, digits and
  // connectors (such as "_") is left.
  static std::string ValidateEventName(const std::string& eventName);
  static bool IsContainWhiteSpace(const std::string& str);
};
