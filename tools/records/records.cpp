// records: prints the ten saved records of a data folder as XML, each after a comment naming its
// store key, or with --reset deletes everything the store holds and writes the default records.
//
//   records --data-dir DIR [--reset]
//
// Printing only reads: the store is opened for reading and left byte for byte as it was. A record
// whose stored value does not read is reported on stderr and printed as the game would load it
// (readable fields kept, the others at their defaults).

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "core/Progress.hpp"
#include "engine/Engine.hpp"
#include "engine/platform/Prefs.hpp"

namespace {

constexpr const char* kUsage = "usage: records --data-dir DIR [--reset]";

struct Args {
    std::filesystem::path dataDir;
    bool reset = false;
};

bool ParseArgs(int argc, char** argv, Args& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--data-dir" && i + 1 < argc) {
            args.dataDir = argv[++i];
        } else if (a == "--reset") {
            args.reset = true;
        } else {
            return false;
        }
    }
    return !args.dataDir.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!ParseArgs(argc, argv, args)) {
        std::fprintf(stderr, "%s\n", kUsage);
        return 2;
    }
    std::error_code ec;
    if (!args.reset && !std::filesystem::exists(args.dataDir / "prefs.sqlite", ec)) {
        std::fprintf(stderr, "records: no saved data in %s (prefs.sqlite is missing)\n",
                     args.dataDir.c_str());
        return 1;
    }

    engine::EngineOptions options;
    options.dataDir = args.dataDir;
    options.clock = std::make_unique<engine::SystemClock>();
    const engine::Engine eng(std::move(options));
    const std::filesystem::path file = args.dataDir / "prefs.sqlite";
    const bool opened =
        args.reset ? engine::PlayerPrefs::Open(file) : engine::PlayerPrefs::OpenReadOnly(file);
    if (!opened) {
        std::fprintf(stderr, "records: cannot open the store in %s\n", args.dataDir.c_str());
        return 1;
    }
    if (args.reset) {
        Progress::Reset();
        Progress::Save();
        engine::PlayerPrefs::Save();
    }
    for (const auto& [key, text] : Progress::RecordTexts())
        std::printf("<!-- %s -->\n%s\n\n", key.c_str(), text.c_str());
    engine::PlayerPrefs::Close();
    return 0;
}
