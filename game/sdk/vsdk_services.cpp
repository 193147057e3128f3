// Placement-name clean-up on Unicode code points (UTF-8 in and out). The
// character classes, case and white space come from the game's own Unicode
// tables, one Unicode version for the whole rule on every platform.
#include "game/sdk/vsdk_services.h"

#include "engine/app/application.h"
#include "game/sdk/unicode_chars.h"

namespace {

// UTF-8 to code points; false on a malformed sequence (bad lead or trail
// byte, truncation, overlong form, surrogate, past U+10FFFF).
bool Decode(const std::string& s, std::u32string& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  for (size_t i = 0; i < n;) {
    const unsigned char b = p[i];
    size_t len;
    char32_t c;
    char32_t min;
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    } else if (b >= 0xc2 && b <= 0xdf) {
      len = 2, c = b & 0x1fu, min = 0x80;
    } else if (b >= 0xe0 && b <= 0xef) {
      len = 3, c = b & 0x0fu, min = 0x800;
    } else if (b >= 0xf0 && b <= 0xf4) {
      len = 4, c = b & 0x07u, min = 0x10000;
    } else {
      return false;
    }
    if (n - i < len) return false;
    for (size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xc0u) != 0x80u) return false;
      c = c << 6 | (p[i + k] & 0x3fu);
    }
    if (c < min || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) return false;
    out.push_back(c);
    i += len;
  }
  return true;
}

std::string Encode(const std::u32string& cps) {
  std::string out;
  for (char32_t cp : cps) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xc0 | cp >> 6);
      out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xe0 | cp >> 12);
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3f));
      out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
      out += static_cast<char>(0xf0 | cp >> 18);
      out += static_cast<char>(0x80 | (cp >> 12 & 0x3f));
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3f));
      out += static_cast<char>(0x80 | (cp & 0x3f));
    }
  }
  return out;
}

// The word class: letters, non-spacing marks, decimal digits and connector
// punctuation. Anything else (spacing and enclosing marks, letter numbers,
// other punctuation, symbols, white space) is not.
bool IsWordChar(char32_t c) {
  using unicode::Category;
  switch (unicode::GeneralCategory(c)) {
    case Category::Lu:
    case Category::Ll:
    case Category::Lt:
    case Category::Lm:
    case Category::Lo:
    case Category::Mn:
    case Category::Nd:
    case Category::Pc: return true;
    default: return false;
  }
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
  for (char32_t& c : cps) c = unicode::ToLower(c);
  size_t b = 0, e = cps.size();
  while (b < e && unicode::IsWhiteSpace(cps[b])) ++b;
  while (e > b && unicode::IsWhiteSpace(cps[e - 1])) --e;
  std::u32string trimmed = cps.substr(b, e - b);
  std::string result = Encode(trimmed);
  if (IsContainWhiteSpace(result))
    for (char32_t& c : trimmed)
      if (c == ' ') c = '_';
  for (char32_t c : trimmed)
    if (!IsWordChar(c)) return "invalid_name";
  return Encode(trimmed);
}
