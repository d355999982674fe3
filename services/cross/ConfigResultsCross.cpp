#include "services/cross/ConfigResultsCross.hpp"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

#include "core/Progress.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/net/WebRequest.hpp"

namespace {

using Entry = ConfigResultsCross::PercentCrossPromoResults;
using Json = nlohmann::json;

// The document holds five keys; anything far larger or deeper is not a weights document, and is
// refused before it is built (a deep one would exhaust the stack of the code that walks it).
constexpr std::size_t kMaxBodyBytes = 64 * 1024;
constexpr int kMaxDepth = 16;

constexpr const char* kGameKeys[] = {"QBX2", "QBX3", "QBX4", "QBX5"};
constexpr const char* kFirstShowKey = "FirstShow";
constexpr const char* kFallbackKey = "QBX5";

/// A whole number in the range of an int. Remote weights are outside input, so anything else
/// (null, a list, a fraction in text, a number too large) is a failed conversion.
std::optional<std::int64_t> ToWholeNumber(const Json& value) {
    if (value.is_number_integer() && value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) {
        // Half-way values round to even, as a conversion of a number to an integer does.
        const double d = std::nearbyint(value.get<double>());
        if (!(std::abs(d) < 9.0e18)) return std::nullopt;
        return static_cast<std::int64_t>(d);
    }
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        const std::size_t first = s.find_first_not_of(" \t");
        const std::size_t last = s.find_last_not_of(" \t");
        if (first == std::string::npos) return std::nullopt;
        const char* begin = s.data() + first + (s[first] == '+' ? 1 : 0);
        const char* end = s.data() + last + 1;
        std::int64_t n = 0;
        const auto [ptr, ec] = std::from_chars(begin, end, n);
        if (ec != std::errc{} || ptr != end) return std::nullopt;
        return n;
    }
    return std::nullopt;
}

/// The weight of a value: a negative one counts as 0; none when it is no whole number of int range.
std::optional<int> ToWeight(const Json& value) {
    const std::optional<std::int64_t> n = ToWholeNumber(value);
    if (!n || *n > std::numeric_limits<int>::max() || *n < std::numeric_limits<int>::min())
        return std::nullopt;
    return *n < 0 ? 0 : static_cast<int>(*n);
}

/// Walks a document without building it: checks its nesting and lists the top-level keys in the
/// document's order (each once), which the map the document is read into does not keep.
class TopLevelKeys final : public nlohmann::json_sax<Json> {
public:
    std::vector<std::string> keys;
    bool tooDeep = false;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool key(string_t& k) override {
        if (depth_ == 1 && seen_.insert(k).second) keys.push_back(k);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    bool Enter() {
        tooDeep = ++depth_ > kMaxDepth;
        return !tooDeep;
    }
    bool Leave() {
        --depth_;
        return true;
    }

    int depth_ = 0;
    std::set<std::string> seen_;
};

std::string ToText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::string Setting(const char* name) {
    return engine::Engine::Get()
        .GetAssets()
        .Settings(ConfigResultsCross::kSettingsName)
        .document_element()
        .child(name)
        .text()
        .as_string();
}

}  // namespace

void ConfigResultsCross::Enable() {
    listPercents.clear();
    StopCoroutine("LoadInfo");
    // The stopped routine's transfer would go on with nobody to read it, and the new one would wait
    // behind it on a server that answers one connection at a time; it ends here, quietly.
    if (request_) request_->Abort("a new download of the weights started");
    request_.reset();
    StartCoroutine(LoadInfo(), "LoadInfo");
}

engine::Routine ConfigResultsCross::LoadInfo() {
    listPercents.clear();
    const auto request = engine::net::WebRequest::Get(Setting("weightsUrl"));
    request_ = request;
    co_await request;
    request_.reset();
    if (request->Failed()) {
        engine::Debug::LogWarning("Cross-promotion weights from " + request->LogAddress() + " not loaded (" +
                                  request->Error() + "); using the built-in weights");
        listPercents = BuiltInWeights();
        co_return;
    }
    // A body that is no JSON object (or is refused) counts as a failed transfer and keeps the
    // built-in shares; a value that does not convert ends the reading and keeps the entries read
    // before it.
    const ReadResult read = ReadDocument(request->Body(), listPercents, firstShow);
    if (read == ReadResult::NotAnObject || read == ReadResult::Refused) listPercents = BuiltInWeights();
}

ConfigResultsCross::ReadResult ConfigResultsCross::ReadDocument(std::string_view body,
                                                                std::vector<PercentCrossPromoResults>& list,
                                                                std::string& firstShowKey) {
    if (body.size() > kMaxBodyBytes) {
        engine::Debug::LogError("Cross-promotion weights: the document has " + std::to_string(body.size()) +
                                " bytes, more than " + std::to_string(kMaxBodyBytes) + "; not read");
        return ReadResult::Refused;
    }
    TopLevelKeys order;
    const bool walked = Json::sax_parse(body, &order);
    if (order.tooDeep) {
        engine::Debug::LogError("Cross-promotion weights: the document nests deeper than " +
                                std::to_string(kMaxDepth) + " levels; not read");
        return ReadResult::Refused;
    }
    const Json doc = walked ? Json::parse(body, nullptr, false) : Json();
    if (!doc.is_object()) {
        engine::Debug::LogError("Cross-promotion weights: the document is not a JSON object");
        return ReadResult::NotAnObject;
    }
    engine::Debug::Log("Cross-promotion weights: a document of " + std::to_string(body.size()) +
                       " bytes with " + std::to_string(order.keys.size()) + " keys");
    for (const std::string& key : order.keys) {
        const Json& value = doc.at(key);
        for (const char* game : kGameKeys) {
            if (key.find(game) == std::string::npos) continue;
            const std::optional<int> weight = ToWeight(value);
            if (!weight) {
                engine::Debug::LogError("Cross-promotion weights: the value of \"" + key +
                                        "\" is not a whole number of int range");
                return ReadResult::BadValue;
            }
            list.push_back({game, *weight});
        }
        if (key.find(kFirstShowKey) != std::string::npos) firstShowKey = ToText(value);
    }
    return ReadResult::Read;
}

std::string ConfigResultsCross::GetRandomGameName() {
    Progress::Settings& settings = Progress::settings();
    if (settings.showFirstCrossPromo) {
        settings.showFirstCrossPromo = false;
        if (!firstShow.empty()) return firstShow;
    }
    const std::int64_t sum = SumOfWeights(listPercents);
    const std::int64_t r =
        sum > 0 ? static_cast<std::int64_t>(engine::Random::Next() % static_cast<std::uint64_t>(sum)) : 0;
    return PickByDraw(listPercents, r);
}

std::string ConfigResultsCross::PickByDraw(const std::vector<PercentCrossPromoResults>& list,
                                           std::int64_t r) {
    std::int64_t lower = 0;
    for (const PercentCrossPromoResults& entry : list) {
        const std::int64_t upper = lower + entry.percent;
        if (lower <= r && r <= upper) return entry.namePrj;
        lower = upper;
    }
    return kFallbackKey;
}

std::int64_t ConfigResultsCross::SumOfWeights(const std::vector<PercentCrossPromoResults>& list) {
    std::int64_t sum = 0;
    for (const PercentCrossPromoResults& entry : list) sum += entry.percent;
    return sum;
}

std::vector<ConfigResultsCross::PercentCrossPromoResults> ConfigResultsCross::BuiltInWeights() {
    return {{"QBX2", 15}, {"QBX3", 15}, {"QBX4", 15}, {"QBX5", 55}};
}
