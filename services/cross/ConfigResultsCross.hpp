#pragma once
// The weights of the cross-promotion: which of the maker's other games a promotion view shows is
// drawn at random with weights read once per start from a small remote JSON document, so the
// shares can change without a release. Until the download ends (or when it fails) the built-in
// weights 15, 15, 15, 55 or the fallback key "QBX5" are used.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/SceneSingleton.hpp"

namespace engine::net {
class WebRequest;
}  // namespace engine::net

class ConfigResultsCross
    : public engine::Component,
      public engine::SceneSingleton<ConfigResultsCross, engine::SingletonLife::Persistent> {
public:
    /// One weighted key of a promoted game.
    struct PercentCrossPromoResults {
        std::string namePrj;
        int percent = 0;
        bool operator==(const PercentCrossPromoResults&) const = default;
    };

    /// Clears the weights and starts the download routine over (a running one is stopped, and its
    /// transfer ended).
    void Enable();
    /// The key of the game to show next: the first-show key once per player, else a weighted draw.
    std::string GetRandomGameName();

    /// The key the draw `r` (0 to the sum of the weights minus 1) picks from `list`; both bounds of
    /// an entry are inclusive, so a draw on a boundary goes to the earlier entry. "QBX5" when no
    /// entry matches.
    static std::string PickByDraw(const std::vector<PercentCrossPromoResults>& list, std::int64_t r);
    /// The sum of the weights, in 64 bits.
    static std::int64_t SumOfWeights(const std::vector<PercentCrossPromoResults>& list);
    /// How reading the weights document ended.
    enum class ReadResult { Read, NotAnObject, BadValue, Refused };
    /// Reads the weights document into `list` and `firstShow`, logging its size; a body that is no
    /// JSON object, is larger than 64 KiB or nests deeper than 16 levels (refused before it is
    /// built), or a value that does not convert is logged as an error.
    static ReadResult ReadDocument(std::string_view body, std::vector<PercentCrossPromoResults>& list,
                                   std::string& firstShow);
    /// The weights used when the download fails.
    static std::vector<PercentCrossPromoResults> BuiltInWeights();

    /// The weighted keys, in the order they were added.
    std::vector<PercentCrossPromoResults> listPercents;
    /// The key to show the very first time; empty when the document names none.
    std::string firstShow;

    /// Name of the holder's scene object.
    static constexpr const char* kObjectName = "_ConfigResultsCross";
    /// Settings asset holding the document's address.
    static constexpr const char* kSettingsName = "CrossPromoService";

private:
    engine::Routine LoadInfo();

    /// The download in flight, so that a new Enable ends it.
    std::shared_ptr<engine::net::WebRequest> request_;
};
