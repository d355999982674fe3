#pragma once
// A headless engine per test, with its own data folder, and a recorder for hook order.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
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

/// Runs `body` in a child process that can read `folder` and its files but write to neither: as
/// root (who writes through any mode) the child runs as the user "nobody"; otherwise the folder
/// and its files are made read-only while it runs. Returns the body's result as the child's exit
/// code, or -1 when the child did not end by itself.
inline int RunWithoutWriteAccess(const std::filesystem::path& folder, const std::function<int()>& body) {
    namespace fs = std::filesystem;
    constexpr uid_t kNobody = 65534;
    const bool root = ::geteuid() == 0;
    std::vector<std::pair<fs::path, fs::perms>> kept;
    const auto setMode = [&kept](const fs::path& p, fs::perms mode) {
        kept.emplace_back(p, fs::status(p).permissions());
        fs::permissions(p, mode);
    };
    const fs::perms readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms enterable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    const fs::perms ownerWrite = root ? fs::perms::owner_write : fs::perms::none;
    for (const auto& entry : fs::directory_iterator(folder)) setMode(entry.path(), readable | ownerWrite);
    setMode(folder, readable | enterable | ownerWrite);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    const bool waited = pid > 0 && ::waitpid(pid, &status, 0) == pid;
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) fs::permissions(it->first, it->second);
    return waited && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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
