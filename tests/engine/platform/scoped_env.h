#pragma once

#include <cstdlib>
#include <string>

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    if (old) old_ = old;
    hadValue_ = old != nullptr;
    Set(value);
  }
  ~ScopedEnv() { hadValue_ ? (void)::setenv(name_, old_.c_str(), 1) : (void)::unsetenv(name_); }
  void Set(const char* value) { value ? (void)::setenv(name_, value, 1) : (void)::unsetenv(name_); }

 private:
  const char* name_;
  std::string old_;
  bool hadValue_;
};
