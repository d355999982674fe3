#pragma once
// The storage mechanics of the saved records: one persistent holder component whose record fields
// each live in the preferences store as the XML text of one record, loaded on first use and written
// back after every scene load, on app pause and resume, and on quit.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/Xml.hpp"
#include "engine/Component.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Object.hpp"
#include "engine/SceneObject.hpp"
#include "engine/platform/Prefs.hpp"

namespace Varnolt::Progress {

namespace detail {
/// Keeps an unreadable stored text under a backup key of its own ("<key>.broken", then
/// "<key>.broken.1"...), so saving the defaults over `key` does not lose it.
void KeepUnreadable(const std::string& key, const std::string& text);
}  // namespace detail

/// The generic record store. T is the concrete holder: a component with `kTypeName` (the name its
/// record types are nested in) and a static `StoredFields(self, v)` that calls `v(name, field)` for
/// each record field in declaration order. The key of a field is "<kTypeName>+<record type>+<name>".
template <class T>
class ProgressBase : public engine::Component {
public:
    /// The holder: on first use, creates the persistent object "_progress" with a T on it and loads
    /// every field from the store. Needs a running engine.
    static T& instance() {
        if (T* holder = holder_.Get()) return *holder;
        engine::SceneObject& obj = engine::CreateObject(std::string(kObjectName));
        engine::DontDestroyOnLoad(obj);
        T& holder = obj.AddComponent<T>();
        holder_ = engine::Ref<T>(holder);
        LoadAllFields(holder);
        return holder;
    }
    /// The same as instance().
    static T& GetInstance() { return instance(); }

    /// Loads every field: the stored record where there is one, else the record's defaults. A stored
    /// text that is not a record of its type is logged, kept under a backup key and replaced by the
    /// defaults; the other fields load as usual.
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
    static constexpr std::string_view kObjectName = "_progress";

    template <class R>
    static void LoadField(const char* name, R& field) {
        const std::string key = Key<R>(name);
        if (!engine::PlayerPrefs::HasKey(key)) {
            field = R{};
            return;
        }
        const std::string text = engine::PlayerPrefs::GetString(key);
        std::string why;
        if (auto record = xmlClassTemplate::detail::TryDeserialize<R>(text, why)) {
            field = std::move(*record);
            return;
        }
        xmlClassTemplate::detail::LogLoadError(key, why);
        detail::KeepUnreadable(key, text);
        field = R{};
    }

    template <class R>
    static void StoreField(const char* name, const R& field) {
        engine::PlayerPrefs::SetString(Key<R>(name), xmlClassTemplate::XML::Serialize(field));
    }

    static inline engine::Ref<T> holder_;
};

}  // namespace Varnolt::Progress
