#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Sets LC_ALL for the life of a test and puts back what was there, so that
// a test means the locale it names, not the caller's. Windows takes no
// encoding from the locale variables; there it changes nothing but them.
class LocaleScope {
public:
    explicit LocaleScope(const char *locale)
    {
        if (const char *value = std::getenv("LC_ALL")) {
            saved_ = value;
        }
        set(locale);
    }
    LocaleScope(const LocaleScope &) = delete;
    LocaleScope &operator=(const LocaleScope &) = delete;
    LocaleScope(LocaleScope &&) = delete;
    LocaleScope &operator=(LocaleScope &&) = delete;
    ~LocaleScope()
    {
        set(saved_ ? saved_->c_str() : nullptr);
    }

private:
    static void set(const char *value)
    {
#ifdef _WIN32
        _putenv_s("LC_ALL", value != nullptr ? value : "");
#else
        if (value != nullptr) {
            setenv("LC_ALL", value, 1);
        } else {
            unsetenv("LC_ALL");
        }
#endif
    }

    std::optional<std::string> saved_;
};
