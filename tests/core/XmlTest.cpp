// The record-to-XML convention: golden files written by hand from the serializer rules, round trips
// of every record type, the reading rules and the failures that must come back as no record.

#include "core/Xml.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <tuple>

#include "RecordSamples.hpp"
#include "RecordsFixture.hpp"
#include "core/Configs.hpp"
#include "core/Progress.hpp"

namespace {

using records::test::LogCapture;
using records::test::Moment;
using xmlClassTemplate::XML;

// Binary mode keeps line ends as they lie in the file, which the byte comparison needs. A file
// that can't be opened gives an empty string and no error, so callers have to check for that.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Golden(std::string_view name) {
    // BM_SOURCE_DIR makes the path independent of the folder the test is run from.
    return ReadFile(std::filesystem::path(BM_SOURCE_DIR) / "tests/core/golden" /
                    (std::string(name) + ".xml"));
}

/// Wraps fields in a document of the given root, as a hand-written store text would be.
std::string Doc(std::string_view root, std::string_view inner) {
    // The inner text goes in unescaped, so a case can pass markup or a bad value. The root
    // declares no namespaces; a nil attribute therefore has to bring its own declaration.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><" + std::string(root) + ">" + std::string(inner) +
           "</" + std::string(root) + ">";
}

/// A record using the field kinds the ten saved records do not: doubles, plain texts, a nested
/// record, a record that can be null, and arrays of dates and of nullable records.
struct Probe {
    // The name of the root element when the record stands alone. Deserialize refuses a document
    // with another root.
    static constexpr const char* kXmlName = "Probe";
    struct Part {
        static constexpr const char* kXmlName = "Part";
        int n = 7;
        // One field list serves both directions: r is deduced as const when a record is written
        // and as non-const when it is read, and v is whatever visitor the serializer passes. A
        // field left out here would be neither saved nor loaded.
        static void Fields(auto& r, auto& v) { v("n", r.n); }
        bool operator==(const Part&) const = default;
    };
    // The defaults of ratio, label and n are neither zero nor empty, so a field that kept its
    // default can be told from one that was cleared.
    double ratio = 0.5;
    std::string label = "probe";
    Part part;
    // Null here means the whole record is absent, which differs from a Part holding its default 7.
    std::optional<Part> maybe;
    std::vector<DateTime> moments;
    std::vector<std::optional<Part>> parts;

    static void Fields(auto& r, auto& v) {
        v("ratio", r.ratio);
        v("label", r.label);
        v("part", r.part);
        v("maybe", r.maybe);
        v("moments", r.moments);
        v("parts", r.parts);
    }
    // The round trips compare with this member-wise equality, so a new member is covered as soon
    // as it is declared. A NaN in ratio would make a record unequal to itself.
    bool operator==(const Probe&) const = default;
};

class XmlTest : public records::test::RecordsTest {};

// ---- golden files ---------------------------------------------------------------------------

template <class R>
void ExpectGolden(std::string_view name, const R& sample) {
    SCOPED_TRACE(std::string(name));
    const std::string golden = Golden(name);
    // Catches a missing golden file, which ReadFile returns as an empty string. ASSERT leaves this
    // helper only, so the calls after it in the test still run.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(XML::Serialize(sample), golden);
    // Reads the hand-written text and not the output of Serialize, so a mistake shared by writer
    // and reader can't cancel itself out.
    const auto back = XML::Deserialize<R>(golden);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(*back == sample);
}

// A sample and its golden file have to change together: a new default or a reordered field in a
// record type shows up here as a byte difference.
TEST_F(XmlTest, EveryRecordKindWritesItsGoldenFileByteForByte) {
    using namespace records::test;
    ExpectGolden("Shop", SampleShop());
    ExpectGolden("Levels", SampleLevels());
    ExpectGolden("PackInfo", SamplePackInfo());
    ExpectGolden("Review", SampleReview());
    ExpectGolden("Settings", SampleSettings());
    ExpectGolden("GameEnergy", SampleGameEnergy());
    ExpectGolden("Notifications", SampleNotifications());
    ExpectGolden("Notification", SampleNotification());
    ExpectGolden("Achievements", SampleAchievements());
    ExpectGolden("AchievementsProgress", SampleAchievementsProgress());
}

