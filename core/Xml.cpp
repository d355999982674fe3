/*
 * Converts between XML text, a pugixml tree and plain values for the record templates. For
 * writing, StartDocument makes the root element that the templates fill, and DocumentText then
 * saves the tree. For reading, OpenDocument parses the text and checks the root, after which the
 * Parse functions turn element texts into values. Unreadable input comes back as an empty
 * optional, a null node or false; the reason, where one is given, goes into a string that
 * LogLoadError can print.
 */
#include "core/Xml.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "engine/Log.hpp"

namespace xmlClassTemplate::detail {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// Writes the shortest text that reads back to the same value, with the XML Schema names of the
/// values that are not numbers.
template <class F>
std::string FormatReal(F v) {
    // These values are handled first because to_chars would write them as "nan" and "inf".
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    // The longest shortest-form double, such as -2.2250738585072014e-308, takes 24 characters, so
    // the error code needs no check.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

template <class F>
std::optional<F> ParseReal(std::string_view text) {
    text = TrimBlanks(text);
    if (text == "INF" || text == "+INF") return static_cast<F>(INFINITY);
    if (text == "-INF") return static_cast<F>(-INFINITY);
    if (text == "NaN") return static_cast<F>(NAN);
    // from_chars accepts a minus sign but no plus sign, so "+1.5" is read as "1.5".
    if (text.starts_with('+')) text.remove_prefix(1);
    F v{};
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    // "12abc" gives 12 without an error code; only the end pointer shows that text is left over.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

/// Collects the saved text in memory.
class StringWriter final : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& out) : out_(out) {}
    // pugixml may hand over the document in several pieces, so each is appended.
    void write(const void* data, size_t size) override { out_.append(static_cast<const char*>(data), size); }

private:
    std::string& out_;
};

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    // A non-blank character exists here, so the second search can't fail. For "  ab " first is 2
    // and the last is 3, giving length 2.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string FormatFloat(float v) {
    return FormatReal(v);
}

std::string FormatDouble(double v) {
    return FormatReal(v);
}

std::optional<bool> ParseBool(std::string_view text) {
    text = TrimBlanks(text);
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

std::optional<long long> ParseInteger(std::string_view text) {
    text = TrimBlanks(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    long long v = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    // A number too large for long long sets the error code and gives nothing; ReadValue checks the
    // narrower range of int or byte fields.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseReal<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseReal<double>(text);
}

bool IsNil(pugi::xml_node el) {
    for (const pugi::xml_attribute a : el.attributes()) {
        const std::string_view name = a.name();
        // The first attribute named nil decides, and a value that is no boolean counts as not nil.
        if (name == "nil" || name.ends_with(":nil")) return ParseBool(a.value()).value_or(false);
    }
    return false;
}

void SetNil(pugi::xml_node el) {
    el.append_attribute("xsi:nil") = "true";
}

bool BadValue(pugi::xml_node el, ReadContext& ctx) {
    ctx.why = "unreadable value '" + std::string(el.text().get()) + "' in <" + el.name() + ">";
    return false;
}

bool NilItem(pugi::xml_node el, ReadContext& ctx) {
    ctx.why = std::string("a null <") + el.name() + "> item where the array holds no null items";
    return false;
}

std::size_t MarkNulBytes(std::string_view text, std::string& out) {
    const std::size_t nuls = static_cast<std::size_t>(std::ranges::count(text, '\0'));
    if (nuls == 0) return 0;
    // Each mark is three bytes in place of one: 10 bytes with 2 NULs become 14.
    out.reserve(text.size() + nuls * (kNulMark.size() - 1));
    for (const char c : text) {
        if (c == '\0') {
            out += kNulMark;
        } else {
            out += c;
        }
    }
    return nuls;
}

pugi::xml_node StartDocument(pugi::xml_document& doc, const char* rootName) {
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child(rootName);
    // Binds the xsi prefix that SetNil uses on elements further down.
    root.append_attribute("xmlns:xsi") = kXsiNamespace;
    root.append_attribute("xmlns:xsd") = kXsdNamespace;
    return root;
}

std::string DocumentText(const pugi::xml_document& doc) {
    std::string text;
    StringWriter writer(text);
    doc.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // A reader turns a raw carriage return into a line feed, so texts carry it as a reference. The
    // writer itself only ever puts line feeds between elements.
    for (std::size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at))
        text.replace(at, 1, "&#13;");
    return text;
}

pugi::xml_node OpenDocument(pugi::xml_document& doc, std::string_view text, const char* rootName,
                            std::string& why) {
    // The mark is not a blank, so it must go before the emptiness test. Error offsets below count
    // from after it.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    if (TrimBlanks(text).empty()) {
        why = "the text is empty";
        return {};
    }
    // Blank texts inside elements are values ("  " is a text of two blanks), so keep them.
    const pugi::xml_parse_result res = doc.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    if (!res) {
        why = std::string(res.description()) + " at offset " + std::to_string(res.offset);
        return {};
    }
    const pugi::xml_node root = doc.document_element();
    // The whole name must match, including case and any prefix.
    if (std::string_view(root.name()) != rootName) {
        why = "the root element is <" + std::string(root.name()) + ">, not <" + rootName + ">";
        return {};
    }
    return root;
}

void LogLoadError(std::string_view name, std::string_view why) {
    engine::Debug::LogError("Error loading " + std::string(name) + ": " + std::string(why));
}

}  // namespace xmlClassTemplate::detail
