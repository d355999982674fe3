#pragma once
// The built-in asset store: read-only files under data/, found by path without extension.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "engine/Routine.hpp"

namespace engine {

/// A text asset loading in the background; its text is there once IsDone().
class TextLoad : public AsyncOperation {
public:
    std::string path;
    std::optional<std::string> text;
};

class Assets {
public:
    explicit Assets(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }
    /// The text of "path" plus the first extension that exists (.xml, .txt, .json, .bytes, none).
    std::optional<std::string> LoadText(std::string_view path) const;
    bool Exists(std::string_view path) const;
    /// Starts a background load; it completes on a later frame.
    std::shared_ptr<TextLoad> LoadTextAsync(std::string_view path);
    /// A settings asset, data/settings/<name>.xml, parsed once and kept. A missing or broken one is
    /// logged and reads as an empty document, so every value takes its default.
    const pugi::xml_document& Settings(std::string_view name);
    /// The file behind a path with an explicit extension, for loaders that read files themselves.
    std::filesystem::path PathOf(std::string_view relative) const { return root_ / relative; }

    /// Completes the background loads started before this frame (the frame loop calls it).
    void Poll(std::int64_t frame);

private:
    std::optional<std::filesystem::path> Locate(std::string_view path) const;

    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<pugi::xml_document>, std::less<>> settings_;
    struct PendingLoad {
        std::shared_ptr<TextLoad> load;
        std::int64_t frame;
    };
    std::vector<PendingLoad> pending_;
    std::int64_t frame_ = 0;
};

}  // namespace engine
