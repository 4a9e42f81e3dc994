#include "app/tools/match_pool.hpp"

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <map>
#include <optional>
#include <vector>

namespace hoopduel::app {
namespace {

// What a worker sends for each match: its index, the length of its text, the text. An index of −1 carries
// the error that stopped the worker instead.
struct FrameHead {
  std::int64_t index;
  std::uint64_t length;
};

bool WriteAll(int fd, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool SendFrame(int fd, std::int64_t index, const std::string& text) {
  const FrameHead head{index, text.size()};
  return WriteAll(fd, &head, sizeof head) && WriteAll(fd, text.data(), text.size());
}

// Worker `first` plays matches first, first + stride, …; it never returns.
[[noreturn]] void WorkerMain(int fd, int first, int stride, int count, const MatchPool::Play& play) {
  int status = 0;
  try {
    for (int k = first; k < count; k += stride)
      if (!SendFrame(fd, k, play(k))) break;
  } catch (const std::exception& e) {
    SendFrame(fd, -1, e.what());
    status = 1;
  }
  close(fd);
  // No exit handlers, no flushing of the parent's buffers: they belong to the parent.
  _exit(status);
}

struct Worker {
  pid_t pid = -1;
  int fd = -1;  // read end of its pipe; −1 once it has closed
  std::string inbox;
};

// The running workers of one run and the texts they have sent that are not yet due.
class WorkerGroup {
 public:
  // Starts `workers` processes; "" on success, else why not.
  std::string Start(int workers, int count, const MatchPool::Play& play) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    for (int w = 0; w < workers; ++w) {
      int ends[2];
      if (pipe(ends) != 0) return std::string("cannot open a pipe to a worker: ") + std::strerror(errno);
      const pid_t pid = fork();
      if (pid == 0) {
        close(ends[0]);
        for (const Worker& other : pool_) close(other.fd);
        WorkerMain(ends[1], w, workers, count, play);
      }
      close(ends[1]);
      if (pid < 0) {
        close(ends[0]);
        return std::string("cannot start a worker process: ") + std::strerror(errno);
      }
      pool_.push_back({pid, ends[0], {}});
    }
    return "";
  }

  // Waits until some worker has sent more; false once every worker has closed its pipe.
  bool Receive(std::string* fault) {
    std::vector<pollfd> watch;
    for (const Worker& w : pool_)
      if (w.fd >= 0) watch.push_back({w.fd, POLLIN, 0});
    if (watch.empty()) return false;
    if (poll(watch.data(), watch.size(), -1) < 0) {
      if (errno != EINTR) *fault = std::string("cannot wait for the workers: ") + std::strerror(errno);
      return fault->empty();
    }
    for (const pollfd& ready : watch)
      if (ready.revents != 0) ReadFrom(*std::find_if(pool_.begin(), pool_.end(), [&](const Worker& w) {
        return w.fd == ready.fd;
      }), fault);
    return true;
  }

  // The text of match `index` when it has come, taken out of the group.
  std::optional<std::string> Take(int index) {
    auto it = early_.find(index);
    if (it == early_.end()) return std::nullopt;
    std::string text = std::move(it->second);
    early_.erase(it);
    return text;
  }

  // Waits for every worker, killing them first when the run is abandoned; "" or how a worker died.
  std::string End(bool kill) {
    std::string death;
    for (Worker& w : pool_) {
      if (w.fd >= 0) close(w.fd);
      if (kill) ::kill(w.pid, SIGKILL);
      int status = 0;
      waitpid(w.pid, &status, 0);
      if (!kill && death.empty() && WIFSIGNALED(status))
        death = "a worker process was killed by signal " + std::to_string(WTERMSIG(status));
    }
    pool_.clear();
    return death;
  }

  ~WorkerGroup() { End(true); }

 private:
  void ReadFrom(Worker& w, std::string* fault) {
    char chunk[1 << 16];
    const ssize_t n = read(w.fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) return;
    if (n <= 0) {
      close(w.fd);
      w.fd = -1;
      return;
    }
    w.inbox.append(chunk, static_cast<std::size_t>(n));
    FrameHead head;
    while (w.inbox.size() >= sizeof head) {
      std::memcpy(&head, w.inbox.data(), sizeof head);
      if (w.inbox.size() < sizeof head + head.length) break;
      std::string text = w.inbox.substr(sizeof head, head.length);
      w.inbox.erase(0, sizeof head + head.length);
      if (head.index < 0) *fault = std::move(text);
      else early_.emplace(static_cast<int>(head.index), std::move(text));
    }
  }

  std::vector<Worker> pool_;
  std::map<int, std::string> early_;
};

}  // namespace

int MatchPool::AllCores() {
#ifndef __EMSCRIPTEN__  // a browser has no processor sets to ask
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<int>(online) : 1;
}

std::string MatchPool::Run(int count, const Play& play, const Deliver& deliver) const {
  const int workers = std::min(jobs_, count);
  if (workers <= 1) return RunHere(count, play, deliver);
  return RunInWorkers(count, workers, play, deliver);
}

std::string MatchPool::RunHere(int count, const Play& play, const Deliver& deliver) const {
  try {
    for (int k = 0; k < count; ++k)
      if (!deliver(k, play(k))) break;
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// Workers deal the matches out by stride; what arrives before its turn waits in the group.
std::string MatchPool::RunInWorkers(int count, int workers, const Play& play, const Deliver& deliver) const {
  WorkerGroup group;
  std::string fault = group.Start(workers, count, play);
  int next = 0;
  bool stopped = false;
  while (fault.empty() && !stopped && next < count && group.Receive(&fault))
    for (auto text = group.Take(next); text && !stopped; text = group.Take(next)) stopped = !deliver(next++, *text);
  const std::string death = group.End(stopped || !fault.empty());
  if (!fault.empty() || stopped) return fault;
  if (next < count) return death.empty() ? "a worker process stopped before its last match" : death;
  return "";
}

}  // namespace hoopduel::app