TEST_F(XmlTest, GoldenDatesReadBackWithTheirKinds) {
    const auto shop = XML::Deserialize<Progress::Shop>(Golden("Shop"));
    ASSERT_TRUE(shop);
    // The sample shop never sets this field, so it holds the zero moment, and that must come back
    // without gaining a UTC or local kind.
    EXPECT_EQ(shop->SpecialMissionsOpenTime.Ticks(), 0);
    EXPECT_EQ(shop->SpecialMissionsOpenTime.Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(shop->Gadget1Time.Kind(), DateTimeKind::Utc);
    // The same 5'000'000 that SampleShop passes to Moment as the fraction; a reader that stopped
    // at whole seconds would give 0.
    EXPECT_EQ(shop->Gadget1Time.FractionTicks(), 5'000'000);
    EXPECT_FALSE(shop->timerForRuby.has_value());

    const auto levels = XML::Deserialize<Progress::Levels>(Golden("Levels"));
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->TakeDate.Kind(), DateTimeKind::Local);
    // The fixture's local time is two hours ahead of UTC, so 14:00 local is 12:00 UTC. The hour
    // must come back as 14, which ties this check to the fixture's offset.
    EXPECT_EQ(levels->TakeDate.Hour(), 14);
    // The null first item is kept as an item; if it were dropped, the pack at index 1 would move
    // to index 0.
    EXPECT_FALSE(levels->_pack[0].has_value());
    EXPECT_EQ(levels->_pack[1]->_level[1]->tickets, "120|340|560");
}

// ---- round trips ----------------------------------------------------------------------------

