/*
 * Builds a "mailto:" address and hands it to the system to open. EmailUs gathers the model and
 * system name, puts them into the body text, and MailAddress escapes subject and body before
 * joining them. Nothing is kept between calls.
 */
#include "services/rate/SendMail.hpp"

#include <sys/utsname.h>

#include <fstream>

#include "engine/platform/Browser.hpp"
#include "services/rate/RateUsSettings.hpp"

namespace {

// Explicit ASCII ranges keep the result independent of the locale, which isalnum would not.
bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

/// Form escaping: unreserved characters stay, a space is "+", every other byte is "%XX".
std::string EscapeQueryComponent(std::string_view text) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Worst case: each byte grows to three characters.
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // A plain char may be negative, which would break the shift and table index below. Byte
        // 0xC3 becomes "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string Trimmed(std::string text) {
    const auto end = text.find_last_not_of(" \t\r\n");
    // Text made only of blanks becomes empty; leading blanks are kept.
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

}  // namespace

std::string SendMail::MyEscapeURL(std::string_view text) {
    std::string escaped = EscapeQueryComponent(text);
    std::string out;
    out.reserve(escaped.size() + 16);
    for (const char c : escaped) {
        // A literal plus is already "%2B" by now, so each "+" left stands for a space: "a+b c"
        // becomes "a%2Bb+c", then "a%2Bb%20c".
        if (c == '+') {
            out += "%20";
        } else {
            out += c;
        }
    }
    return out;
}

std::string SendMail::Body(std::string_view deviceModel, std::string_view operatingSystem) {
    std::string body =
        "Please Enter your message here\n\n\n\n________\n\nPlease Do Not Modify This\n\nModel: ";
    body += deviceModel;
    body += "\n\nOS: ";
    body += operatingSystem;
    body += "\n\n________";
    return body;
}

std::string SendMail::MailAddress(std::string_view address, std::string_view subject, std::string_view body) {
    std::string url = "mailto:";
    // Added unescaped, so it must already be valid in an address.
    url += address;
    url += "?subject=";
    url += MyEscapeURL(subject);
    url += "&body=";
    url += MyEscapeURL(body);
    return url;
}

std::string SendMail::DeviceModel() {
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    if (in && std::getline(in, model)) {
        model = Trimmed(model);
        // The file can be absent or hold only blanks; both cases fall through to uname.
        if (!model.empty()) return model;
    }
    utsname names{};
    if (uname(&names) == 0) return names.machine;
    return "unknown";
}

std::string SendMail::OperatingSystem() {
    utsname names{};
    if (uname(&names) != 0) return "unknown";
    return std::string(names.sysname) + " " + names.release;
}

void SendMail::EmailUs(const std::string& subject, const std::string& /*unusedText*/) {
    const std::string body = Body(DeviceModel(), OperatingSystem());
    engine::platform::OpenUrl(MailAddress(RateUsLinks::Instance().feeedbackMail, subject, body));
}
