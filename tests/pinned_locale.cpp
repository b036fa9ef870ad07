#include <gtest/gtest.h>

#include <cstdlib>

// No locale of the caller's reaches a test: each runs under C.UTF-8, where a
// terminal would translate and a wrong form of output shows, unless it names
// another with LocaleScope.
namespace {

void set_variable(const char *name, const char *value)
{
#ifdef _WIN32
    _putenv_s(name, value != nullptr ? value : "");
#else
    if (value != nullptr) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
#endif
}

class PinnedLocale : public testing::Environment {
public:
    void SetUp() override
    {
        for (const char *name : {"LC_CTYPE", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
            set_variable(name, nullptr);
        }
        set_variable("LC_ALL", "C.UTF-8");
    }
};

// GoogleTest owns the environment it is given.
// NOLINTNEXTLINE(cert-err58-cpp,cppcoreguidelines-owning-memory): registered once, before main
const testing::Environment *const PINNED_LOCALE = testing::AddGlobalTestEnvironment(new PinnedLocale);

}  // namespace
