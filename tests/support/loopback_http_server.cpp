// Raw-socket loopback server for the remote-settings tests.
#include "tests/support/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace test_support {
namespace {

constexpr size_t kHugeBytes = 50u << 20;

int BindLoopback(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket");
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one, which is read back below, so parallel test runs do not
  // collide.
  a.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) throw std::runtime_error("bind");
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  port = ntohs(a.sin_port);
  return fd;
}

bool SendAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that hung
    // up into an error return; the signal would end the test program.
    ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

bool SendAll(int fd, const std::string& s) {
  return SendAll(fd, s.data(), s.size());
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
  listenFd_ = BindLoopback(port_);
  ::listen(listenFd_, 16);
  // Started last, since the loop uses the listening socket at once.
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  stop_ = true;
  // The acceptor is joined first because it adds to handlers_; after that the list no longer
  // changes and can be walked.
  acceptor_.join();
  for (auto& t : handlers_) t.join();
  ::close(listenFd_);
}

void LoopbackHttpServer::Serve(int status, std::string body) {
  // One lock covers all three, so no request sees the new status with the old body.
  std::lock_guard lock(mutex_);
  mode_ = Mode::Respond;
  status_ = status;
  body_ = std::move(body);
}

void LoopbackHttpServer::SetMode(Mode mode) {
  std::lock_guard lock(mutex_);
  mode_ = mode;
}

void LoopbackHttpServer::SetDelay(std::chrono::milliseconds delay) {
  std::lock_guard lock(mutex_);
  delay_ = delay;
}

// Sleeps in slices of 10 ms so that a long delay ends soon after a stop; false means the server is
// stopping.
bool LoopbackHttpServer::Nap(std::chrono::milliseconds d) {
  const auto end = std::chrono::steady_clock::now() + d;
  while (std::chrono::steady_clock::now() < end) {
    if (stop_) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return !stop_;
}

void LoopbackHttpServer::AcceptLoop() {
  while (!stop_) {
    pollfd p{listenFd_, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    handlers_.emplace_back([this, fd] {
      Handle(fd);
      ::close(fd);
    });
  }
}

void LoopbackHttpServer::Handle(int fd) {
  // The request head, up to the blank line.
  std::string head;
  char buf[4096];
  while (head.find("\r\n\r\n") == std::string::npos && !stop_) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    // A client that leaves before its head is complete is not counted as a request.
    if (n <= 0) return;
    head.append(buf, static_cast<size_t>(n));
  }
  ++requests_;
  Mode mode;
  int status;
  std::string body;
  std::chrono::milliseconds delay;
  {
    // Copied so that the lock is not held during slow sends; a later change of mode leaves an
    // answer under way as it was.
    std::lock_guard lock(mutex_);
    mode = mode_;
    status = status_;
    body = body_;
    delay = delay_;
  }
  switch (mode) {
    case Mode::Respond: {
      if (delay.count() > 0 && !Nap(delay)) return;
      SendAll(fd, "HTTP/1.1 " + std::to_string(status) +
                      " Test\r\nContent-Type: application/json\r\nContent-Length: " +
                      std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
      return;
    }
    case Mode::Silent:
      // Until the client hangs up or the server stops.
      while (!stop_) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) > 0 && ::recv(fd, buf, sizeof buf, 0) <= 0) return;
      }
      return;
    case Mode::Trickle: {
      const std::string answer =
          "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 20\r\n"
          "Connection: close\r\n\r\n{\"StartCoin\": \"900\"}";
      // One byte a second: the 110 bytes take nearly two minutes, though the connection is never
      // idle for long.
      for (char c : answer) {
        if (!SendAll(fd, &c, 1) || !Nap(std::chrono::milliseconds(1000))) return;
      }
      return;
    }
    case Mode::HugeSized:
    case Mode::HugeUnsized: {
      std::string h = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
      if (mode == Mode::HugeSized) h += "Content-Length: " + std::to_string(kHugeBytes) + "\r\n";
      h += "Connection: close\r\n\r\n{\"LvDesign\": \"";
      if (!SendAll(fd, h)) return;
      const std::string chunk(64 * 1024, 'x');
      // 800 chunks of 64 KiB make up the 50 MiB, unless the client hangs up or the server stops
      // first.
      for (size_t sent = 0; sent < kHugeBytes && !stop_; sent += chunk.size())
        if (!SendAll(fd, chunk)) return;
      return;
    }
    case Mode::CloseMidBody: {
      // The built-in text has 20 bytes: the head promises 20, and 10 are sent before the
      // connection closes.
      const std::string whole = body.size() >= 2 ? body : R"({"StartCoin": "900"})";
      SendAll(fd, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                      std::to_string(whole.size()) + "\r\nConnection: close\r\n\r\n" +
                      whole.substr(0, whole.size() / 2));
      return;
    }
    case Mode::RedirectLoop:
      // Points back at this server, so following it earns the same answer for as long as the mode
      // stays set.
      SendAll(fd, "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:" + std::to_string(port_) +
                      "/\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      return;
  }
}

// The port was free a moment ago and its socket was never set to listen, so a connection there
// should be refused.
int ClosedLoopbackPort() {
  int port = 0;
  int fd = BindLoopback(port);
  ::close(fd);
  return port;
}

}  // namespace test_support
