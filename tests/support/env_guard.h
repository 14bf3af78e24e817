// Sets an environment variable for the life of a scope and restores the old value afterwards, so a
// test can give SDL a driver that does not exist; and the setting itself, on POSIX and on Windows.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport {

// setenv and unsetenv; Windows' C library has _putenv_s instead, where an empty value removes.
inline void SetEnvironmentValue(const char* name, const char* value) {
#ifdef _WIN32
    _putenv_s(name, value);
#else
    setenv(name, value, 1);
#endif
}

inline void RemoveEnvironmentValue(const char* name) {
#ifdef _WIN32
    _putenv_s(name, "");
#else
    unsetenv(name);
#endif
}

class EnvGuard {
  public:
    EnvGuard(std::string name, const std::string& value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str()))
            old_ = old;
        SetEnvironmentValue(name_.c_str(), value.c_str());
    }
    ~EnvGuard() {
        if (old_) {
            SetEnvironmentValue(name_.c_str(), old_->c_str());
        } else {
            RemoveEnvironmentValue(name_.c_str());
        }
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace testsupport
