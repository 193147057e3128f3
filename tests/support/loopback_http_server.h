// An HTTP server on 127.0.0.1 for tests of the remote-settings client, with
// the ways a real server goes wrong: an error status, a body that is not a
// template, never answering, trickling a byte a second, an endless body,
// hanging up mid-body, redirecting to itself.
// Every connection ends when the server is destroyed.
#pragma once
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

class LoopbackHttpServer {
 public:
  enum class Mode {
    Respond,       // status and body at once
    Silent,        // reads the request, never answers
    Trickle,       // a 200 answer, one byte a second
    HugeSized,     // announces and sends 50 MB
    HugeUnsized,   // 50 MB without a length, until the client hangs up
    CloseMidBody,  // announces the body, sends part of it and hangs up
    RedirectLoop,  // 302 back to the same URL, for ever
  };

  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // What the next requests get.
  void Serve(int status, std::string body);
  void SetMode(Mode mode);
  // Respond mode: wait this long before answering.
  void SetDelay(std::chrono::milliseconds delay);

  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  int requests() const { return requests_.load(); }

 private:
  void AcceptLoop();
  void Handle(int fd);
  // Sleeps up to `d`; false when the server is stopping.
  bool Nap(std::chrono::milliseconds d);

  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  Mode mode_ = Mode::Respond;
  int status_ = 200;
  std::string body_ = "{}";
  std::chrono::milliseconds delay_{0};
  std::thread acceptor_;
  std::vector<std::thread> handlers_;
};

// A loopback port nothing listens on (bound once, then closed).
int ClosedLoopbackPort();

}  // namespace test_support
