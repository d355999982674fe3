#pragma once
// A headless engine per test, with its own data folder, and a recorder for hook order.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.hpp"

namespace engine::test {

/// A fresh temporary folder, removed when the test ends.
class TempDir {
public:
    TempDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("bm-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

inline EngineOptions TestOptions(const TempDir& dir) {
    EngineOptions o;
    o.dataDir = dir.Path();
    return o;
}

/// Fixture: an engine driven at 60 frames per second.
class EngineTest : public ::testing::Test {
protected:
    TempDir dir_;
    Engine eng_{TestOptions(dir_)};

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) eng_.Frame(1.0 / 60.0);
    }
};

}  // namespace engine::test
