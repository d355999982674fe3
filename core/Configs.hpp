#pragma once
// Read-only configuration: XML text assets of the built-in asset store read into records, and the
// developer cache of downloaded copies in the persistent data folder.

#include <optional>
#include <string>
#include <string_view>

#include "core/Xml.hpp"

class Configs {
public:
    /// The record held by the text asset at `path` (no extension); the load every part of the game
    /// uses. Nothing, and the line "Error loading <path>: ...", when the asset is missing or is not
    /// a document of a T.
    template <xmlClassTemplate::Record T>
    static std::optional<T> Load(std::string_view path) {
        return LoadRelease<T>(path);
    }

    /// The record held by the built-in asset at `path`.
    template <xmlClassTemplate::Record T>
    static std::optional<T> LoadRelease(std::string_view path) {
        return Parse<T>(ReleaseText(path), path);
    }

    /// The record of the cached copy "<data folder>/<last part of path>.xml" when that file exists
    /// (whatever its age or state: a broken copy fails), else that of the built-in asset.
    template <xmlClassTemplate::Record T>
    static std::optional<T> LoadCached(std::string_view path) {
        if (auto cached = CachedText(path)) return Parse<T>(std::move(cached), path);
        return LoadRelease<T>(path);
    }

    /// The part of `path` after its last "/" (all of it when there is none).
    static std::string removeFolderNames(std::string_view path);

private:
    /// The asset's text; nothing (logged) when there is no such text asset.
    static std::optional<std::string> ReleaseText(std::string_view path);
    /// The cache file's text, a leading byte-order mark dropped; nothing when there is no cache file
    /// (one that cannot be read gives an empty text).
    static std::optional<std::string> CachedText(std::string_view path);

    template <xmlClassTemplate::Record T>
    static std::optional<T> Parse(const std::optional<std::string>& text, std::string_view path) {
        if (!text) return std::nullopt;
        std::string why;
        auto record = xmlClassTemplate::detail::TryDeserialize<T>(*text, why);
        if (!record) xmlClassTemplate::detail::LogLoadError(path, why);
        return record;
    }
};
