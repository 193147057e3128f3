// Placement-name clean-up on Unicode code points (UTF-8 in and out). The
// character classes, case and white space come from ICU's tables, one
// Unicode version for the whole rule.
#include "game/sdk/vsdk_services.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "engine/app/application.h"

namespace {

// UTF-8 to code points; false on a malformed sequence.
bool Decode(const std::string& s, std::u32string& out) {
  const auto* p = reinterpret_cast<const uint8_t*>(s.data());
  const int32_t n = static_cast<int32_t>(s.size());
  for (int32_t i = 0; i < n;) {
    UChar32 c;
    U8_NEXT(p, i, n, c);
    if (c < 0) return false;
    out.push_back(static_cast<char32_t>(c));
  }
  return true;
}

std::string Encode(const std::u32string& cps) {
  std::string out;
  for (char32_t cp : cps) {
    uint8_t buf[U8_MAX_LENGTH];
    int32_t len = 0;
    UBool error = false;
    U8_APPEND(buf, len, U8_MAX_LENGTH, static_cast<UChar32>(cp), error);
    (void)error;  // every code point here came from a valid decode
    out.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(len));
  }
  return out;
}

bool IsWhiteSpace(char32_t c) {
  return u_isUWhiteSpace(static_cast<UChar32>(c));
}

// The word class: letters, non-spacing marks, decimal digits and connector
// punctuation. Anything else (spacing and enclosing marks, letter numbers,
// other punctuation, symbols, white space) is not.
bool IsWordChar(char32_t c) {
  switch (u_charType(static_cast<UChar32>(c))) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
    case U_NON_SPACING_MARK:
    case U_DECIMAL_DIGIT_NUMBER:
    case U_CONNECTOR_PUNCTUATION: return true;
    default: return false;
  }
}

char32_t ToLower(char32_t c) {
  return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c)));
}

}  // namespace

const std::string& VSDKServices::APPS_FLYER_CONFIG_PATH() {
  static const std::string path =
      eng::Application::dataDir() + "/1_VSDK/Resources/appsflyer_conf.json";
  return path;
}
const std::string& VSDKServices::IRON_SOURCE_CONFIG_PATH() {
  static const std::string path =
      eng::Application::dataDir() + "/1_VSDK/Resources/ironsource_conf.json";
  return path;
}
const std::string& VSDKServices::MAX_CONFIG_PATH() {
  static const std::string path = eng::Application::dataDir() + "/1_VSDK/Resources/max_conf.json";
  return path;
}

bool VSDKServices::IsContainWhiteSpace(const std::string& str) {
  return str.find(' ') != std::string::npos;
}

std::string VSDKServices::ValidateEventName(const std::string& eventName) {
  const std::string name = eventName.empty() ? "not_specified" : eventName;
  std::u32string cps;
  if (!Decode(name, cps)) return "invalid_name";
  for (char32_t& c : cps) c = ToLower(c);
  size_t b = 0, e = cps.size();
  while (b < e && IsWhiteSpace(cps[b])) ++b;
  while (e > b && IsWhiteSpace(cps[e - 1])) --e;
  std::u32string trimmed = cps.substr(b, e - b);
  std::string result = Encode(trimmed);
  if (IsContainWhiteSpace(result))
    for (char32_t& c : trimmed)
      if (c == ' ') c = '_';
  for (char32_t c : trimmed)
    if (!IsWordChar(c)) return "invalid_name";
  return Encode(trimmed);
}
