// The local config server (tools/config_server) for tests that start the
// game against it: fuseclash-config-server on a free port, stopped when this
// goes.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testing_app {

class ConfigServer {
 public:
  // Serves `templatePath`; its stdout goes to `outPath`, stderr beside it.
  ConfigServer(const std::string& templatePath, const std::string& outPath) {
    const std::string binary = FC_BINARY_DIR "/tools/fuseclash-config-server";
    std::vector<std::string> args{binary, templatePath, "--port", "0"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, (outPath + ".err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // It prints its address once it listens.
    const std::regex line("http://127\\.0\\.0\\.1:([0-9]+)/");
    for (int i = 0; i < 500 && pid_ > 0 && port_ == 0; ++i) {
      std::smatch m;
      std::string out = ReadFile(outPath);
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
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace testing_app
