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
/// What stands in for each NUL byte of a damaged text (U+FFFD, the replacement character).
inline constexpr std::string_view kNulMark = "\xEF\xBF\xBD";
/// Copies `text` into `out` with every NUL byte replaced by kNulMark; the number replaced (0: `out`
/// is left empty).
std::size_t MarkNulBytes(std::string_view text, std::string& out);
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

/// For each field of T in declaration order: true when its default is a value that can be null
/// but is not. Such a field holding null is written as a nil element, since no element would read
/// back as the default.
template <Record T>
const std::vector<bool>& NilWhenNull() {
    static const std::vector<bool> table = [] {
        std::vector<bool> out;
        const T defaults{};
        const auto collect = [&out](const char*, const auto& value) {
            if constexpr (IsOptional<std::remove_cvref_t<decltype(value)>>::value) {
                out.push_back(value.has_value());
            } else {
                out.push_back(false);
            }
        };
        T::Fields(defaults, collect);
        return out;
    }();
    return table;
}

/// Writes each listed field as a child element of its record's element.
class Writer {
public:
    Writer(pugi::xml_node el, const std::vector<bool>& nilWhenNull) : el_(el), nilWhenNull_(nilWhenNull) {}
    template <class F>
    void operator()(const char* name, const F& value) {
        const std::size_t index = next_++;
        if constexpr (IsOptional<F>::value) {
            if (value) {
                WriteValue(el_.append_child(name), *value);
            } else if (index < nilWhenNull_.size() && nilWhenNull_[index]) {
                SetNil(el_.append_child(name));
            }
        } else {
            WriteValue(el_.append_child(name), value);
        }
    }

private:
    pugi::xml_node el_;
    const std::vector<bool>& nilWhenNull_;
    std::size_t next_ = 0;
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
        Writer w(el, NilWhenNull<T>());
        T::Fields(v, w);
    }
}

/// How a document is read and what did not read. Strict reading stops at the first unreadable
/// value: the record does not read and `why` says where. Lenient reading gives an unreadable value
/// its default, notes it in `bad` with the path of its field, and reads on.
struct ReadContext {
    bool lenient = false;
    std::string why;
    std::vector<std::string> bad;
    /// The field being read, as "Cars[1].healthActLev" (lenient reading only).
    std::string path;
    /// The text held NUL bytes, each replaced by kNulMark so the rest could be parsed: a text value
    /// holding the mark is damaged and does not read.
    bool nulMarked = false;

    /// Adds `part` to the path for as long as the returned guard lives.
    class PathPart {
    public:
        PathPart(ReadContext& ctx, std::string_view part, bool index) : ctx_(ctx), size_(ctx.path.size()) {
            if (!ctx.lenient) return;
            if (index) {
                ctx.path += '[';
                ctx.path += part;
                ctx.path += ']';
            } else {
                if (!ctx.path.empty()) ctx.path += '.';
                ctx.path += part;
            }
        }
        ~PathPart() { ctx_.path.resize(size_); }
        PathPart(const PathPart&) = delete;
        PathPart& operator=(const PathPart&) = delete;

    private:
        ReadContext& ctx_;
        std::size_t size_;
    };

    /// Notes that the value at the current path took its default.
    void TookDefault() { bad.push_back("field " + path + ": " + why + "; it takes its default"); }
};

template <class T>
bool ReadValue(pugi::xml_node el, T& out, ReadContext& ctx);

/// True for field types whose reading can fail even when lenient (plain values, not containers).
template <class F>
constexpr bool CanFail() {
    if constexpr (IsOptional<F>::value) {
        return CanFail<typename F::value_type>();
    } else {
        return !IsVector<F>::value && !Record<F>;
    }
}

/// Reads one field's element (a nil element makes a nullable field null).
template <class F>
bool ReadField(pugi::xml_node child, F& field, ReadContext& ctx) {
    if constexpr (IsOptional<F>::value) {
        if (IsNil(child)) {
            field.reset();
            return true;
        }
        field.emplace();
        return ReadValue(child, *field, ctx);
    } else {
        return ReadValue(child, field, ctx);
    }
}

/// Reads each listed field from the child element of its name; absent fields keep their value.
class Reader {
public:
    Reader(pugi::xml_node el, ReadContext& ctx) : el_(el), ctx_(ctx) {}
    template <class F>
    void operator()(const char* name, F& field) {
        if (!ok_) return;
        const pugi::xml_node child = el_.child(name);
        if (!child) return;
        if (!ctx_.lenient) {
            ok_ = ReadField(child, field, ctx_);
            return;
        }
        const ReadContext::PathPart part(ctx_, name, false);
        if constexpr (CanFail<F>()) {
            F kept = field;
            if (!ReadField(child, field, ctx_)) {
                field = std::move(kept);
                ctx_.TookDefault();
            }
        } else {
            ReadField(child, field, ctx_);
        }
    }
    bool Ok() const { return ok_; }

private:
    pugi::xml_node el_;
    ReadContext& ctx_;
    bool ok_ = true;
};

