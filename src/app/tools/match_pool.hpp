// Plays many independent simulated matches, in this process one after another or spread over worker processes,
// and hands back each match's text in match order, so a run reads the same whatever the number of workers.
#pragma once

#include <functional>
#include <string>

namespace hoopduel::app {

class MatchPool {
 public:
  // Plays match `index` and returns what it has to tell (any text).
  using Play = std::function<std::string(int index)>;
  // Receives match `index`'s text, in order 0, 1, 2, …; false stops the run.
  using Deliver = std::function<bool(int index, std::string text)>;

  // `jobs` worker processes; 1 plays every match here, one after another.
  explicit MatchPool(int jobs) : jobs_(jobs < 1 ? 1 : jobs) {}

  // The processors this process may run on.
  static int AllCores();

  // Plays matches 0 … count−1. Returns "" when every match was delivered (or `deliver` stopped the run), else
  // what went wrong (a worker that died, an error a match threw).
  std::string Run(int count, const Play& play, const Deliver& deliver) const;

 private:
  std::string RunHere(int count, const Play& play, const Deliver& deliver) const;
  std::string RunInWorkers(int count, int workers, const Play& play, const Deliver& deliver) const;

  int jobs_;
};

}  // namespace hoopduel::app
