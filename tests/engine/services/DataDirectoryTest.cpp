/*
 * Checks the order in which DataDirectory::Resolve picks its base: the first argument wins over
 * the second, so /x/data with /home/p gives /x/data/drift, and the relative drift-data comes last.
 */
#include "engine/services/DataDirectory.h"

#include <gtest/gtest.h>

namespace {

TEST(DataDirectoryTest, PrefersXdgThenHomeThenWorkingDirectory) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/x/data", "/home/p", "/x/data/drift"},
        {"", "/home/p", "/home/p/.local/share/drift"},
        {"", "", "drift-data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Engine::DataDirectory::Resolve(c.xdgDataHome, c.home), std::filesystem::path(c.expected));
    }
}

}  // namespace
