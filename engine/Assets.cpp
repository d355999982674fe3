/*
 * Finds files under a root folder and reads them whole: at once, on a later frame, or as parsed
 * XML. Reads by name are resolved through Locate. LoadTextAsync only queues a request; the reading
 * happens inside Poll, on the thread that calls it.
 */
#include "engine/Assets.hpp"

#include <fstream>
#include <sstream>

#include "engine/Log.hpp"

namespace engine {

Assets::Assets(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::filesystem::path> Assets::Locate(std::string_view path) const {
    // Paths come from game data: never let one climb out of the asset folder.
    const std::filesystem::path rel(path);
    if (rel.is_absolute()) return std::nullopt;
    for (const auto& part : rel) {
        if (part == "..") return std::nullopt;
    }
    // The order decides between files of one name: "a" gives a.xml even when a.txt exists. The
    // empty last entry lets a path that carries its own extension match.
    static constexpr const char* kExtensions[] = {".xml", ".txt", ".json", ".bytes", ""};
    for (const char* ext : kExtensions) {
        std::filesystem::path p = root_ / rel;
        p += ext;
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

bool Assets::Exists(std::string_view path) const {
    return Locate(path).has_value();
}

std::optional<std::string> Assets::LoadText(std::string_view path) const {
    const auto file = Locate(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::shared_ptr<TextLoad> Assets::LoadTextAsync(std::string_view path) {
    auto load = std::make_shared<TextLoad>();
    load->path = std::string(path);
    pending_.push_back({load, frame_});
    return load;
}

void Assets::Poll(std::int64_t frame) {
    frame_ = frame;
    std::erase_if(pending_, [&](PendingLoad& p) {
        // A request made after Poll(5) carries frame 5, stays through another Poll(5) and
        // completes in Poll(6), its text unset if the file can't be read.
        if (p.frame >= frame) return false;
        p.load->text = LoadText(p.load->path);
        p.load->Finish();
        return true;
    });
}

const pugi::xml_document& Assets::Settings(std::string_view name) {
    if (auto it = settings_.find(name); it != settings_.end()) return *it->second;
    auto doc = std::make_unique<pugi::xml_document>();
    const std::string path = "settings/" + std::string(name);
    if (const auto text = LoadText(path)) {
        const pugi::xml_parse_result r = doc->load_string(text->c_str());
        if (!r) {
            Debug::LogError("Error loading " + std::string(name) + ": " + r.description());
            // A failed parse can leave part of a tree behind.
            doc->reset();
        }
    } else {
        Debug::LogWarning("Settings asset '" + std::string(name) + "' is missing; using defaults");
    }
    auto& ref = *doc;
    // Empty documents are kept too, so a failing asset is tried and logged once.
    settings_.emplace(std::string(name), std::move(doc));
    return ref;
}

}  // namespace engine
