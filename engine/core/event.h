// Typed multicast event: subscribe, unsubscribe, raise. Not locked: one
// raised on a worker gets its handlers before that worker starts, and they
// only hand work over (eng::PostToMain).
#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  int Subscribe(Handler h) {
    int id = ++lastId_;
    handlers_.push_back({id, std::move(h)});
    return id;
  }
  void Unsubscribe(int id) {
    for (auto& e : handlers_)
      if (e.id == id) e.id = 0;  // removed after the current raise
    if (raising_ == 0) Compact();
  }
  void Clear() {
    for (auto& e : handlers_) e.id = 0;
    if (raising_ == 0) Compact();
  }
  // Handlers added while raising wait for the next raise.
  void Raise(Args... args) {
    ++raising_;
    size_t n = handlers_.size();
    for (size_t i = 0; i < n; ++i)
      if (handlers_[i].id != 0) {
        Handler h = handlers_[i].fn;  // the vector may grow inside the call
        h(args...);
      }
    if (--raising_ == 0) Compact();
  }
  size_t count() const {
    size_t n = 0;
    for (auto& e : handlers_) n += e.id != 0;
    return n;
  }

 private:
  struct Entry {
    int id;
    Handler fn;
  };
  void Compact() {
    std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; });
  }
  std::vector<Entry> handlers_;
  int lastId_ = 0;
  int raising_ = 0;
};

}  // namespace eng
