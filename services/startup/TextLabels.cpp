/*
 * Writes two labels: one follows the settings record on each update, the other is rewritten by a
 * coroutine once a frame while its time runs.
 */
#include "services/startup/TextLabels.hpp"

#include <string>

#include "core/Progress.hpp"
#include "engine/Time.hpp"
#include "engine/ui/Text.hpp"

namespace {

std::string Replaced(std::string s) {
    for (std::size_t at = s.find("2019"); at != std::string::npos; at = s.find("2019", at + 4)) {
        s.replace(at, 4, "2023");
    }
    return s;
}

}  // namespace

void TextSettingsVersions::Update() {
    if (!versions) return;
    versions->SetText("v." + Progress::settings().version.value_or(""));
}

void Fix2019to2023::Start() {
    StartCoroutine(Replace(), "Fix2019to2023");
}

engine::Routine Fix2019to2023::Replace() {
    const double end = engine::Time::Now() + kSeconds;
    // The body runs before the time check, so the label is corrected at least once.
    do {
        if (text) text->SetText(Replaced(text->GetText()));
        co_await engine::NextFrame{};
    } while (engine::Time::Now() < end);
}
