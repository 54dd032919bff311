// A private X server for window tests when the machine has no display: started on a display
// number of its own (from this process's id, skipping taken ones), stopped when the guard
// goes (this process's own child, by its id).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace fixture {

class XServer {
 public:
  XServer() {
    if (const char* d = std::getenv("DISPLAY"); d && *d) {
      ok_ = true;
      return;
    }
    int first = 200 + static_cast<int>(getpid() % 500);
    for (int n = first; n < first + 20 && !ok_; ++n) {
      std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
      std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      if (access(lock.c_str(), F_OK) == 0 || access(socket.c_str(), F_OK) == 0) continue;
      std::string display = ":";
      display += std::to_string(n);
      pid_ = fork();
      if (pid_ == 0) {
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
      }
      if (pid_ < 0) return;
      // Up within a few seconds, or gone (the number was taken after all): try the next.
      for (int i = 0; i < 100; ++i) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
          pid_ = -1;
          break;
        }
        if (access(socket.c_str(), F_OK) == 0) {
          setenv("DISPLAY", display.c_str(), 1);
          ok_ = true;
          break;
        }
        usleep(50000);
      }
      if (!ok_ && pid_ > 0) Stop();
    }
  }
  ~XServer() {
    if (pid_ > 0) {
      Stop();
      unsetenv("DISPLAY");
    }
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  bool ok() const { return ok_; }

 private:
  void Stop() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  pid_t pid_ = -1;
  bool ok_ = false;
};

}  // namespace fixture
