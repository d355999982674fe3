// debugversions: writes the built-in list of configuration files (every "*.xml" under an asset
// folder, with its last write time in UTC) that the developer configuration download compares
// with the server's list. The build runs it on data/.
//
//     debugversions <asset folder> <output file>

#include <cstdio>

#include "core/devconfig/DebugConfig.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: debugversions <asset folder> <output file>\n");
        return 2;
    }
    if (!DebugConfig::CreateDebugVersions(argv[1], argv[2])) {
        std::fprintf(stderr, "debugversions: could not write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
