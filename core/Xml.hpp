#pragma once
// Records to XML text and back, in the form of a standard XML object serializer: a root element named
// after the record type, one child element per field in declaration order, arrays as one item element
// per entry named after the item type, missing elements keeping the constructor's values.
//
// A record type names itself and lists its fields once; the same list serves writing and reading:
//
//     struct CarInfo {
//         static constexpr const char* kXmlName = "CarInfo";
//         int id = 0;
//         std::vector<bool> boughtGadgets = std::vector<bool>(5);
//         static void Fields(auto& r, auto& v) {
//             v("id", r.id);
//             v("boughtGadgets", r.boughtGadgets);
//         }
//     };
//
// Field types: bool, int, std::uint8_t (a byte), float, double, enumerations with an
// XmlEnumMembers(E) function found by argument lookup, DateTime, std::string, Text (a text that can
// be null), records, std::optional of a record (null: no element) and std::vector of any of these
// (std::optional items may be null: an empty item element with xsi:nil="true").

#include <pugixml.hpp>

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/DateTime.hpp"

namespace xmlClassTemplate {

/// A text field that can be null (no element) as well as empty (an empty element).
using Text = std::optional<std::string>;

/// One member of an enumeration and the name it is saved under.
template <class E>
struct EnumMember {
    E value;
    const char* name;
};

/// A record type: names its root or item element (and lists its fields in a static Fields).
template <class T>
concept Record = requires {
    { T::kXmlName } -> std::convertible_to<const char*>;
};

/// An enumeration saved by member name.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    XmlEnumMembers(e);
};

namespace detail {

inline constexpr const char* kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char* kXsdNamespace = "http://www.w3.org/2001/XMLSchema";

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Text forms of plain values (Xml.cpp). Readers ignore blanks around a value, as XML allows.
std::string_view TrimBlanks(std::string_view text);
std::string FormatFloat(float v);
std::string FormatDouble(double v);
std::optional<bool> ParseBool(std::string_view text);
std::optional<long long> ParseInteger(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// True when the element carries xsi:nil="true" (under any prefix).
bool IsNil(pugi::xml_node el);
/// Marks an item element as a null item.
void SetNil(pugi::xml_node el);
/// A new document with the declaration and a root element carrying the two schema namespaces.
pugi::xml_node StartDocument(pugi::xml_document& doc, const char* rootName);
/// The document as indented text, without a trailing line end.
std::string DocumentText(const pugi::xml_document& doc);
/// Parses `text` and returns its root element when it is named `rootName`; `why` says what failed.
pugi::xml_node OpenDocument(pugi::xml_document& doc, std::string_view text, const char* rootName,
                            std::string& why);

/// The element name of an array item of type T.
template <class T>
constexpr const char* ItemName() {
    if constexpr (IsOptional<T>::value) {
        return ItemName<typename T::value_type>();
    } else if constexpr (std::is_same_v<T, bool>) {
        return "boolean";
    } else if constexpr (std::is_same_v<T, int>) {
        return "int";
    } else if constexpr (std::is_same_v<T, std::uint8_t>) {
        return "unsignedByte";
    } else if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else if constexpr (std::is_same_v<T, double>) {
        return "double";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "string";
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return "dateTime";
    } else {
        static_assert(Record<T>, "array items must be plain values, texts or records");
        return T::kXmlName;
    }
}

template <class T>
void WriteValue(pugi::xml_node el, const T& v);

/// Writes each listed field as a child element of its record's element.
class Writer {
public:
    explicit Writer(pugi::xml_node el) : el_(el) {}
    template <class F>
    void operator()(const char* name, const F& value) {
        if constexpr (IsOptional<F>::value) {
            if (value) WriteValue(el_.append_child(name), *value);
        } else {
            WriteValue(el_.append_child(name), value);
        }
    }

private:
    pugi::xml_node el_;
};

template <class T>
void WriteValue(pugi::xml_node el, const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        el.text().set(v ? "true" : "false");
    } else if constexpr (std::is_same_v<T, float>) {
        el.text().set(FormatFloat(v).c_str());
    } else if constexpr (std::is_same_v<T, double>) {
        el.text().set(FormatDouble(v).c_str());
    } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::uint8_t>) {
        el.text().set(std::to_string(v).c_str());
    } else if constexpr (NamedEnum<T>) {
        for (const auto& m : XmlEnumMembers(v)) {
            if (m.value == v) {
                el.text().set(m.name);
                return;
            }
        }
        el.text().set(std::to_string(static_cast<long long>(v)).c_str());
    } else if constexpr (std::is_same_v<T, DateTime>) {
        el.text().set(v.ToXml().c_str());
    } else if constexpr (std::is_same_v<T, std::string>) {
        // An empty text is an empty element, not an element holding an empty text node.
        if (!v.empty()) el.text().set(v.c_str());
    } else if constexpr (IsVector<T>::value) {
        using Item = typename T::value_type;
        for (const auto& item : v) {
            pugi::xml_node child = el.append_child(ItemName<Item>());
            if constexpr (IsOptional<Item>::value) {
                if (item) {
                    WriteValue(child, *item);
                } else {
                    SetNil(child);
                }
            } else {
                WriteValue(child, static_cast<const Item&>(item));
            }
        }
    } else {
        static_assert(Record<T>, "unsupported field type");
        Writer w(el);
        T::Fields(v, w);
    }
}

