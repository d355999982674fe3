/*
 * Supplies the XML text behind the header's load templates, from the running engine's asset store
 * or from a downloaded copy in its data folder. An empty optional means there was no text; Parse
 * passes that on without a log line, so ReleaseText logs its own misses.
 */
#include "core/Configs.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string Configs::removeFolderNames(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::optional<std::string> Configs::ReleaseText(std::string_view path) {
    if (!engine::Engine::Exists()) {
        xmlClassTemplate::detail::LogLoadError(path, "no engine runs, so there is no asset store");
        return std::nullopt;
    }
    auto text = engine::Engine::Get().GetAssets().LoadText(path);
    if (!text) xmlClassTemplate::detail::LogLoadError(path, "no such text asset");
    return text;
}

// Logs nothing on a miss, because LoadCached then turns to the built-in asset.
std::optional<std::string> Configs::CachedText(std::string_view path) {
    if (!engine::Engine::Exists()) return std::nullopt;
    // Paths that differ only in their folders share one cache file.
    const std::filesystem::path file = engine::Engine::Get().DataDir() / (removeFolderNames(path) + ".xml");
    std::error_code ec;
    // With the error code, a failed query counts as no file instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A copy that cannot be read counts as an empty text, which fails to load like a broken one.
    if (std::string_view(text).starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
    return text;
}
