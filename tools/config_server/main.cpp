// fuseclash-config-server TEMPLATE.json [--port N]: serves a remote-settings
// template to a game on this machine, reloading the file when it changes.
//   fuseclash --remote-config http://127.0.0.1:8765/
#include <httplib.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/config_server/template_file.h"

namespace {

constexpr int kDefaultPort = 8765;
// Non-null only from just after a successful bind until listening ends, so the signal handler has
// nothing to stop outside that span.
httplib::Server* g_server = nullptr;

// stop() makes the blocking listen call in main return, so Ctrl+C or a terminate signal ends in
// the ordinary exit with code 0.
extern "C" void OnSignal(int) {
  if (g_server) g_server->stop();
}

// Returns the exit code for bad arguments, so callers can return the call directly; a null reason
// prints the usage text alone.
int Usage(const char* why) {
  if (why) std::fprintf(stderr, "fuseclash-config-server: %s\n", why);
  std::fprintf(stderr,
               "usage: fuseclash-config-server TEMPLATE.json [--port N]\n"
               "  serves TEMPLATE.json at http://127.0.0.1:N/ (default port %d; 0 picks a free\n"
               "  one) and reloads it when it changes\n",
               kDefaultPort);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string file;
  int port = kDefaultPort;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Help is not an error: Usage gives 2, so the subtraction makes the exit code 0.
    if (a == "--help" || a == "-h") return Usage(nullptr) - 2;
    if (a == "--port") {
      if (i + 1 >= argc) return Usage("--port: missing value N");
      const char* v = argv[++i];
      auto [end, ec] = std::from_chars(v, v + std::strlen(v), port);
      // from_chars stops at the first character it cannot use, so "80x" parses as 80 and is caught
      // by the end check; an empty value or one too big for int is caught by the error code.
      if (ec != std::errc() || *end || port < 0 || port > 65535)
        return Usage("--port: expects a number 0..65535");
    } else if (!a.empty() && a[0] == '-') {
      return Usage(("unknown flag " + a).c_str());
    } else if (file.empty()) {
      file = a;
    } else {
      return Usage("one template file only");
    }
  }
  if (file.empty()) return Usage("missing TEMPLATE.json");

  config_server::TemplateFile tmpl(file);
  // An unusable file does not end the program: each request asks again, so the template can be
  // fixed while the server runs.
  if (!tmpl.Current())
    std::fprintf(stderr, "config-server: waiting for a usable %s\n", file.c_str());

  httplib::Server server;
  // Pages on this machine (the web build on another port) may read the answer.
  server.set_default_headers({{"Access-Control-Allow-Origin", "*"}});
  // Any path gets the same template. Handlers run on the library's worker threads and hold the
  // template by reference, so it must be declared before the server and outlive it.
  server.Get("/.*", [&](const httplib::Request& req, httplib::Response& res) {
    auto text = tmpl.Current();
    if (!text) {
      res.status = 503;
      res.set_content("no usable template yet\n", "text/plain");
    } else {
      res.status = 200;
      res.set_content(*text, "application/json");
    }
    std::fprintf(stderr, "config-server: GET %s -> %d\n", req.path.c_str(), res.status);
  });
  // Loopback only: the game accepts plain HTTP from this machine alone.
  const char* host = "127.0.0.1";
  // Both ways of binding report failure as a port of -1, which the single check below handles;
  // with 0 the variable takes the port really chosen, so the printed address is right.
  if (port == 0) {
    port = server.bind_to_any_port(host);
  } else if (!server.bind_to_port(host, port)) {
    port = -1;
  }
  if (port <= 0) {
    std::fprintf(stderr, "fuseclash-config-server: cannot listen on %s (port in use?)\n", host);
    return 1;
  }
  std::printf("serving %s at http://%s:%d/\n", file.c_str(), host, port);
  // Piped output is buffered and the listen call blocks, so without the flush a script waiting for
  // the address would not see it.
  std::fflush(stdout);
  g_server = &server;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  server.listen_after_bind();
  g_server = nullptr;
  return 0;
}