template <class R>
void ExpectRoundTrip(const R& record) {
    SCOPED_TRACE(R::kXmlName);
    const std::string text = XML::Serialize(record);
    const auto back = XML::Deserialize<R>(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_TRUE(*back == record) << text;
    // Writing the result again catches differences that operator== can't see, such as -0 against
    // 0, which compare equal but are written differently.
    EXPECT_EQ(XML::Serialize(*back), text);
}

TEST_F(XmlTest, EveryRecordTypeRoundTripsFilledAndDefault) {
    using namespace records::test;
    using P = Progress;
    Probe probe;
    // One third has no finite decimal form, so the text needs enough digits to give back the same
    // double.
    probe.ratio = 1.0 / 3.0;
    // The outer spaces must not be trimmed, and the ampersand and brackets have to be escaped.
    probe.label = "  padded & <escaped>\ttext ";
    probe.maybe = Probe::Part{-4};
    // Covers the earliest moment, a leap day with the smallest fraction, and a date in the last
    // year of four digits.
    probe.moments = {DateTime::MinValue(), Moment(2024, 2, 29, 23, 59, 59, DateTimeKind::Utc, 1),
                     Moment(9999, 12, 31, 0, 0, 0, DateTimeKind::Unspecified)};
    // The null item comes first, so losing it would shift the Part holding 3.
    probe.parts = {std::nullopt, Probe::Part{3}};
    P::Shop::PremiumContent premium;
    premium.blaster.isBought = true;
    premium.vazivuvizurr.isEquipped = true;

    // make_tuple copies its arguments, so the parts taken out of temporary samples stay valid
    // after this statement.
    const auto filled = std::make_tuple(
        SampleShop(), SampleShop().Cars[1], premium, premium.blaster, SampleLevels(),
        SampleLevels().retention[0], SamplePackInfo(), *SampleLevels()._pack[1]->_level[1], SampleReview(),
        SampleSettings(), P::Settings::FB_Score{}, SampleGameEnergy(), SampleNotifications(),
        SampleNotification(), SampleAchievements(), SampleAchievementsProgress(), probe);
    // The fold expression calls ExpectRoundTrip once for each element of the tuple, with R deduced
    // from the element.
    std::apply([](const auto&... r) { (ExpectRoundTrip(r), ...); }, filled);
    // The second pass takes just the type of each element and tests a default-built value of it,
    // so adding one value to the tuple covers both the filled and the default form.
    std::apply([](const auto&... r) { (ExpectRoundTrip(std::remove_cvref_t<decltype(r)>{}), ...); }, filled);
}

TEST_F(XmlTest, FloatsAreTheShortestTextThatReadsBackToTheSameBits) {
    struct Case {
        float value;
        const char* text;
    };
    // 1/3 needs eight digits, because 0.3333333 reads back as a neighbouring float. The smallest
    // denormal is about 1.4e-45, yet one digit is enough: 1e-45 lies nearer to it than to zero.
    const Case cases[] = {
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {16777216.0f, "16777216"},
        {-0.0f, "-0"},
        {1e-30f, "1e-30"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::infinity(), "INF"},
        {-std::numeric_limits<float>::infinity(), "-INF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Progress::Levels l;
        l.BestScoreArena3 = c.value;
        const std::string text = XML::Serialize(l);
        EXPECT_NE(text.find("<BestScoreArena3>" + std::string(c.text) + "</BestScoreArena3>"),
                  std::string::npos);
        const auto back = XML::Deserialize<Progress::Levels>(text);
        ASSERT_TRUE(back);
        // Compares bits because == treats -0 and 0 as equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back->BestScoreArena3), std::bit_cast<std::uint32_t>(c.value));
    }
    Progress::Levels nan;
    // NaN stands apart from the table since its bit pattern isn't promised; the check asks just
    // that it is still a NaN. The XML layer accepts NaN and INF, and the limits on scores apply
    // when Progress loads the store.
    nan.BestScoreArena1 = std::numeric_limits<float>::quiet_NaN();
    const auto back = XML::Deserialize<Progress::Levels>(XML::Serialize(nan));
    ASSERT_TRUE(back);
    EXPECT_TRUE(std::isnan(back->BestScoreArena1));
}

// ---- reading rules --------------------------------------------------------------------------

TEST_F(XmlTest, MissingElementsKeepDefaultsAndUnknownOnesAreSkipped) {
    // The isSound inside the unknown <nested> element must be skipped along with it. If the reader
    // looked for names at any depth, isSound would turn false.
    const auto s = XML::Deserialize<Progress::Settings>(
        Doc("Settings", "<bogus>1</bogus><isMusic>false</isMusic><nested><isSound>false</isSound></nested>"));
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->isMusic);
    EXPECT_TRUE(s->isSound);
    EXPECT_EQ(s->GDPRads, "1");
    EXPECT_EQ(s->version, "1");
    EXPECT_TRUE(s->showFirstCrossPromo);
}

TEST_F(XmlTest, ArraysTakeExactlyTheStoredItems) {
    // The stored array replaces the default one: one CarInfo gives one car, and <Truck /> is
    // skipped because its name isn't the item name. Filling up to three cars happens when Progress
    // loads, not here.
    const auto shop = XML::Deserialize<Progress::Shop>(
        Doc("Shop",
            "<Cars><CarInfo><id>4</id><premiumBougth><boolean>true</boolean><int>3</int></premiumBougth>"
            "<extra /></CarInfo><Truck /></Cars>"));
    ASSERT_TRUE(shop);
    ASSERT_EQ(shop->Cars.size(), 1u);
    EXPECT_EQ(shop->Cars[0].id, 4);
    // The <int> item is skipped and the list isn't padded to five, unlike the absent boughtGadgets
    // below, which keeps its default length.
    EXPECT_EQ(shop->Cars[0].premiumBougth, std::vector<bool>{true});
    EXPECT_EQ(shop->Cars[0].boughtGadgets, std::vector<bool>(5));  // absent: the constructor's five

    // An element that is present but empty means an array without items, while an absent element
    // would keep the default array.
    const auto levels = XML::Deserialize<Progress::Levels>(Doc("Levels", "<retention /><_pack />"));
    ASSERT_TRUE(levels);
    EXPECT_TRUE(levels->retention.empty());
    EXPECT_TRUE(levels->_pack.empty());
}

TEST_F(XmlTest, NullTextHasNoElementAndEmptyTextAnEmptyOne) {
    Progress::Shop shop;
    // timerForRuby is null by default, so leaving the element out is enough: reading finds nothing
    // and keeps the null.
    EXPECT_EQ(XML::Serialize(shop).find("timerForRuby"), std::string::npos);
    shop.timerForRuby = "";
    const std::string text = XML::Serialize(shop);
    EXPECT_NE(text.find("  <timerForRuby />\n"), std::string::npos);
    const auto back = XML::Deserialize<Progress::Shop>(text);
    ASSERT_TRUE(back);
    // The comparison fails for a null as well, so it shows that the empty text came back as a
    // text.
    EXPECT_EQ(back->timerForRuby, "");

    // A null text whose default is a text is a nil element, so it reads back null, not as the default.
    const Progress::Notification unnamed{std::nullopt, 4};
    const std::string unnamedText = XML::Serialize(unnamed);
    EXPECT_NE(unnamedText.find("  <name xsi:nil=\"true\" />\n"), std::string::npos) << unnamedText;
    EXPECT_TRUE(*XML::Deserialize<Progress::Notification>(unnamedText) == unnamed);

    // A nil element makes a text null even where the constructor gives one, and it stays null.
    const auto s = XML::Deserialize<Progress::Settings>(
        Doc("Settings", "<GDPRads xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:nil=\"true\" />"));
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->GDPRads.has_value());
    // Without a nil element in the written text, this null would read back as the default "1".
    EXPECT_FALSE(XML::Deserialize<Progress::Settings>(XML::Serialize(*s))->GDPRads.has_value());
}

