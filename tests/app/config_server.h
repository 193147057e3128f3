// The local config server (tools/config_server) for tests that start the
// game against it: fuseclash-config-server on a free port, stopped when this
// goes.
#pragma once
#include <signal.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>

#include "tests/support/child_process.h"

namespace testing_app {

class ConfigServer {
 public:
  // Serves `templatePath`; its stdout goes to `outPath`, stderr beside it.
  ConfigServer(const std::string& templatePath, const std::string& outPath) {
    pid_ = test_support::StartChild(
        {FC_BINARY_DIR "/tools/fuseclash-config-server", templatePath, "--port", "0"},
        test_support::ThisEnvironment(), outPath, outPath + ".err");
    // It prints its address once it listens.
    const std::regex line("http://127\\.0\\.0\\.1:([0-9]+)/");
    for (int i = 0; i < 500 && pid_ > 0 && port_ == 0; ++i) {
      std::smatch m;
      std::string out = test_support::ReadText(outPath);
      if (std::regex_search(out, m, line))
        port_ = std::stoi(m[1]);
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~ConfigServer() { Stop(); }
  ConfigServer(const ConfigServer&) = delete;
  ConfigServer& operator=(const ConfigServer&) = delete;
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    test_support::WaitChild(pid_);
    pid_ = -1;
  }
  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace testing_app
