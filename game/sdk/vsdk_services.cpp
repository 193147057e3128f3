// Placement-name clean-up on Unicode code points (UTF-8 in and out).
#include "game/sdk/vsdk_services.h"

#include <locale.h>
#include <wctype.h>

#include <vector>

#include "engine/app/application.h"
#include "engine/core/log.h"

namespace {

// UTF-8 to code points; false on a malformed sequence.
bool Decode(const std::string& s, std::u32string& out) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80           ? 0
                : (c >> 5) == 0x6  ? 1
                : (c >> 4) == 0xE  ? 2
                : (c >> 3) == 0x1E ? 3
                                   : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) return false;
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

std::string Encode(const std::u32string& cps) {
  std::string out;
  for (char32_t cp : cps) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

// Unicode character classes come from the C library's UTF-8 locale.
locale_t Utf8Locale() {
  static locale_t loc = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (!l) eng::LogWarning("vsdk", "no C.UTF-8 locale; placement names are checked as ASCII");
    return l;
  }();
  return loc;
}

bool IsWhiteSpace(char32_t c) {
  return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

bool IsNonSpacingMark(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0487) ||
         (c >= 0x0591 && c <= 0x05BD) || (c >= 0x0610 && c <= 0x061A) ||
         (c >= 0x064B && c <= 0x065F) || (c >= 0x0900 && c <= 0x0903) ||
         (c >= 0x093A && c <= 0x094F) ||
         (c >= 0x0E31 && c <= 0x0E3A && c != 0x0E32 && c != 0x0E33) ||
         (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x1AB0 && c <= 0x1AFF) ||
         (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
         (c >= 0x3099 && c <= 0x309A) || (c >= 0xFE20 && c <= 0xFE2F);
}

bool IsConnector(char32_t c) {
  return c == '_' || c == 0x203F || c == 0x2040 || c == 0x2054 || c == 0xFE33 || c == 0xFE34 ||
         (c >= 0xFE4D && c <= 0xFE4F) || c == 0xFF3F;
}

bool IsWordChar(char32_t c) {
  if (c < 0x80)
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  if (IsConnector(c) || IsNonSpacingMark(c)) return true;
  locale_t loc = Utf8Locale();
  return loc && iswalnum_l(static_cast<wint_t>(c), loc);
}

char32_t ToLower(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  locale_t loc = Utf8Locale();
  return loc ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), loc)) : c;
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