TEST_F(XmlTest, TextsComeBackAsTheyWereWritten) {
    Progress::Settings s;
    // XML readers turn a raw "\r\n" or a lone "\r" into "\n", so a carriage return survives only
    // if it is written as a character reference.
    s.version = "line\r\nbreaks\rand\nfeeds\t & <tags> ";
    // A text made of white space alone must not be taken for an empty one.
    s.GDPRads = "\r";
    const auto back = XML::Deserialize<Progress::Settings>(XML::Serialize(s));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->version, s.version);
    EXPECT_EQ(back->GDPRads, s.GDPRads);
}

TEST_F(XmlTest, LenientFormsOfValuesAreRead) {
    // The text starts with a UTF-8 byte order mark and has no XML declaration. Flags are given as
    // 1 and 0, the number has a plus sign and line breaks around it, and the enumeration is given
    // by its number, 3 for FlipFront.
    const auto shop = XML::Deserialize<Progress::Shop>(
        "\xEF\xBB\xBF<Shop><MissionLevel>1</MissionLevel><showAdMob> 0 </showAdMob><currency>\n  +42\n"
        "</currency><Gadget1Time> 2026-03-04T05:06:07Z </Gadget1Time><ActiveMissionType>3</ActiveMissionType>"
        "</Shop>");
    ASSERT_TRUE(shop);
    EXPECT_TRUE(shop->MissionLevel);
    EXPECT_FALSE(shop->showAdMob);
    EXPECT_EQ(shop->currency, 42);
    EXPECT_EQ(shop->Gadget1Time.Second(), 7);
    EXPECT_EQ(shop->ActiveMissionType, Progress::MissionType::FlipFront);

    const auto levels =
        XML::Deserialize<Progress::Levels>(Doc("Levels", "<BestScoreArena1>1E3</BestScoreArena1>"));
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->BestScoreArena1, 1000.0f);
}

