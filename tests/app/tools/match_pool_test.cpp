#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/tools/match_pool.hpp"

namespace hoopduel::app {
namespace {

// A "match" whose text says which it was and whose length varies, so workers finish out of order.
std::string Echo(int index) {
  ::usleep(static_cast<useconds_t>((7 - index % 7) * 300));
  // Index 0 gives just "0", index 19 gives 95002 characters.
  return std::to_string(index) + std::string(static_cast<std::size_t>(index * 5000), 'x');
}

TEST(MatchPool, DeliversEveryTextInMatchOrderWhateverTheWorkers) {
  for (int jobs : {1, 3, 8}) {
    std::vector<int> order;
    const std::string fault = MatchPool(jobs).Run(20, Echo, [&](int k, const std::string& text) {
      EXPECT_EQ(text, Echo(k)) << jobs;
      order.push_back(k);
      return true;
    });
    EXPECT_EQ(fault, "") << jobs;
    std::vector<int> expected(20);
    for (int k = 0; k < 20; ++k) expected[static_cast<std::size_t>(k)] = k;
    EXPECT_EQ(order, expected) << jobs;
  }
}

TEST(MatchPool, AFailingOrDyingMatchIsReportedAndAStopIsObeyed) {
  const auto throws = [](int k) -> std::string {
    if (k == 4) throw std::runtime_error("match 4 broke");
    return Echo(k);
  };
  const auto dies = [](int k) -> std::string {
    if (k == 4) std::abort();
    return Echo(k);
  };
  for (int jobs : {1, 3}) {
    int delivered = 0;
    const auto count = [&](int, const std::string&) { return ++delivered, true; };
    EXPECT_EQ(MatchPool(jobs).Run(10, throws, count), "match 4 broke") << jobs;
    // Delivery is in order, so at most matches 0 to 3 can arrive before the fault.
    EXPECT_LE(delivered, 4) << jobs;
    delivered = 0;
    // The third delivery answers false, so the count stops at exactly 3.
    EXPECT_EQ(MatchPool(jobs).Run(10, Echo, [&](int, const std::string&) { return ++delivered < 3; }), "") << jobs;
    EXPECT_EQ(delivered, 3) << jobs;
  }
  // Run with three workers only, as the abort has to end a worker and not the test program.
  EXPECT_EQ(MatchPool(3).Run(10, dies, [](int, const std::string&) { return true; }),
            "a worker process was killed by signal " + std::to_string(SIGABRT));
}

}  // namespace
}  // namespace hoopduel::app
