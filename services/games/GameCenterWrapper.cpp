/*
 * Reads the cloud copy, decides whether to offer it, installs it on request and writes the
 * device's records back to the slot. Loading runs through callbacks: LoadGameSaves opens the slot,
 * OnSavedGameOpened starts the read and keeps the metadata, and OnSavedGameDataRead parses the
 * text, compares it with the device and may open the CloudGameSave window.
 * ReplaceLocalSaveFromCloud later works from the parsed copy kept in the static State.
 * SaveGameSave needs the metadata of an earlier open, so a slot must have been opened before a
 * save can succeed.
 */
#include "services/games/GameCenterWrapper.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>

#include <pugixml.hpp>

#include "core/DateCulture.hpp"
#include "core/DateTime.hpp"
#include "core/Game.hpp"
#include "core/Utilities.hpp"
#include "core/Xml.hpp"
#include "engine/Log.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Prefs.hpp"
#include "services/games/CloudGameSave.hpp"

namespace {

using engine::platform::SavedGameMetadata;
using engine::platform::SavedGameStatus;

/// Marks the wrapper's trace lines in the log.
constexpr const char* kTraceMarker = "[=========]";
constexpr const char* kNotLoaded = "Not loaded";
constexpr const char* kSavedGameAt = "Saved game at ";

// `loaded`, `levelNum` and `levelCoins` are set together by a valid read and describe the same
// copy. `temp` is set by a successful open and is the slot that saves go to.
struct State {
    bool inited = false;
    bool savesSubscribed = false;
    std::optional<GameCenterWrapper::CloudProgress> loaded;
    std::string levelNum = kNotLoaded;
    int levelCoins = -1;
    SavedGameMetadata temp;
};

State& TheState() {
    static State state;
    return state;
}

void Trace(std::string_view text) {
    engine::Debug::Log(std::string(kTraceMarker) + " " + std::string(text));
}

/// The highest open level counted over all packs.
int GlobalLevel(const Progress::Levels& levels) {
    return Utilities::LevelNumberGlobal(levels.Max_Active_Level, levels.Max_Active_Pack);
}

}  // namespace

GameCenterWrapper::CloudProgress::CloudProgress(bool current) {
    // With false the fields keep their defaults, the same result as the default constructor.
    if (!current) return;
    levels = Progress::levels();
    review = Progress::review();
    settings = Progress::settings();
    shop = Progress::shop();
    packInfo = Progress::packInfo();
    notification = Progress::notification();
    achievementsProgress = Progress::achievementsProgress();
    achievements = Progress::achievements();
    gameEnergy = Progress::gameEnergy();
    notifications = Progress::notifications();
}

std::string GameCenterWrapper::CloudProgress::ToXml() const {
    return xmlClassTemplate::XML::Serialize(*this);
}

std::optional<GameCenterWrapper::CloudProgress> GameCenterWrapper::CloudProgress::FromXml(
    std::string_view text) {
    // A copy without one of its records would leave that record at its defaults and wipe the
    // device's progress on a replace: such a copy is no copy.
    pugi::xml_document doc;
    // Empty text counts as a parse error in pugixml too, so a slot without data ends here.
    if (!doc.load_buffer(text.data(), text.size())) {
        engine::Debug::LogWarning("Cloud copy: the saved game is not XML");
        return std::nullopt;
    }
    const pugi::xml_node root = doc.child(kXmlName);
    if (!root) {
        engine::Debug::LogWarning("Cloud copy: the saved game holds no CloudProgress");
        return std::nullopt;
    }
    // The names must match those in Fields, and their number kFieldCount. Too few names would
    // still compile but leave null pointers at the end of the array, which the loop below would
    // pass to child().
    static constexpr std::array<const char*, kFieldCount> kElements{"levels",
                                                                    "review",
                                                                    "settings",
                                                                    "shop",
                                                                    "packInfo",
                                                                    "notification",
                                                                    "achievementsProgress",
                                                                    "achievements",
                                                                    "gameEnergy",
                                                                    "notifications"};
    // Only the presence of each element is tested, not its content; the first one missing is
    // logged and ends the check.
    for (const char* name : kElements) {
        if (!root.child(name)) {
            engine::Debug::LogWarning(std::string("Cloud copy: the saved game lacks ") + name);
            return std::nullopt;
        }
    }
    // The document above served the check alone; the deserializer gets the text and reads it
    // afresh.
    return xmlClassTemplate::XML::Deserialize<CloudProgress>(text);
}

GameCenterWrapper::DelAvailableSaveFound& GameCenterWrapper::OnAvailableSaveFound() {
    static DelAvailableSaveFound event;
    return event;
}

void GameCenterWrapper::SubscribeOnSavesLoaded() {
    State& s = TheState();
    if (s.savesSubscribed) return;
    // ResetForTests clears this flag and the event together, so the two always agree on whether
    // the handler is in place.
    s.savesSubscribed = true;
    OnAvailableSaveFound().Add(Game::OnSavesLoaded);
}

