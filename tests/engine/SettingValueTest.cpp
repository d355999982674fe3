// Numbers from settings assets: a value outside its reader's range, or no number at all, gives the
// reader's fallback and a warning naming the setting.

#include "engine/SettingValue.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.hpp"

namespace {

using engine::Debug;
using engine::LogType;

// Reads whole and real numbers from a small XML document and checks the value returned and, for
// the whole numbers, whether a warning was logged. A listener gathers the warnings, and each of
// those cases compares their number before and after its call.
TEST(SettingValueTest, ValuesOutsideTheirRangeGiveTheFallbackWithAWarning) {
    pugi::xml_document doc;
    ASSERT_TRUE(
        doc.load_string("<Fuel><part><max> 50 </max><low>-99999999999</low><high>99999999999</high>"
                        "<word>fifty</word><frac>2.5</frac><plus>+7</plus><empty /><inf>inf</inf>"
                        "<nan>nan</nan><real>0.25</real></part></Fuel>"));
    const pugi::xml_node part = doc.child("Fuel").child("part");
    std::vector<std::string> warnings;
    Debug::SetEcho(false);
    const auto id = Debug::OnLog().Add([&warnings](const std::string& line, LogType type) {
        if (type == LogType::Warning) warnings.push_back(line);
    });
    struct Case {
        const char* name;
        long long expected;
        bool warned;
    };
    // Surrounding spaces and a plus sign are accepted. An empty element warns while an absent one
    // silently gives the fallback 3, and 2.5 is refused, not cut to 2.
    const Case wholes[] = {{"max", 50, false}, {"low", 3, true},   {"high", 3, true},  {"word", 3, true},
                           {"frac", 3, true},  {"plus", 7, false}, {"empty", 3, true}, {"absent", 3, false}};
    for (const Case& c : wholes) {
        SCOPED_TRACE(c.name);
        const std::size_t before = warnings.size();
        EXPECT_EQ(engine::SettingWhole(part, c.name, 3, 0, 1000), c.expected);
        EXPECT_EQ(warnings.size() - before, c.warned ? 1u : 0u);
    }
    EXPECT_EQ(engine::SettingNumber(part, "real", 1.0, 0.0, 1.0), 0.25);
    EXPECT_EQ(engine::SettingNumber(part, "frac", 1.0, 0.0, 2.0), 1.0);
    // Infinity exceeds even a limit of 1e300, and nan compares false with every bound, so neither
    // may pass as in range.
    EXPECT_EQ(engine::SettingNumber(part, "inf", 1.0, 0.0, 1e300), 1.0);
    EXPECT_EQ(engine::SettingNumber(part, "nan", 1.0, 0.0, 1.0), 1.0);
    // The listener holds a reference to the local warnings, so it is removed before they go away.
    Debug::OnLog().Remove(id);
    Debug::SetEcho(true);
    ASSERT_FALSE(warnings.empty());
    // The first warning comes from low, since max is accepted.
    EXPECT_EQ(warnings[0],
              "Setting Fuel/part/low \"-99999999999\" is not a whole number from 0 to 1000; using 3");
}

}  // namespace
