#pragma once
// The storage mechanics of the saved records: one persistent holder component whose record fields
// each live in the preferences store as the XML text of one record, loaded on first use and written
// back after every scene load, on app pause and resume, and on quit.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/Xml.hpp"
#include "engine/Component.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/SceneObject.hpp"
#include "engine/SceneSingleton.hpp"
#include "engine/platform/Prefs.hpp"

namespace Varnolt::Progress {

namespace detail {
/// Keeps a stored value that did not read as it was under a backup key of its own ("<key>.broken",
/// then "<key>.broken.1" up to ".broken.9"), so saving over `key` does not lose it. When all ten are
/// taken, the first and the newest backups are kept: the oldest after the first is dropped. Nothing
/// is kept while the store can only be read (nothing is saved over `key` then either).
void KeepUnreadable(const std::string& key, const engine::PlayerPrefs::StoredValue& value);
/// Logs each line under the record's key, as warnings.
void LogNotes(const std::string& key, const std::vector<std::string>& notes);
}  // namespace detail

/// The generic record store. T is the concrete holder: a component with `kTypeName` (the name its
/// record types are nested in), a static `StoredFields(self, v)` that calls `v(name, field)` for
/// each record field in declaration order, and static `Repair(record, notes)` overloads that put a
/// record read from outside in order (widen short arrays, bring values into range), noting each
/// change and returning true when a stored value was replaced. The key of a field is
/// "<kTypeName>+<record type>+<name>".
template <class T>
class ProgressBase : public engine::Component,
                     public engine::SceneSingleton<T, engine::SingletonLife::Persistent> {
public:
    static constexpr const char* kObjectName = "_progress";

    /// The holder (`instance()`): on first use, the persistent object "_progress" with a T on it,
    /// every field loaded from the store. Needs a running engine.
    static T& MakeSingleton() {
        T& holder = engine::SceneSingleton<T, engine::SingletonLife::Persistent>::MakeObject();
        LoadAllFields(holder);
        return holder;
    }
    using engine::SceneSingleton<T, engine::SingletonLife::Persistent>::instance;
    /// The same as instance().
    static T& GetInstance() { return instance(); }

    /// Loads every field: the stored record where there is one, else the record's defaults. A record
    /// is read field by field: an unreadable value gives its field the default, with a log line
    /// naming the key and the field, and every readable field keeps its stored value. A stored value
    /// that is no record document at all gives the record's defaults. Either way the stored value is
    /// kept as it was under a backup key. Nothing is written to the record keys here.
    static void LoadAllFields(T& holder) {
        T::StoredFields(holder, [](const char* name, auto& field) { LoadField(name, field); });
    }

    /// Writes every field, in declaration order, in one store transaction.
    static void Save() {
        T& holder = instance();
        const engine::PlayerPrefs::Batch batch;
        T::StoredFields(holder, [](const char* name, const auto& field) { StoreField(name, field); });
    }

    /// Writes the field of that name at once (a warning when the holder has no such field).
    void SaveField(std::string_view name) {
        bool found = false;
        T::StoredFields(static_cast<T&>(*this), [&](const char* fieldName, const auto& field) {
            if (name != fieldName) return;
            StoreField(fieldName, field);
            found = true;
        });
        if (!found) engine::Debug::LogWarning("No saved record field " + std::string(name));
    }

    /// Puts a fresh default record in every field (the store is not touched).
    void ClearAllFields() {
        T::StoredFields(static_cast<T&>(*this),
                        [](const char*, auto& field) { field = std::remove_cvref_t<decltype(field)>{}; });
    }

    /// A record as the XML text it is stored as.
    template <xmlClassTemplate::Record R>
    static std::string Serialize(const R& record) {
        return xmlClassTemplate::XML::Serialize(record);
    }
    /// The record an XML text holds, or nothing (logged).
    template <xmlClassTemplate::Record R>
    static std::optional<R> Deserialize(std::string_view text) {
        return xmlClassTemplate::XML::Deserialize<R>(text);
    }

    /// The store key of the field `name` holding a record of type R.
    template <xmlClassTemplate::Record R>
    static std::string Key(std::string_view name) {
        return std::string(T::kTypeName) + "+" + R::kXmlName + "+" + std::string(name);
    }

    void OnSceneLoaded(const std::string& /*scene*/) override { Save(); }
    void OnApplicationPause(bool /*paused*/) override { Save(); }
    void OnApplicationQuit() override {
        Save();
        engine::PlayerPrefs::Save();
    }

private:
    template <class R>
    static void LoadField(const char* name, R& field) {
        const std::string key = Key<R>(name);
        const std::optional<engine::PlayerPrefs::StoredValue> stored = engine::PlayerPrefs::GetStored(key);
        if (!stored) {
            field = R{};
            return;
        }
        // A value of another kind (a BLOB, a number) may still hold the record's text: read its bytes.
        const bool otherKind = stored->kind != engine::PlayerPrefs::StoredValue::Kind::Text;
        if (otherKind) {
            engine::Debug::LogWarning(key + " holds " + stored->Describe() +
                                      " where a text belongs; reading its bytes as the record's text");
        }
        std::string why;
        std::vector<std::string> bad;
        std::optional<R> record = xmlClassTemplate::detail::TryDeserializeLenient<R>(stored->bytes, why, bad);
        if (!record) {
            xmlClassTemplate::detail::LogLoadError(key, why);
            detail::KeepUnreadable(key, *stored);
            field = R{};
            return;
        }
        for (const std::string& line : bad) xmlClassTemplate::detail::LogLoadError(key, line);
        std::vector<std::string> notes;
        const bool replaced = T::Repair(*record, notes);
        detail::LogNotes(key, notes);
        if (otherKind || replaced || !bad.empty()) detail::KeepUnreadable(key, *stored);
        field = std::move(*record);
    }

    template <class R>
    static void StoreField(const char* name, const R& field) {
        engine::PlayerPrefs::SetString(Key<R>(name), xmlClassTemplate::XML::Serialize(field));
    }
};

}  // namespace Varnolt::Progress