void GameCenterWrapper::Init() {
    State& s = TheState();
    if (s.inited) return;
    s.inited = true;
    engine::PlayerPrefs::GetInt(GP_CONNENTED, 1);
}

bool GameCenterWrapper::isInited() {
    return TheState().inited;
}

bool GameCenterWrapper::isLoggedIn() {
    return engine::platform::Games().IsSignedIn();
}

void GameCenterWrapper::isLoggedIn(bool /*value*/) {}

void GameCenterWrapper::LoadGameSaves() {
    if (!isLoggedIn()) return;
    Trace("LOADING PROGRESS ");
    OpenSavedGame(kSlotName);
}

void GameCenterWrapper::OpenSavedGame(const std::string& filename) {
    Trace("OpenSavedGame");
    engine::platform::Games().OpenSavedGame(filename, OnSavedGameOpened);
}

void GameCenterWrapper::OnSavedGameOpened(SavedGameStatus status, const SavedGameMetadata& game) {
    // A failed open leaves `temp` as it was, so an earlier open slot stays the target of saves.
    if (status != SavedGameStatus::Success) return;
    Trace("OnSavedGameOpened");
    LoadGameData(game);
    // This is what makes later saves possible: SaveGame refuses metadata that is not open.
    TheState().temp = game;
}

void GameCenterWrapper::LoadGameData(const SavedGameMetadata& game) {
    Trace("LoadGameData");
    engine::platform::Games().ReadSavedGame(game, OnSavedGameDataRead);
}

// A failed read or an unusable copy withdraws the pending offer by clearing foundProgress and
// leaves the previously loaded copy in place. A usable copy replaces it and is then weighed
// against the device.
void GameCenterWrapper::OnSavedGameDataRead(SavedGameStatus status, const std::vector<std::uint8_t>& data) {
    if (status != SavedGameStatus::Success) {
        Progress::shop().foundProgress = false;
        return;
    }
    Trace("OnSavedGameDataReadSuccess");
    const std::string text(data.begin(), data.end());
    std::optional<CloudProgress> cloud = CloudProgress::FromXml(text);
    if (!cloud) {
        // Read as a failed read: the player is not asked, and the device keeps its records.
        Progress::shop().foundProgress = false;
        return;
    }
    State& s = TheState();
    // Kept before the comparison, so the accessors return this copy even when it is not offered.
    s.loaded = std::move(cloud);
    const int cloudCoins = s.loaded->shop.currency;
    const int deviceCoins = Progress::shop().currency;
    // Both levels are counted over all packs, since a level number within a pack cannot be
    // compared without its pack.
    const int cloudLevel = GlobalLevel(s.loaded->levels);
    const int deviceLevel = GlobalLevel(Progress::levels());
    s.levelCoins = cloudCoins;
    s.levelNum = std::to_string(cloudLevel);
    engine::Debug::Log("CURENCY ====>>> " + std::to_string(cloudCoins) + " : " + std::to_string(deviceCoins));
    engine::Debug::Log("LEVELS ====>>> " + std::to_string(cloudLevel) + " : " + std::to_string(deviceLevel));
    // The copy is passed over only when it is behind in both values. Against a device with 80
    // coins at level 10, a copy with 50 coins at level 12 is offered and one with 50 coins at
    // level 9 is not. A tie in either value is enough for an offer.
    if (cloudCoins < deviceCoins && cloudLevel < deviceLevel) return;
    engine::Debug::Log("Invoking Saves Found Event");
    ShowCloudProgress();
}

void GameCenterWrapper::ShowCloudProgress() {
    // The flag must already be set for the window to open. Closing the window clears it, so the
    // offer does not return until the flag is set again.
    if (!Progress::shop().foundProgress) return;
    const State& s = TheState();
    CloudGameSave::ShowWithText(s.levelNum, s.levelCoins);
}

void GameCenterWrapper::ReplaceLocalSaveFromCloud() {
    const State& s = TheState();
    // Without a valid read there is nothing to install, and no record is touched.
    if (!s.loaded) return;
    engine::Debug::Log(std::string("REPLACING ") + CloudProgress::kXmlName);
    const CloudProgress& cloud = *s.loaded;
    Progress::levels(cloud.levels);
    Progress::review(cloud.review);
    Progress::settings(cloud.settings);
    Progress::packInfo(cloud.packInfo);
    Progress::shop(cloud.shop);
    Progress::notification(cloud.notification);
    Progress::gameEnergy(cloud.gameEnergy);
    // The notifications record names reminders by the numbers the other device's service gave
    // them: here they would cancel nothing (or someone else's), and this device's reminders would
    // stand twice. The device keeps its own.
}

// Takes a snapshot of all ten records, including the three that a replace does not install, and
// hands its XML to SaveGame as bytes.
void GameCenterWrapper::SaveGameSave() {
    if (!isLoggedIn()) return;
    engine::Debug::Log("SaveGameSave");
    const std::string text = CloudProgress(true).ToXml();
    SaveGame(TheState().temp, std::vector<std::uint8_t>(text.begin(), text.end()), kPlayedTimeTicks);
}

