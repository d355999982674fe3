// The helpers beside the download: listing lines taken apart, and the stand-alone scene model.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/devconfig/DebugSceneModel.hpp"
#include "core/devconfig/FtpListDetail.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/TestEngine.hpp"
#include "engine/Time.hpp"

namespace {

using Detail = ConfigSettings::FTPListDetail;

class DevConfigHelpersTest : public engine::test::EngineTest {};

TEST_F(DevConfigHelpersTest, ListingLinesComeApartIntoTheirColumns) {
    const Detail file("-rw-r--r--    1 owner    staff       48213 Mar 07 10:15 Level_1_2.xml");
    EXPECT_EQ(file.Dir, "-");
    EXPECT_EQ(file.Permission, "rw-r--r--");
    EXPECT_EQ(file.Filecode, "1");
    EXPECT_EQ(file.Owner, "owner");
    EXPECT_EQ(file.Group, "staff");
    EXPECT_EQ(file.Size, 48213);
    EXPECT_EQ(file.Month, "Mar");
    EXPECT_EQ(file.Day, "07");
    EXPECT_EQ(file.YearTime, "10:15");
    EXPECT_EQ(file.Name, "Level_1_2.xml");
    EXPECT_FALSE(file.IsDirectory());

    // The second sample has a year where the first had a time, and spaces inside its name. The
    // name column therefore has to take the whole rest of the line, giving "old levels" and not
    // just "old".
    const Detail folder("drwxr-xr-x 3 owner staff 4096 Dec 1 2019 old levels");
    EXPECT_TRUE(folder.IsDirectory());
    EXPECT_EQ(folder.Name, "old levels");
    EXPECT_EQ(folder.Date(), DateTime::FromParts(2019, 12, 1));
    EXPECT_EQ(folder.ToString(), "d rwxr-xr-x 3 owner staff 4096 12/1/2019 old levels");

    // A listing line with a time carries no year, so Date() fills in the current one. The expected
    // value is built from the clock for that reason.
    const int year = DateTime::Now().Year();
    EXPECT_EQ(file.Date(), DateTime::FromParts(year, 3, 7, 10, 15));
    // With no digits before the colon there is no hour to read. The month and day still count, and
    // the result is midnight of 7 March.
    EXPECT_EQ(Detail("-rw-r--r-- 1 o g 1 Mar 07 :1015 x").Date(), DateTime::FromParts(year, 3, 7));

    // A size too long for a number reads as 0; a line of another form leaves everything empty.
    EXPECT_EQ(Detail("-rw-r--r-- 1 o g 99999999999999999999999 Mar 07 10:15 x").Size, 0);
    const Detail other("total 12");
    EXPECT_EQ(other.Dir, "");
    EXPECT_EQ(other.Name, "");
    EXPECT_EQ(other.Size, 0);
    EXPECT_FALSE(other.Date().has_value());
    // An unknown month name and a day the calendar lacks both give an empty optional, so callers
    // must check Date() before using it.
    EXPECT_FALSE(Detail("-rw-r--r-- 1 o g 1 Foo 07 10:15 x").Date().has_value());
    EXPECT_FALSE(Detail("-rw-r--r-- 1 o g 1 Feb 31 2020 x").Date().has_value());
}

TEST_F(DevConfigHelpersTest, TheModelAnswersUpdatesWithFalseAfterAShortRealPause) {
    DebugSceneModel& model = engine::CreateObject("Model").AddComponent<DebugSceneModel>();
    EXPECT_TRUE(model.isUse());
    EXPECT_TRUE(model.hasNewVersion());
    EXPECT_EQ(model.currentVersion(), "11.02.15");

    std::vector<std::string> lines;
    // The handler holds a reference to the local `lines`, so it has to be removed before that
    // vector goes out of scope.
    const auto id =
        engine::Debug::OnLog().Add([&](const std::string& l, engine::LogType) { lines.push_back(l); });
    model.isUse(false);
    engine::Debug::OnLog().Remove(id);
    EXPECT_EQ(lines, std::vector<std::string>{"used: False"});
    // Setting the flag only writes the log line; the getter goes on answering true.
    EXPECT_TRUE(model.isUse());

    std::optional<bool> answer;
    engine::Time::SetTimeScale(0.0f);  // real time passes all the same
    model.UpdateNode([&](bool ok) { answer = ok; });
    // The new-version flag drops as soon as the update is requested, before any frame has run and
    // before the callback has answered.
    EXPECT_FALSE(model.hasNewVersion());
    // A frame is a sixtieth of a second, so 17 frames make about 0.283 s and 19 make about 0.317
    // s. The two checks thus enclose the moment of the answer between those times.
    Frames(17);  // 0.28 s
    EXPECT_FALSE(answer.has_value());
    Frames(2);
    EXPECT_EQ(answer, false);
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
