// Usage: harness_probe (copy IN OUT | print TEXT | eprint TEXT | sleep MS | exit N | crash)...
// Steps run in order; used to test the program runner.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <thread>

// Under AddressSanitizer the "crash" step must still end the probe by its
// signal, as the runner tests expect, not by the sanitizer's report.
extern "C" const char* __asan_default_options() { return "handle_segv=0"; }

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string step = argv[i];
    if (step == "copy" && i + 2 < argc) {
      std::ifstream in(argv[i + 1], std::ios::binary);
      std::ofstream out(argv[i + 2], std::ios::binary);
      out << in.rdbuf();
      i += 2;
    } else if (step == "print" && i + 1 < argc) {
      std::cout << argv[++i] << std::endl;
    } else if (step == "eprint" && i + 1 < argc) {
      std::cerr << argv[++i] << std::endl;
    } else if (step == "sleep" && i + 1 < argc) {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[++i])));
    } else if (step == "exit" && i + 1 < argc) {
      return std::atoi(argv[++i]);
    } else if (step == "crash") {
      std::raise(SIGSEGV);
    } else if (step == "env" && i + 1 < argc) {
      const char* value = std::getenv(argv[++i]);
      std::cout << (value ? value : "(unset)") << std::endl;
    } else {
      std::cerr << "unknown step " << step << std::endl;
      return 99;
    }
  }
  return 0;
}
