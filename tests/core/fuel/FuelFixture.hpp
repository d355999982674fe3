#pragma once
// A headless engine on a driven clock with economy settings of our choosing, the fuel record set
// before the fuel logic starts, and fake notification and achievement services.

#include <fstream>
#include <string>
#include <vector>

#include "core/DateTexts.hpp"
#include "core/GameEnergyLogic.hpp"
#include "core/Progress.hpp"
#include "core/RecordsFixture.hpp"

namespace fuel::test {

/// Records what the fuel logic asks of the services.
struct FakeServices {
    struct Scheduled {
        int kind;
        std::string title;
        std::string text;
        double seconds;
        int number;
    };
    std::vector<Scheduled> scheduled;
    std::vector<int> cancelled;
    std::vector<int> spent;
    int nextNumber = 100;

    GameEnergyLogic::Services Bind() {
        GameEnergyLogic::Services s;
        s.schedule = [this](int kind, const std::string& title, const std::string& text, double seconds) {
            scheduled.push_back({kind, title, text, seconds, nextNumber});
            return nextNumber++;
        };
        s.cancel = [this](int number) { cancelled.push_back(number); };
        s.onSpendFuel = [this](int amount) { spent.push_back(amount); };
        return s;
    }
};

class FuelTest : public records::test::RecordsTest {
protected:
    void SetUp() override {
        GameEnergyLogic::SetServices(fake_.Bind());
        WriteSettings(50, 5, 3);
    }
    void TearDown() override {
        GameEnergyLogic::SetServices({});
        RecordsTest::TearDown();
    }

    /// Writes the economy settings asset the engine reads on first use (capacity 50, 5 per start and
    /// 3 minutes per unit unless a test writes others before starting the fuel logic).
    void WriteSettings(int maxValue, int eachStart, int restoreMinutes) {
        std::filesystem::create_directories(assets_.Path() / "settings");
        std::ofstream(assets_.Path() / "settings" / "PriceConfigSettings.xml")
            << "<PriceConfig><energy><fuelPack1>30</fuelPack1><fuelPack1Price>12</fuelPack1Price>"
            << "<eachStart>" << eachStart << "</eachStart><restoreTime>" << restoreMinutes
            << "</restoreTime><maxValue>" << maxValue << "</maxValue></energy></PriceConfig>";
    }

    /// Puts a fuel record in place, then starts the fuel logic.
    static void Start(int energy, std::string lastAddedDate, bool isInfinite = false) {
        Progress::GameEnergy record;
        record.energy = energy;
        record.lastAddedDate = std::move(lastAddedDate);
        record.isInfinite = isInfinite;
        Progress::gameEnergy(record);
        GameEnergyLogic::Init();
    }

    /// The fuel text of the local moment `seconds` from now.
    static std::string FuelTextIn(double seconds) {
        return WriteFuelText(DateTime::Now().AddSeconds(seconds));
    }

    /// Seconds from the stored refill moment to now.
    static double SecondsSinceStoredRefill() {
        const DateTime now = DateTime::Now();
        return now.SecondsSince(ReadFuelText(Progress::gameEnergy().lastAddedDate.value_or(""), now));
    }

    /// The numbers recorded under the full-tank name.
    static std::vector<int> RecordedFullTankNumbers() {
        std::vector<int> numbers;
        for (const auto& n : Progress::notifications().notifications) {
            if (n.name == GameEnergyLogic::notificationName) numbers.push_back(n.id);
        }
        return numbers;
    }

    FakeServices fake_;
};

}  // namespace fuel::test