void GameCenterWrapper::SaveGame(const SavedGameMetadata& game, const std::vector<std::uint8_t>& savedData,
                                 std::int64_t playedTimeTicks) {
    Trace("SaveGame");
    if (!game.IsOpen()) {
        // Nothing was opened yet: there is no slot to write to.
        engine::Debug::LogWarning("Cloud copy: no saved game open, nothing saved");
        return;
    }
    engine::platform::SavedGameUpdate update;
    update.playedTimeTicks = playedTimeTicks;
    update.description = kSavedGameAt + GeneralDateTimeText(DateTime::Now(), CurrentDateCulture());
    // The cover is optional: when the screen cannot be read it stays empty and the save goes
    // ahead.
    update.cover = getScreenshot();
    engine::platform::Games().CommitSavedGame(game, update, savedData, OnSavedGameWritten);
}

void GameCenterWrapper::OnSavedGameWritten(SavedGameStatus status, const SavedGameMetadata& /*game*/) {
    // Logged for every status; only the second line tells that the write succeeded.
    Trace("OnSavedGameWritten");
    if (status == SavedGameStatus::Success) Trace("OnSavedGameWrittenSuccess");
}

std::optional<engine::platform::CoverPicture> GameCenterWrapper::getScreenshot() {
    engine::Display* display = engine::Display::Current();
    if (display == nullptr || display->Renderer() == nullptr) return std::nullopt;
    const int screenW = display->Width();
    const int screenH = display->Height();
    // The area is as wide as the screen and 700/1024 of that high, taken from the lower-left
    // corner; it is clamped to the picture and to the screen so no read runs past either.
    const int w = std::min(screenW, kCoverWidth);
    // The product is formed in 64 bits and divided last, which avoids overflow and early rounding.
    // A 480x800 screen gives 480 * 700 / 1024 = 328 rows; a 1920x1080 screen gives 1312, cut to
    // 700.
    const int h = std::min({static_cast<int>(static_cast<long long>(screenW) * kCoverHeight / kCoverWidth),
                            screenH, kCoverHeight});
    engine::platform::CoverPicture picture;
    picture.width = kCoverWidth;
    picture.height = kCoverHeight;
    // The picture has its full size whatever the screen, and pixels the area does not reach stay
    // zero.
    picture.rgba.assign(static_cast<std::size_t>(kCoverWidth) * kCoverHeight * 4, 0);
    // A very narrow screen can round to no rows at all (width 1 gives 700 / 1024 = 0); the blank
    // picture is returned then.
    if (w <= 0 || h <= 0) return picture;
    std::vector<std::uint8_t> area(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // SDL counts y from the top, so the lower-left area starts at screenH - h: 1080 - 700 = 380.
    const SDL_Rect rect{0, screenH - h, w, h};
    // RGBA32 names the byte order R, G, B, A on every platform. The last argument is the length of
    // one row in bytes, and SDL returns nonzero on failure.
    if (SDL_RenderReadPixels(display->Renderer(), &rect, SDL_PIXELFORMAT_RGBA32, area.data(), w * 4) != 0) {
        engine::Debug::LogWarning(std::string("Cloud copy: cannot read the screen: ") + SDL_GetError());
        return std::nullopt;
    }
    // The area fills the picture from its lower-left corner too; picture rows run top down.
    const int top = kCoverHeight - h;
    // Copied row by row, because the two buffers have different row lengths. For an 800x480
    // screen, area rows of 3200 bytes go into picture rows of 4096 bytes, beginning at row 700 -
    // 480 = 220.
    for (int row = 0; row < h; ++row) {
        std::copy_n(area.begin() + static_cast<std::ptrdiff_t>(row) * w * 4, w * 4,
                    picture.rgba.begin() + (static_cast<std::ptrdiff_t>(top + row) * kCoverWidth * 4));
    }
    return picture;
}

void GameCenterWrapper::DeleteGameData(const std::string& filename) {
    Trace("OpenSavedGame");
    // Deleting takes the metadata that opening delivers, hence the open first. Unlike
    // OnSavedGameOpened, this callback does not store it in `temp`.
    engine::platform::Games().OpenSavedGame(filename,
                                            [](SavedGameStatus status, const SavedGameMetadata& game) {
                                                if (status == SavedGameStatus::Success)
                                                    engine::platform::Games().DeleteSavedGame(game);
                                            });
}

// The reference looks into the static state, so the next valid read changes what it shows; take a
// copy to keep the values.
const std::optional<GameCenterWrapper::CloudProgress>& GameCenterWrapper::loadedCloudProgress() {
    return TheState().loaded;
}

const std::string& GameCenterWrapper::loadedLevelNum() {
    return TheState().levelNum;
}

// Like the level text, this keeps the value of the last valid read when a later read fails.
int GameCenterWrapper::loadedLevelCoins() {
    return TheState().levelCoins;
}

const SavedGameMetadata& GameCenterWrapper::temp() {
    return TheState().temp;
}

void GameCenterWrapper::ResetForTests() {
    // Closes no slot: the metadata is merely forgotten, and saves are refused until the next open.
    TheState() = State{};
    OnAvailableSaveFound().Clear();
}