/// Records why a value did not read and returns false.
bool BadValue(pugi::xml_node el, ReadContext& ctx);
/// Records that a null item stood where the array holds no null items, and returns false.
bool NilItem(pugi::xml_node el, ReadContext& ctx);

/// Reads the items of an array element; a lenient read gives an unreadable item the default item.
template <class Item>
bool ReadItems(pugi::xml_node el, std::vector<Item>& out, ReadContext& ctx) {
    out.clear();
    const char* itemName = ItemName<Item>();
    for (pugi::xml_node child = el.child(itemName); child; child = child.next_sibling(itemName)) {
        Item item{};
        const ReadContext::PathPart part(ctx, std::to_string(out.size()), true);
        bool read = true;
        if constexpr (IsOptional<Item>::value) {
            if (!IsNil(child)) {
                item.emplace();
                read = ReadValue(child, *item, ctx);
            }
        } else {
            // The writer never writes a null item here: one that reads as null was damaged.
            read = IsNil(child) ? NilItem(child, ctx) : ReadValue(child, item, ctx);
        }
        if (!read) {
            if (!ctx.lenient) return false;
            item = Item{};
            ctx.TookDefault();
        }
        out.push_back(std::move(item));
    }
    return true;
}

template <class T>
bool ReadValue(pugi::xml_node el, T& out, ReadContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
        const auto v = ParseBool(el.text().get());
        if (!v) return BadValue(el, ctx);
        out = *v;
    } else if constexpr (std::is_same_v<T, float>) {
        const auto v = ParseFloat(el.text().get());
        if (!v) return BadValue(el, ctx);
        out = *v;
    } else if constexpr (std::is_same_v<T, double>) {
        const auto v = ParseDouble(el.text().get());
        if (!v) return BadValue(el, ctx);
        out = *v;
    } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::uint8_t>) {
        const auto v = ParseInteger(el.text().get());
        if (!v || !std::in_range<T>(*v)) return BadValue(el, ctx);
        out = static_cast<T>(*v);
    } else if constexpr (NamedEnum<T>) {
        const std::string_view text = TrimBlanks(el.text().get());
        // By member name, or by a number that is a member's value (written back by its name).
        const auto v = ParseInteger(text);
        for (const auto& m : XmlEnumMembers(out)) {
            if (text == m.name || (v && *v == static_cast<long long>(m.value))) {
                out = m.value;
                return true;
            }
        }
        return BadValue(el, ctx);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        const auto v = DateTime::FromXml(TrimBlanks(el.text().get()));
        if (!v) return BadValue(el, ctx);
        out = *v;
    } else if constexpr (std::is_same_v<T, std::string>) {
        const char* text = el.text().get();
        if (ctx.nulMarked && std::string_view(text).find(kNulMark) != std::string_view::npos)
            return BadValue(el, ctx);
        out = text;
    } else if constexpr (IsVector<T>::value) {
        return ReadItems(el, out, ctx);
    } else {
        static_assert(Record<T>, "unsupported field type");
        out = T{};
        Reader r(el, ctx);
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
    ReadContext ctx;
    T record{};
    if (!ReadValue(root, record, ctx)) {
        why = std::move(ctx.why);
        return std::nullopt;
    }
    return record;
}

/// Reads a whole document into a T field by field: an unreadable value gives its field (or array
/// item) the default and a line in `bad` naming it ("field Cars[1].id: ..."); NUL bytes in the
/// text are a line of their own and cost only the values they stand in. Nothing (with `why` set) only when
/// the text is no document of a T at all.
template <Record T>
std::optional<T> TryDeserializeLenient(std::string_view text, std::string& why,
                                       std::vector<std::string>& bad) {
    // A NUL byte ends an XML text for the parser: marked instead, it costs only the value it is in.
    std::string marked;
    const std::size_t nuls = MarkNulBytes(text, marked);
    if (nuls > 0) text = marked;
    pugi::xml_document doc;
    const pugi::xml_node root = OpenDocument(doc, text, T::kXmlName, why);
    if (!root) return std::nullopt;
    ReadContext ctx;
    ctx.lenient = true;
    ctx.nulMarked = nuls > 0;
    if (nuls > 0) {
        ctx.bad.push_back("the text holds " + std::to_string(nuls) +
                          (nuls == 1 ? " NUL byte" : " NUL bytes") +
                          "; only the values they lie in take their defaults");
    }
    T record{};
    ReadValue(root, record, ctx);
    bad = std::move(ctx.bad);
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
