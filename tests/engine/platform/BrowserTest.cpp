// Opening addresses without a window: the run records them for scripts and tests to check.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../TestEngine.hpp"
#include "engine/platform/Browser.hpp"

namespace engine::test {
namespace {

using BrowserTest = EngineTest;

TEST_F(BrowserTest, HeadlessRunAppendsEachAddressToTheRecordFile) {
    platform::SetBrowser(nullptr);
    platform::OpenUrl("https://store.example.invalid/app?id=1");
    platform::OpenUrl("");
    platform::OpenUrl("mailto:team@example.invalid?subject=Hello%20there");

    std::ifstream in(eng_.DataDir() / "opened-urls.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"https://store.example.invalid/app?id=1",
                                               "mailto:team@example.invalid?subject=Hello%20there"}));
}

}  // namespace
}  // namespace engine::test
