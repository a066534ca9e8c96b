/*
 * Records named marks of the processor time used by the program and prints them as a table with
 * the difference between neighbouring marks. Marks go into a C array that grows on demand, and
 * both print methods share one formatter, so their output is the same. Times count from the first
 * mark after construction or a reset, and an inactive object ignores new marks.
 */
#include "libs/vessomir/benchmark.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace vessomir {
namespace {

constexpr int kFirstCapacity = 5;
constexpr int kGrowth = 6;

// The lines of the table, each ending in its line end.
std::vector<std::string> TableLines(const Benchmark::Event* events, int count) {
  std::vector<std::string> lines;
  if (count == 0) return lines;
  lines.push_back("     EVENT                      TIME            DELTA\n\n");
  char line[80];
  for (int i = 0; i < count; ++i) {
    // The difference goes on its own row before the later event, so it stands between the two it
    // compares.
    if (i > 0) {
      std::snprintf(line, sizeof line, "%-22s                          %5.2lf", "", events[i].time - events[i - 1].time);
      lines.push_back(std::string(line) + "\n");
    }
    std::snprintf(line, sizeof line, "%-22s          %5.2lf", events[i].name, events[i].time);
    // The line end is added after formatting, so a row cut to the buffer still ends properly.
    lines.push_back(std::string(line) + "\n");
  }
  return lines;
}

}  // namespace

Benchmark::Benchmark(char active) : active_(active), capacity_(kFirstCapacity) {
  events_ = static_cast<Event*>(std::calloc(kFirstCapacity, sizeof(Event)));
}

Benchmark::~Benchmark() { reset(); }

// Each object owns its own array: a shared one would be freed twice.
Benchmark::Benchmark(const Benchmark& other) : active_(other.active_) { copyFrom(other); }

Benchmark& Benchmark::operator=(const Benchmark& other) {
  // Without this test, reset would free the events about to be copied.
  if (this != &other) {
    reset();
    active_ = other.active_;
    copyFrom(other);
  }
  return *this;
}

void Benchmark::copyFrom(const Benchmark& other) {
  start_ = other.start_;
  count_ = other.count_;
  capacity_ = other.capacity_;
  events_ = nullptr;
  if (other.events_ && capacity_ > 0) {
    events_ = static_cast<Event*>(std::calloc(static_cast<std::size_t>(capacity_), sizeof(Event)));
    if (events_) std::memcpy(events_, other.events_, static_cast<std::size_t>(count_) * sizeof(Event));
  }
  // Without an array both numbers drop to 0, so the next mark allocates one instead of writing
  // through null.
  if (!events_) count_ = capacity_ = 0;
}

// Leaves the active flag alone; with capacity 0 the next mark gets a new array, since realloc on
// null allocates.
void Benchmark::reset() {
  std::free(events_);
  events_ = nullptr;
  start_ = 0;
  count_ = 0;
  capacity_ = 0;
}

void Benchmark::set(const char* name) {
  if (!active_) return;
  const long now = static_cast<long>(std::clock());
  if (count_ + 1 > capacity_) {
    // A full array of 5 grows to 11, then 17.
    const int capacity = count_ + kGrowth;
    auto* grown = static_cast<Event*>(std::realloc(events_, static_cast<std::size_t>(capacity) * sizeof(Event)));
    // A failed realloc leaves the old array intact, so earlier marks survive and only this one is
    // dropped.
    if (!grown) {
      std::perror("out of memory for event array");
      return;
    }
    std::memset(grown + count_, 0, static_cast<std::size_t>(capacity - count_) * sizeof(Event));
    events_ = grown;
    capacity_ = capacity;
  }
  Event& event = events_[count_];
  // Longer names are cut to the field and a null name is stored as empty.
  std::snprintf(event.name, sizeof event.name, "%s", name ? name : "");
  // The first mark is therefore at 0, and one made 2.9 processor seconds later is stored as 2.
  if (count_ == 0) start_ = now;
  // Whole seconds, in integer division.
  event.time = static_cast<double>((now - start_) / static_cast<long>(CLOCKS_PER_SEC));
  ++count_;
}

void Benchmark::print(std::FILE* file) const {
  for (const std::string& line : TableLines(events_, count_)) std::fputs(line.c_str(), file);
}

void Benchmark::print(std::ostream& stream) const {
  for (const std::string& line : TableLines(events_, count_)) stream << line;
}

}  // namespace vessomir
