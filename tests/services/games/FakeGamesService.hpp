#pragma once
// A games service for tests: records every request and answers only when the test says so, with
// the statuses and slot bytes the test sets.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/GamesService.hpp"

namespace services::test {

class FakeGamesService final : public engine::platform::GamesService {
public:
    using Status = engine::platform::SavedGameStatus;
    using Metadata = engine::platform::SavedGameMetadata;

    struct Report {
        std::string id;
        double percent = 0.0;
        bool operator==(const Report&) const = default;
    };
    struct Score {
        std::string id;
        std::int64_t score = 0;
        bool operator==(const Score&) const = default;
    };
    struct Commit {
        Metadata slot;
        engine::platform::SavedGameUpdate update;
        std::vector<std::uint8_t> bytes;
    };

    /// What the fake saw, and what it answers; shared with the test after the service is installed.
    struct Record {
        bool signedIn = false;
        int achievementScreens = 0;
        int leaderboardScreens = 0;
        std::vector<Report> reports;
        std::vector<Score> scores;
        std::vector<std::string> opened;
        std::vector<Metadata> reads;
        std::vector<Commit> commits;
        std::vector<Metadata> deleted;

        Status openStatus = Status::Success;
        Status readStatus = Status::Success;
        Status commitStatus = Status::Success;
        std::vector<std::uint8_t> slotBytes;
        /// Answers not yet given, oldest first.
        std::vector<std::function<void()>> pending;

        /// Gives every answer waiting now (answers they cause wait for the next call).
        int Answer() {
            std::vector<std::function<void()>> due;
            due.swap(pending);
            for (auto& answer : due) answer();
            return static_cast<int>(due.size());
        }
        /// Answers until nothing more is asked.
        void AnswerAll() {
            while (Answer() > 0) {
            }
        }
        std::vector<std::string> ReportedIds() const {
            std::vector<std::string> ids;
            for (const Report& r : reports) ids.push_back(r.id);
            return ids;
        }
        void SetSlotText(const std::string& text) { slotBytes.assign(text.begin(), text.end()); }
    };

    /// Installs a fake and returns its record.
    static std::shared_ptr<Record> Install() {
        auto record = std::make_shared<Record>();
        engine::platform::SetGamesService(std::make_unique<FakeGamesService>(record));
        return record;
    }

    explicit FakeGamesService(std::shared_ptr<Record> record) : r_(std::move(record)) {}

    bool IsSignedIn() const override { return r_->signedIn; }
    void SetSignedIn(bool signedIn) override { r_->signedIn = signedIn; }
    void ShowAchievements() override { ++r_->achievementScreens; }
    void ShowLeaderboard() override { ++r_->leaderboardScreens; }
    void ReportProgress(const std::string& id, double percent, Done done) override {
        r_->reports.push_back({id, percent});
        Later([done](Record&) {
            if (done) done(true);
        });
    }
    void ReportScore(const std::string& id, std::int64_t score, Done done) override {
        r_->scores.push_back({id, score});
        Later([done](Record&) {
            if (done) done(true);
        });
    }
    void OpenSavedGame(const std::string& filename, Opened done) override {
        r_->opened.push_back(filename);
        Later([filename, done](Record& r) {
            Metadata meta;
            if (r.openStatus == Status::Success) meta.filename = filename;
            done(r.openStatus, meta);
        });
    }
    void ReadSavedGame(const Metadata& slot, Read done) override {
        r_->reads.push_back(slot);
        Later([done](Record& r) {
            done(r.readStatus, r.readStatus == Status::Success ? r.slotBytes : Bytes{});
        });
    }
    void CommitSavedGame(const Metadata& slot, const engine::platform::SavedGameUpdate& update,
                         const std::vector<std::uint8_t>& bytes, Opened done) override {
        r_->commits.push_back({slot, update, bytes});
        Later([slot, done](Record& r) { done(r.commitStatus, slot); });
    }
    void DeleteSavedGame(const Metadata& slot) override { r_->deleted.push_back(slot); }
    void ListSavedGames(Listed done) override {
        Later([done](Record&) { done(Status::Success, {}); });
    }
    void SelectSavedGame(const std::string& filename, Selected done) override {
        Later([filename, done](Record& r) { done(r.openStatus, Metadata{filename, {}, 0}); });
    }

private:
    using Bytes = std::vector<std::uint8_t>;
    /// Queues an answer; it reads the record when given, so the queue holds no owning pointer to it.
    void Later(std::function<void(Record&)> answer) {
        Record* r = r_.get();
        r_->pending.push_back([r, answer = std::move(answer)] { answer(*r); });
    }
    std::shared_ptr<Record> r_;
};

}  // namespace services::test
