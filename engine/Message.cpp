/*
 * Interns message names in one process-wide table that Msg fills on first use and MessageName
 * reads back by index.
 */
#include "engine/Message.hpp"

#include <deque>
#include <unordered_map>

#include "engine/Log.hpp"

namespace engine {
namespace {
struct Names {
    std::unordered_map<std::string, std::uint32_t> ids;
    // A deque keeps references handed out by MessageName valid while later names are appended.
    std::deque<std::string> texts{""};  // id 0 is "no message"
};
Names& names() {
    static Names n;
    return n;
}
}  // namespace

MessageId Msg(std::string_view name) {
    Names& n = names();
    const std::string key(name);
    if (auto it = n.ids.find(key); it != n.ids.end()) return {it->second};
    const auto id = static_cast<std::uint32_t>(n.texts.size());
    n.texts.push_back(key);
    n.ids.emplace(key, id);
    return {id};
}

const std::string& MessageName(MessageId id) {
    const Names& n = names();
    return id.value < n.texts.size() ? n.texts[id.value] : n.texts[0];
}

}  // namespace engine
