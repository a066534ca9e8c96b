#pragma once
// An event timer: named events stamped with the whole seconds of processor
// time since the first one, printed as a table with the time between events.

#include <cstdio>
#include <ostream>

namespace vessomir {

class Benchmark {
 public:
  struct Event {
    char name[40];  // at most 39 used
    double time;
  };

  explicit Benchmark(char active = 1);
  ~Benchmark();
  Benchmark(const Benchmark& other);
  Benchmark& operator=(const Benchmark& other);

  void reset();  // forgets every event; active is kept
  void activate(char on) { active_ = on; }
  void set(const char* name);  // records an event while active
  void print(std::FILE* file) const;
  void print(std::ostream& stream) const;

  int count() const { return count_; }
  const Event* events() const { return events_; }

 private:
  void copyFrom(const Benchmark& other);

  char active_;
  long start_ = 0;
  int count_ = 0;
  int capacity_ = 0;
  Event* events_ = nullptr;
};

}  // namespace vessomir
