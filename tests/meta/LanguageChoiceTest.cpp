// The language wrapper: which language loads at first (stored, device, system language, English),
// stepping and selecting, what is stored, and the label holders that follow the language.

#include <optional>
#include <string>
#include <vector>

#include "MetaFixture.hpp"
#include "core/Texts.hpp"
#include "core/ui/LocalizationObjectReferences.hpp"
#include "engine/SceneObject.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace meta::test {
namespace {

using engine::PlayerPrefs;
// The tests read and write the very key the wrapper stores under, so both sides look at the same
// preference.
constexpr const char* kKey = LocalizationManager::kKeyForSaving;

class LanguageChoiceTest : public MetaTest {
protected:
    /// A label under a canvas, paired in a holder on that canvas.
    engine::Text& Label(engine::SceneObject& canvas, const std::string& key) {
        engine::SceneObject& o = engine::CreateObject(key, &canvas.GetTransform());
        o.AddComponent<engine::RectTransform>();
        engine::Text& t = o.AddComponent<engine::Text>();
        // The canvas has to come from `Screen`: the holder is used without a null check. The key
        // also serves as the object's name.
        canvas.GetComponent<LocalizationObjectReferences>()->AddLabel(key, t);
        return t;
    }
    engine::SceneObject& Screen(const std::string& name) {
        engine::SceneObject& canvas = engine::CreateObject(name);
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<LocalizationObjectReferences>();
        return canvas;
    }
};

TEST_F(LanguageChoiceTest, TheLanguageToLoad) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        std::vector<std::string> device;
        const char* expected;
    };
    // The rows go down the order of choice: a stored code, the device's culture, the system
    // language, then English. A source counts only if it leads to a shipped language; "de-AT" is
    // not shipped itself, but its language is German, so it gives "de-DE".
    const Case cases[] = {
        {"the stored choice first", "fr-FR", {"de-DE"}, "fr-FR"},
        {"a stored code that is not shipped is passed over", "xx-XX", {"de-DE"}, "de-DE"},
        {"a stored path is passed over", "../../etc/passwd", {}, "en-US"},
        {"the device's culture when shipped", std::nullopt, {"es-ES", "de-DE"}, "es-ES"},
        {"else the system language by its English name", std::nullopt, {"de-AT"}, "de-DE"},
        {"a system language the list lacks", std::nullopt, {"pt-BR"}, "en-US"},
        {"no device language at all", std::nullopt, {}, "en-US"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what an earlier case stored, since the stored code comes first and would decide
        // the cases that have none.
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetString(kKey, *c.stored);
        engine::LanguageManager::SetDeviceLocales(c.device);
        // Drops the language loaded by the case before, so that the lookup below is a first one
        // again and has to choose from the new locales.
        engine::LanguageManager::Reset();
        EXPECT_EQ(LocalizationManager::LoadLanguageCode(), c.expected);
        // The package's first lookup in a run chooses the same way.
        Texts::Get("PAUSED");
        EXPECT_EQ(Package().CurrentlyLoadedCulture(), c.expected);
    }
}

TEST_F(LanguageChoiceTest, SteppingWalksTheListAndStoresEachStep) {
    LocalizationManager& wrapper = LocalizationManager::instance();
    // The walk below is written as seen from English, so any other starting language would make
    // every step after it meaningless.
    ASSERT_EQ(wrapper.currentlyLanguageCode(), "en-US");
    // Four steps over four languages end where they began, which shows that the list wraps from
    // Spanish back to English.
    for (const char* next : {"de-DE", "fr-FR", "es-ES", "en-US"}) {
        wrapper.SaveNextAvailableLanguage(true);
        EXPECT_EQ(wrapper.currentlyLanguageCode(), next);
        EXPECT_EQ(PlayerPrefs::GetString(kKey), next);
    }
    // Without applying, the next language is only stored; the next scene's wrapper loads it.
    wrapper.SaveNextAvailableLanguage(false);
    // The loaded language and the stored one differ from here on, until a new wrapper reads the
    // preference.
    EXPECT_EQ(wrapper.currentlyLanguageCode(), "en-US");
    EXPECT_EQ(PlayerPrefs::GetString(kKey), "de-DE");
    Load("no_Video");
    ASSERT_EQ(LocalizationManager::Find(), nullptr) << "the wrapper ends with its scene";
    // `instance()` makes a fresh wrapper here, and that one loads the stored "de-DE".
    EXPECT_EQ(LocalizationManager::instance().currentlyLanguageCode(), "de-DE");
    EXPECT_EQ(Texts::Get("PAUSED"), "PAUSE");
}

TEST_F(LanguageChoiceTest, SelectingByCode) {
    const services::test::LogLines log;
    LocalizationManager& wrapper = LocalizationManager::instance();
    // The `string_view` has to be spelled out: there is also a `bool` overload, and a bare literal
    // would prefer it, because pointer to `bool` is a standard conversion while `string_view`
    // needs a user-defined one.
    wrapper.SaveNextAvailableLanguage(std::string_view("es-ES"));
    EXPECT_EQ(wrapper.currentlyLanguageCode(), "es-ES");
    EXPECT_EQ(PlayerPrefs::GetString(kKey), "es-ES");
    EXPECT_EQ(log.Count("Language selected: es-ES"), 1);
    wrapper.SaveNextAvailableLanguage(std::string_view("xx-XX"));
    EXPECT_EQ(log.Count("Can't found language:xx-XX"), 1);
    EXPECT_EQ(wrapper.currentlyLanguageCode(), "es-ES") << "nothing changes";
    EXPECT_EQ(PlayerPrefs::GetString(kKey), "es-ES");
    wrapper.SetDefaultLanguage();  // the stored one, as after any start
    EXPECT_EQ(wrapper.currentlyLanguageCode(), "es-ES");
}

