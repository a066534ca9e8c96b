#pragma once
// A service one module offers another: an interface declared by the code
// that uses it, implemented by its owner and wired once at start-up. A
// service used before it is wired throws, naming the service, instead of
// answering a quiet default.

#include <stdexcept>
#include <string>

namespace velcor::core {

class ServiceNotWired : public std::logic_error {
 public:
  explicit ServiceNotWired(const char* service)
      : std::logic_error(std::string("Service used before it was wired: ") + service) {}
};

template <class Interface>
class WiredService {
 public:
  explicit constexpr WiredService(const char* name) : name_(name) {}
  WiredService(const WiredService&) = delete;
  WiredService& operator=(const WiredService&) = delete;

  // Wires the owner's implementation (nullptr unwires); the owner outlives its use.
  void Wire(Interface* implementation) { implementation_ = implementation; }
  bool IsWired() const { return implementation_ != nullptr; }
  Interface& operator*() const {
    if (!implementation_) throw ServiceNotWired(name_);
    return *implementation_;
  }
  Interface* operator->() const { return &**this; }
  const char* Name() const { return name_; }

 private:
  const char* name_;
  Interface* implementation_ = nullptr;
};

}  // namespace velcor::core
