#pragma once
// The suggestion mail: a "mailto:" address with an escaped subject and a body that tells us the
// device and its system, opened in the system's mail handler.

#include <string>
#include <string_view>

class SendMail {
public:
    /// Opens a mail draft to the suggestions address of RateUsLinks with `subject` and a body
    /// carrying the device model and the operating system. The second text is not used.
    static void EmailUs(const std::string& subject, const std::string& unusedText);
    /// Standard escaping for a query component (a space becomes "+"), then every "+" replaced by
    /// "%20", which every mail handler reads as a space.
    static std::string MyEscapeURL(std::string_view text);
    /// The body of the mail for this device model and system.
    static std::string Body(std::string_view deviceModel, std::string_view operatingSystem);
    /// The whole address: "mailto:", the address as given, "?subject=" and "&body=" escaped.
    static std::string MailAddress(std::string_view address, std::string_view subject, std::string_view body);
    /// This machine's model as the firmware names it, else its processor architecture.
    static std::string DeviceModel();
    /// The system's name and release, such as "Linux 6.1.0".
    static std::string OperatingSystem();
};