TEST_F(LanguageChoiceTest, AHolderLogsTheKeysATableLacksAndItsEmptyPairs) {
    const services::test::LogLines log;
    engine::SceneObject& canvas = Screen("Screen");
    LocalizationObjectReferences& holder = *canvas.GetComponent<LocalizationObjectReferences>();
    // Puts pairs into the holder's list directly, in the order of the calls, which is the order
    // the missing keys have in the log line.
    const auto pair = [&](const std::string& key) -> engine::Text& {
        engine::Text& t = engine::CreateObject(key, &canvas.GetTransform()).AddComponent<engine::Text>();
        holder.Pairs.push_back({key, engine::Ref<engine::Text>(t)});
        return t;
    };
    engine::Text& paused = pair("PAUSED");
    engine::Text& a = pair("A");
    engine::Text& next = pair("NEXT");
    engine::Text& b = pair("B");
    // The table has this key, but the pair has no text object, so it is counted as a null
    // reference and not as a missing key.
    holder.Pairs.push_back({"PAUSED", {}});
    engine::LanguageDatabase table;
    table.Set("PAUSED", "ANGEHALTEN");
    holder.SetLanguageToLabels(table);
    EXPECT_EQ(paused.GetText(), "ANGEHALTEN");
    EXPECT_EQ(next.GetText(), "NEXT") << "a key the table lacks shows its English text";
    EXPECT_EQ(a.GetText(), "A") << "no English text either: the key itself";
    EXPECT_EQ(b.GetText(), "B");
    EXPECT_EQ(log.Count("Localization data isn't contains keys: A, NEXT, B"), 1);
    EXPECT_EQ(log.Count("Localization data isn't contains keys: A, NEXT, B,"), 0) << "no trailing comma";
    EXPECT_EQ(log.Count("Localization object has 1 null references text. Please check it"), 1);
    // The same table a second time: the missing keys stay silent, while the empty pair is reported
    // again, which takes its count to 2.
    holder.SetLanguageToLabels(table);
    EXPECT_EQ(log.Count("isn't contains keys"), 1) << "a missing key is logged once per language";
    EXPECT_EQ(log.Count("null references text"), 2);
    // The working lists are empty again after each pass, so the figures of one pass do not add to
    // the next.
    EXPECT_TRUE(holder.UnsupportedKeys.empty());
    EXPECT_EQ(holder.nullTextCount, 0);
}

TEST_F(LanguageChoiceTest, ActiveHoldersFollowAChangeAndAHiddenOneWaits) {
    engine::SceneObject& first = Screen("First");
    engine::SceneObject& second = Screen("Second");
    engine::SceneObject& hidden = Screen("Hidden");
    engine::Text& a = Label(first, "PAUSED");
    engine::Text& b = Label(second, "RESUME");
    engine::Text& c = Label(hidden, "NEXT");
    // Hidden before the first frame, so this holder has not started yet when the language changes.
    hidden.SetActive(false);
    Step();
    LocalizationManager::instance().SaveNextAvailableLanguage(true);
    // The result is the number of holders refreshed: two of the three, as the hidden one is left
    // out.
    EXPECT_EQ(LocalizationObjectReferences::RefreshAll(), 2);
    EXPECT_EQ(a.GetText(), "PAUSE");
    EXPECT_EQ(b.GetText(), "WEITER");
    EXPECT_EQ(c.GetText(), "NEXT") << "a holder on a hidden panel keeps its texts";
    hidden.SetActive(true);
    Step();
    // On starting, the holder writes its labels in the language loaded by then, with no further
    // refresh. NEXT and RESUME are both "WEITER" in German.
    EXPECT_EQ(c.GetText(), "WEITER") << "until it starts";
}

TEST_F(LanguageChoiceTest, TheMenusLanguageButtonStepsAndEveryLabelFollows) {
    Load("Menu");
    Tap("btnSettings");
    // Gives the settings panel time to open before the language button in it is tapped.
    Step(30);
    Tap("btnLanguage");
    engine::SceneObject* caption = Object("language");
    engine::SceneObject* flag = Object("iconLanguage");
    ASSERT_TRUE(caption && flag);
    EXPECT_EQ(caption->GetComponent<engine::Text>()->GetText(), "LANGUAGE");
    // The game starts in English, so the first step is German and the fourth closes the round.
    const struct {
        const char* code;
        const char* caption;
    } steps[] = {{"de-DE", "SPRACHE"}, {"fr-FR", "LANGUE"}, {"es-ES", "IDIOMA"}, {"en-US", "LANGUAGE"}};
    for (const auto& s : steps) {
        // One tap has to change three things together: the stored code, the caption and the flag,
        // whose sprite is named after the code. The same two objects are read after each step, so
        // they are updated in place.
        Tap("btnNextLanguage");
        EXPECT_EQ(PlayerPrefs::GetString(kKey), s.code);
        EXPECT_EQ(caption->GetComponent<engine::Text>()->GetText(), s.caption);
        EXPECT_EQ(flag->GetComponent<engine::Image>()->SpriteName(), s.code);
    }
}

}  // namespace
}  // namespace meta::test