template <class T>
bool ReadValue(pugi::xml_node el, T& out, std::string& why);

/// Reads each listed field from the child element of its name; absent fields keep their value.
class Reader {
public:
    Reader(pugi::xml_node el, std::string& why) : el_(el), why_(why) {}
    template <class F>
    void operator()(const char* name, F& field) {
        if (!ok_) return;
        const pugi::xml_node child = el_.child(name);
        if (!child) return;
        if constexpr (IsOptional<F>::value) {
            if (IsNil(child)) {
                field.reset();
                return;
            }
            field.emplace();
            ok_ = ReadValue(child, *field, why_);
        } else {
            ok_ = ReadValue(child, field, why_);
        }
    }
    bool Ok() const { return ok_; }

private:
    pugi::xml_node el_;
    std::string& why_;
    bool ok_ = true;
};

/// Records why a value did not read and returns false.
bool BadValue(pugi::xml_node el, std::string& why);

template <class T>
bool ReadValue(pugi::xml_node el, T& out, std::string& why) {
    if constexpr (std::is_same_v<T, bool>) {
        const auto v = ParseBool(el.text().get());
        if (!v) return BadValue(el, why);
        out = *v;
    } else if constexpr (std::is_same_v<T, float>) {
        const auto v = ParseFloat(el.text().get());
        if (!v) return BadValue(el, why);
        out = *v;
    } else if constexpr (std::is_same_v<T, double>) {
        const auto v = ParseDouble(el.text().get());
        if (!v) return BadValue(el, why);
        out = *v;
    } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::uint8_t>) {
        const auto v = ParseInteger(el.text().get());
        if (!v || !std::in_range<T>(*v)) return BadValue(el, why);
        out = static_cast<T>(*v);
    } else if constexpr (NamedEnum<T>) {
        const std::string_view text = el.text().get();
        for (const auto& m : XmlEnumMembers(out)) {
            if (text == m.name) {
                out = m.value;
                return true;
            }
        }
        const auto v = ParseInteger(text);
        if (!v) return BadValue(el, why);
        out = static_cast<T>(*v);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        const auto v = DateTime::FromXml(TrimBlanks(el.text().get()));
        if (!v) return BadValue(el, why);
        out = *v;
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = el.text().get();
    } else if constexpr (IsVector<T>::value) {
        using Item = typename T::value_type;
        out.clear();
        const char* itemName = ItemName<Item>();
        for (pugi::xml_node child = el.child(itemName); child; child = child.next_sibling(itemName)) {
            Item item{};
            if constexpr (IsOptional<Item>::value) {
                if (!IsNil(child)) {
                    item.emplace();
                    if (!ReadValue(child, *item, why)) return false;
                }
            } else {
                if (!IsNil(child) && !ReadValue(child, item, why)) return false;
            }
            out.push_back(std::move(item));
        }
    } else {
        static_assert(Record<T>, "unsupported field type");
        out = T{};
        Reader r(el, why);
        T::Fields(out, r);
        return r.Ok();
    }
    return true;
}

/// Reads a whole document into a T; nothing (with `why` set) when it is not a T's document.
template <Record T>
std::optional<T> TryDeserialize(std::string_view text, std::string& why) {
    pugi::xml_document doc;
    const pugi::xml_node root = OpenDocument(doc, text, T::kXmlName, why);
    if (!root) return std::nullopt;
    T record{};
    if (!ReadValue(root, record, why)) return std::nullopt;
    return record;
}

/// Logs "Error loading <name>: <why>".
void LogLoadError(std::string_view name, std::string_view why);

}  // namespace detail

/// The record-to-text pair every caller of the game uses.
class XML {
public:
    /// The record as an XML document text.
    template <Record T>
    static std::string Serialize(const T& record) {
        pugi::xml_document doc;
        detail::WriteValue(detail::StartDocument(doc, T::kXmlName), record);
        return detail::DocumentText(doc);
    }

    /// The record a text holds; nothing, and the line "Error loading <type>: <why>", when the text
    /// is not a well-formed document of a T.
    template <Record T>
    static std::optional<T> Deserialize(std::string_view text) {
        std::string why;
        auto record = detail::TryDeserialize<T>(text, why);
        if (!record) detail::LogLoadError(T::kXmlName, why);
        return record;
    }
};

}  // namespace xmlClassTemplate