TEST_F(XmlTest, TextsThatAreNoRecordGiveNothingAndALogLine) {
    // These functions hide the record type behind a common signature, so one table can hold cases
    // for Shop and for Levels.
    const auto shop = [](std::string_view t) { return XML::Deserialize<Progress::Shop>(t).has_value(); };
    const auto levels = [](std::string_view t) { return XML::Deserialize<Progress::Levels>(t).has_value(); };
    struct Case {
        const char* what;
        std::function<bool(std::string_view)> read;
        std::string text;
        const char* log;
    };
    // Strict reading: a single unreadable value costs the whole record. The numbers sit just past
    // their types, 2147483648 being one above the largest int and 256 one above the largest byte.
    // Where the log text is just a prefix, the rest of the message is left open.
    const Case cases[] = {
        {"empty", shop, "", "Error loading Shop: the text is empty"},
        {"blank", shop, "  \n", "Error loading Shop: the text is empty"},
        {"not closed", shop, "<Shop><currency>3</currency>", "Error loading Shop: "},
        {"other root", shop, Doc("Levels", ""), "Error loading Shop: the root element is <Levels>"},
        {"not a number", shop, Doc("Shop", "<currency>abc</currency>"),
         "Error loading Shop: unreadable value 'abc'"},
        {"int overflow", shop, Doc("Shop", "<currency>2147483648</currency>"), "Error loading Shop: "},
        {"bad bool", shop, Doc("Shop", "<isFirst>yes</isFirst>"), "Error loading Shop: "},
        {"bad enum", shop, Doc("Shop", "<ActiveMissionType>Flying</ActiveMissionType>"),
         "Error loading Shop: "},
        {"enum number of no member", shop, Doc("Shop", "<ActiveMissionType>9</ActiveMissionType>"),
         "Error loading Shop: unreadable value '9'"},
        {"bad date", shop, Doc("Shop", "<Gadget2Time>yesterday</Gadget2Time>"), "Error loading Shop: "},
        {"bad item", shop, Doc("Shop", "<Cars><CarInfo><id>x</id></CarInfo></Cars>"), "Error loading Shop: "},
        {"byte overflow", levels, Doc("Levels", "<active_pack>256</active_pack>"), "Error loading Levels: "},
        {"negative byte", levels, Doc("Levels", "<active_level>-1</active_level>"), "Error loading Levels: "},
        {"bad float", levels, Doc("Levels", "<BestScoreArena1>1,5</BestScoreArena1>"),
         "Error loading Levels: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so a line logged by an earlier case can't satisfy the
        // prefix check.
        const LogCapture log;
        EXPECT_FALSE(c.read(c.text));
        EXPECT_TRUE(log.HasPrefix(c.log)) << (log.Lines().empty() ? "no log line" : log.Lines().back());
    }
}

TEST_F(XmlTest, LenientReadingGivesOnlyTheUnreadableValuesTheirDefaults) {
    struct Case {
        const char* what;
        std::string inner;
        std::function<void(const Progress::Shop&)> check;
        // The expected reports in the order of the elements; each gives the path to the field with
        // array indexes counted from 0.
        std::vector<std::string> bad;
    };
    const Case cases[] = {
        {"a number out of range",
         "<currency>9999</currency><tickets>99999999999</tickets><turboBoost>3</turboBoost>",
         [](const Progress::Shop& s) {
             EXPECT_EQ(s.currency, 9999);
             // 99999999999 doesn't fit an int, so tickets falls back to 0 while the fields before
             // and after it are still read.
             EXPECT_EQ(s.tickets, 0);
             EXPECT_EQ(s.turboBoost, 3);
         },
         {"field tickets: unreadable value '99999999999' in <tickets>; it takes its default"}},
        {"a field of a car",
         "<Cars><CarInfo><id>1</id><bought>true</bought><healthActLev>x</healthActLev></CarInfo></Cars>",
         [](const Progress::Shop& s) {
             ASSERT_EQ(s.Cars.size(), 1u);
             EXPECT_EQ(s.Cars[0].id, 1);
             EXPECT_TRUE(s.Cars[0].bought);
             EXPECT_EQ(s.Cars[0].healthActLev, 0);
         },
         {"field Cars[0].healthActLev: unreadable value 'x' in <healthActLev>; it takes its default"}},
        {"an item of an array",
         "<Cars><CarInfo /><CarInfo><boughtGadgets><boolean>true</boolean><boolean>yes</boolean>"
         "<boolean>true</boolean></boughtGadgets></CarInfo></Cars>",
         [](const Progress::Shop& s) {
             // The empty <CarInfo /> in front counts as a car with default values, which is why
             // the report speaks of Cars[1].
             ASSERT_EQ(s.Cars.size(), 2u);
             // The unreadable middle item becomes false and keeps its place; dropping it would
             // move the third flag to index 1.
             EXPECT_EQ(s.Cars[1].boughtGadgets, (std::vector<bool>{true, false, true}));
         },
         {"field Cars[1].boughtGadgets[1]: unreadable value 'yes' in <boolean>; it takes its default"}},
        {"enumerations and dates",
         "<ActiveMissionType>9</ActiveMissionType><MissionReward>4</MissionReward>"
         "<Gadget1Time>soon</Gadget1Time>",
         [](const Progress::Shop& s) {
             EXPECT_EQ(s.ActiveMissionType, Progress::MissionType::None);
             // MissionReward stands between two unreadable fields and is still read, so one
             // failure doesn't end the reading.
             EXPECT_EQ(s.MissionReward, 4);
             EXPECT_EQ(s.Gadget1Time, DateTime::MinValue());
         },
         {"field ActiveMissionType: unreadable value '9' in <ActiveMissionType>; it takes its default",
          "field Gadget1Time: unreadable value 'soon' in <Gadget1Time>; it takes its default"}},
        {"a mission stored as its number",
         "<ActiveMissionType> 3 </ActiveMissionType>",
         [](const Progress::Shop& s) {
             EXPECT_EQ(s.ActiveMissionType, Progress::MissionType::FlipFront);
             // A mission read from its number is written back by name, so saving the record
             // changes the stored form.
             EXPECT_NE(XML::Serialize(s).find("<ActiveMissionType>FlipFront</ActiveMissionType>"),
                       std::string::npos);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both are filled by reference during the call; declared inside the loop, they start empty
        // for each case.
        std::string why;
        std::vector<std::string> bad;
        const auto shop =
            xmlClassTemplate::detail::TryDeserializeLenient<Progress::Shop>(Doc("Shop", c.inner), why, bad);
        ASSERT_TRUE(shop.has_value()) << why;
        c.check(*shop);
        // Compares the full list, so an extra report fails as much as a missing one. The last case
        // expects none.
        EXPECT_EQ(bad, c.bad);
    }
    std::string why;
    std::vector<std::string> bad;
    // Leniency covers values alone: a text that isn't XML, or one with another root element, still
    // gives no record.
    EXPECT_FALSE(xmlClassTemplate::detail::TryDeserializeLenient<Progress::Shop>("not xml", why, bad));
    EXPECT_FALSE(
        xmlClassTemplate::detail::TryDeserializeLenient<Progress::Shop>(Doc("Levels", ""), why, bad));
}

// ---- configuration loading ------------------------------------------------------------------

TEST(ConfigsTest, RemoveFolderNamesKeepsThePartAfterTheLastSlash) {
    // A path without a slash comes back whole, and one that ends in a slash gives an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"GameData/Level_1_2", "Level_1_2"},
        {"a/b/CarSettings_3", "CarSettings_3"},
        {"shopData", "shopData"},
        {"GameData/", ""},
        {"", ""},
        {"/x", "x"},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(Configs::removeFolderNames(path), expected) << path;
}

class ConfigsLoadTest : public records::test::RecordsTest {
protected:
    void WriteAsset(const std::string& relative, const std::string& text) {
        const auto file = assets_.Path() / relative;
        // The asset folder of the fixture has no subfolders of its own, so "GameData" must be
        // created before the file can be opened.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void WriteCache(const std::string& name, const std::string& text) {
        // The name carries no folder, since cached copies lie directly in the data folder. The
        // temporary stream closes at the end of the statement, so the text is on disk before a
        // test reads it.
        std::ofstream(data_.Path() / name, std::ios::binary) << text;
    }
    static std::string ProbeText(int n) {
        // Sets n alone, so the other fields of the Probe show whether a load keeps the defaults.
        return Doc("Probe", "<part><n>" + std::to_string(n) + "</n></part>");
    }
};

TEST_F(ConfigsLoadTest, LoadReadsTheBuiltInAsset) {
    WriteAsset("GameData/Level_1_2.xml", ProbeText(12));
    // The path is given without ".xml"; the loader adds the extension.
    const auto probe = Configs::Load<Probe>("GameData/Level_1_2");
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->part.n, 12);
    EXPECT_EQ(probe->label, "probe");
}

TEST_F(ConfigsLoadTest, LoadCachedPrefersTheCopyInTheDataFolder) {
    WriteAsset("GameData/Level_1_2.xml", ProbeText(12));
    // With no copy in the data folder yet, LoadCached falls back to the built-in asset and gives
    // 12.
    EXPECT_EQ(Configs::LoadCached<Probe>("GameData/Level_1_2")->part.n, 12);
    // The cached name is the last part of the asset path, so two assets with the same name in
    // different folders would share one copy. The byte order mark has to be accepted here too.
    WriteCache("Level_1_2.xml", "\xEF\xBB\xBF" + ProbeText(99));
    EXPECT_EQ(Configs::LoadCached<Probe>("GameData/Level_1_2")->part.n, 99);
    EXPECT_EQ(Configs::Load<Probe>("GameData/Level_1_2")->part.n, 12);  // the game's loads ignore the cache

    const LogCapture log;
    // Overwrites the good copy with a text that breaks off, while the asset with 12 is still in
    // place.
    WriteCache("Level_1_2.xml", "<Probe><part>");
    EXPECT_FALSE(Configs::LoadCached<Probe>("GameData/Level_1_2"));  // no fall-back from a broken copy
    EXPECT_TRUE(log.HasPrefix("Error loading GameData/Level_1_2: "));
}

TEST_F(ConfigsLoadTest, FailuresGiveNothingAndNameThePath) {
    WriteAsset("GameData/Broken.xml", "<Probe><part><n>1</n>");
    WriteAsset("GameData/Other.xml", Doc("Shop", ""));
    // The three ways to fail are a file that doesn't exist, a text that isn't well-formed XML, and
    // a well-formed document with the wrong root.
    for (const char* path : {"GameData/Missing", "GameData/Broken", "GameData/Other"}) {
        SCOPED_TRACE(path);
        const LogCapture log;
        EXPECT_FALSE(Configs::Load<Probe>(path));
        EXPECT_FALSE(Configs::LoadCached<Probe>(path));
        // The message names the path as the caller gave it, with its folder and without the
        // extension.
        EXPECT_TRUE(log.HasPrefix("Error loading " + std::string(path)));
    }
}

}  // namespace
