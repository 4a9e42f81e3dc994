// ScopedVariable: an environment variable changed for the life of the object (unset when the value is null) and
// put back after, for tests that choose SDL's drivers or hide the display.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace hoopduel::testing {

class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* before = std::getenv(name)) kept_ = before;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~ScopedVariable() {
    if (kept_) ::setenv(name_, kept_->c_str(), 1);
    else ::unsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> kept_;
};

}  // namespace hoopduel::testing
