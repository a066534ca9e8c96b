#pragma once
// A second running program for the multi-user tests: a forked copy of the
// test that does its work, reports one answer line and then stays alive,
// keeping what it holds, until it is killed.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace velcor::core::testing {

class ForkedProcess {
 public:
  explicit ForkedProcess(const std::function<std::string()>& work) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      ::close(pipeEnds[0]);
      std::string answer;
      try {
        answer = work();
      } catch (const std::exception& failure) {
        answer = std::string("exception: ") + failure.what();
      }
      answer += '\n';
      if (::write(pipeEnds[1], answer.data(), answer.size()) != static_cast<ssize_t>(answer.size())) ::_exit(2);
      for (;;) ::pause();
    }
    ::close(pipeEnds[1]);
    answerPipe_ = pipeEnds[0];
  }
  ~ForkedProcess() { Kill(); }
  ForkedProcess(const ForkedProcess&) = delete;
  ForkedProcess& operator=(const ForkedProcess&) = delete;

  // Waits for the answer line (several children started first work side by side).
  const std::string& Answer() {
    if (answerPipe_ >= 0) {
      char c;
      while (::read(answerPipe_, &c, 1) == 1 && c != '\n') answer_ += c;
      ::close(answerPipe_);
      answerPipe_ = -1;
    }
    return answer_;
  }
  void Kill() {
    if (answerPipe_ >= 0) ::close(answerPipe_);
    answerPipe_ = -1;
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int answerPipe_ = -1;
  std::string answer_;
};

}  // namespace velcor::core::testing
