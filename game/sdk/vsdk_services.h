// VSDKServices: the clean-up of placement names before they become part of
// an analytics event name.
#pragma once
#include <string>

class VSDKServices {
 public:
  // Lower case, trimmed, inner spaces as "_"; "not_specified" for an empty
  // name and "invalid_name" when anything but letters, marks, digits and
  // connectors (such as "_") is left.
  static std::string ValidateEventName(const std::string& eventName);
  static bool IsContainWhiteSpace(const std::string& str);
};
