// Endpoint URL parsing and the loopback rule.
#include "platform/cloud_endpoint.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/app/application.h"

namespace platform {
namespace {

// Guards g_commandLineUrl, which SetRemoteConfigUrl writes and ConfiguredRemoteConfigUrl reads.
std::mutex g_mutex;
std::string g_commandLineUrl;

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool AllDigits(const std::string& s) {
  return !s.empty() &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// A host name or address: letters, digits, '-', '.', and ':' inside brackets.
bool PlainHost(const std::string& h) {
  // An underscore passes as well. A colon does not: bracketed hosts get their own character check
  // in ParseEndpoint.
  return !h.empty() && std::all_of(h.begin(), h.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_';
  });
}

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

}  // namespace

std::string Endpoint::origin() const {
  // ParseEndpoint stores an IPv6 host without brackets, so a colon in it marks one. The brackets
  // go back on to keep address and port apart: host ::1 with port 8080 ends in [::1]:8080.
  const bool v6 = host.find(':') != std::string::npos;
  return fmt::format("{}://{}{}{}:{}", https ? "https" : "http", v6 ? "[" : "", host, v6 ? "]" : "",
                     port);
}

std::string Endpoint::display() const {
  return origin() + path.substr(0, path.find('?'));
}

// Works on the raw text, so a URL that ParseEndpoint refuses can still be printed. An authority of
// user:pw@host becomes ****@host, and /a?k=1 becomes /a?****.
std::string MaskedUrl(const std::string& url) {
  const size_t scheme = url.find("://");
  const size_t hostAt = scheme == std::string::npos ? 0 : scheme + 3;
  // With no path, query or fragment the search gives npos; min turns that into the length, which
  // keeps the later substr calls in range.
  const size_t pathAt = std::min(url.find_first_of("/?#", hostAt), url.size());
  std::string out = url.substr(0, hostAt);
  const std::string authority = url.substr(hostAt, pathAt - hostAt);
  // The last '@' is taken, so a password that itself contains one is masked whole.
  const size_t at = authority.rfind('@');
  out += at == std::string::npos ? authority : "****" + authority.substr(at);
  const size_t queryAt = std::min(url.find_first_of("?#", pathAt), url.size());
  out += url.substr(pathAt, queryAt - pathAt);
  if (queryAt < url.size()) {
    out += url[queryAt];
    out += "****";
  }
  return out;
}

bool IsLoopbackHost(const std::string& host) {
  const std::string h = Lower(host);
  if (h == "localhost" || h == "::1") return true;
  // 127.x.y.z written as a dotted quad.
  if (h.rfind("127.", 0) != 0) return false;
  int parts = 0;
  size_t start = 0;
  // The <= lets a trailing dot yield one more, empty part, which AllDigits refuses. With <,
  // "127.0.0.1." would end the loop with four parts and pass.
  while (start <= h.size()) {
    size_t dot = h.find('.', start);
    std::string part = h.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    int v = -1;
    // Three digits at most also means the conversion below cannot overflow.
    if (!AllDigits(part) || part.size() > 3) return false;
    std::from_chars(part.data(), part.data() + part.size(), v);
    if (v < 0 || v > 255) return false;
    ++parts;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return parts == 4;
}

// On failure `why` holds the reason and nothing is returned; on success `why` is left as it was.
std::optional<Endpoint> ParseEndpoint(const std::string& url, std::string& why) {
  Endpoint ep;
  ep.url = url;
  // Lowered only to match the scheme in either case. The length is unchanged, so `rest` is a valid
  // index into `url`, whose path keeps its case.
  const std::string lower = Lower(url);
  size_t rest = 0;
  if (lower.rfind("https://", 0) == 0) {
    ep.https = true;
    rest = 8;
  } else if (lower.rfind("http://", 0) == 0) {
    rest = 7;
  } else {
    why = "the URL must start with https:// (or http:// on this machine)";
    return std::nullopt;
  }
  if (url.find_first_of(" \t\r\n") != std::string::npos) {
    why = "the URL contains white space";
    return std::nullopt;
  }
  size_t pathAt = url.find_first_of("/?#", rest);
  std::string authority =
      url.substr(rest, pathAt == std::string::npos ? std::string::npos : pathAt - rest);
  ep.path = pathAt == std::string::npos ? "/" : url.substr(pathAt);
  // A query may follow the host directly: host?x=1 gives the path "/?x=1".
  if (!ep.path.empty() && ep.path[0] != '/') ep.path = "/" + ep.path;
  // A fragment is cut off here, while the query stays part of the path.
  if (size_t hash = ep.path.find('#'); hash != std::string::npos) ep.path.resize(hash);
  if (ep.path.empty()) ep.path = "/";
  // Tested before the port is split off; otherwise user:pw@host would be read as host "user" and
  // port "pw@host", and the bad-port message would repeat the password.
  if (authority.find('@') != std::string::npos) {
    why = "credentials in the URL are not accepted";
    return std::nullopt;
  }
  std::string portText;
  if (!authority.empty() && authority[0] == '[') {
    size_t close = authority.find(']');
    if (close == std::string::npos) {
      why = "unterminated [IPv6] host";
      return std::nullopt;
    }
    ep.host = authority.substr(1, close - 1);
    std::string after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after[0] != ':') {
        why = "unexpected text after the [IPv6] host";
        return std::nullopt;
      }
      portText = after.substr(1);
      if (portText.empty()) {
        why = "empty port";
        return std::nullopt;
      }
    }
    if (ep.host.empty() ||
        ep.host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string::npos) {
      why = "bad IPv6 host";
      return std::nullopt;
    }
  } else {
    // Without a colon, npos makes the whole authority the host. An IPv6 address without brackets
    // fails: ::1 splits into host ":" and port "1", and PlainHost refuses the colon.
    size_t colon = authority.rfind(':');
    ep.host = authority.substr(0, colon);
    if (colon != std::string::npos) {
      portText = authority.substr(colon + 1);
      if (portText.empty()) {
        why = "empty port";
        return std::nullopt;
      }
    }
    if (!PlainHost(ep.host)) {
      why = ep.host.empty() ? "no host" : fmt::format("bad host '{}'", ep.host);
      return std::nullopt;
    }
  }
  ep.port = ep.https ? 443 : 80;
  if (!portText.empty()) {
    int p = 0;
    // AllDigits rules out signs, and five digits always fit an int, so 70000 is converted and then
    // refused by the range check.
    if (!AllDigits(portText) || portText.size() > 5 ||
        std::from_chars(portText.data(), portText.data() + portText.size(), p).ec != std::errc() ||
        p < 1 || p > 65535) {
      why = fmt::format("bad port '{}'", portText);
      return std::nullopt;
    }
    ep.port = p;
  }
  // Decided from the host's text alone, with no name lookup; a name other than localhost therefore
  // needs https even if it resolves to this machine.
  ep.loopback = IsLoopbackHost(ep.host);
  if (!ep.https && !ep.loopback) {
    why = fmt::format(
        "plain HTTP is only accepted on this machine (loopback), not for '{}'; use https://",
        ep.host);
    return std::nullopt;
  }
  return ep;
}

void SetRemoteConfigUrl(std::string url) {
  std::lock_guard lock(g_mutex);
  g_commandLineUrl = std::move(url);
}

// The URL set through SetRemoteConfigUrl wins over the file in the data directory. `source` may be
// null and is left untouched when neither exists; a blank file sets it but returns an empty
// string.
std::string ConfiguredRemoteConfigUrl(std::string* source) {
  {
    std::lock_guard lock(g_mutex);
    if (!g_commandLineUrl.empty()) {
      if (source) *source = "--remote-config";
      return g_commandLineUrl;
    }
  }
  const std::string& dir = eng::Application::dataDir();
  if (dir.empty()) return {};
  const auto path = std::filesystem::path(dir) / kEndpointFile;
  std::ifstream in(path);
  if (!in) return {};
  std::string line;
  // A URL is one short line; anything longer is not one.
  char buf[2048];
  in.getline(buf, sizeof buf);
  // Trimming also removes the '\r' of a CRLF file, which ParseEndpoint would refuse as white
  // space.
  line = Trim(buf);
  if (source) *source = path.string();
  return line;
}

}  // namespace platform
