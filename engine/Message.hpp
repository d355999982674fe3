#pragma once
// Messages sent to components by method name, with one optional argument.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/Object.hpp"

namespace engine {

class SceneObject;
class Component;

/// An interned message name. Intern once (a static constant) and compare ids, never strings.
struct MessageId {
    std::uint32_t value = 0;
    constexpr bool operator==(const MessageId&) const = default;
};

/// Interns a message name; the same text always gives the same id.
MessageId Msg(std::string_view name);
/// The text of an interned name (for logs).
const std::string& MessageName(MessageId id);

/// The one argument a message carries: none, an int, a float, a text or an object.
using MessageArg = std::variant<std::monostate, int, float, std::string, Ref<SceneObject>>;

/// How a component type receives messages: a table of (name, thunk) filled once per type by the
/// type's static `DeclareMessages(MessageTable&)`. Thunks take the receiver and the argument.
class MessageTable {
public:
    using Thunk = bool (*)(Component&, const MessageArg&);
    struct Entry {
        MessageId id;
        Thunk thunk;
    };

    /// Registers member function `F` of component type `T` under `name`. `F` may take nothing, an
    /// int, a float (an int argument is widened), a text or a scene object.
    template <auto F>
    void On(std::string_view name);

    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

namespace detail {
template <class... P>
struct FirstArg {
    using type = void;
};
template <class P>
struct FirstArg<P> {
    using type = std::remove_cvref_t<P>;
};

template <auto F>
struct Thunk;

template <class C, class... P, void (C::*F)(P...)>
struct Thunk<F> {
    static_assert(sizeof...(P) <= 1, "a message receiver takes at most one argument");
    /// Calls the receiver; false when the argument does not fit its parameter.
    static bool Run(Component& c, const MessageArg& a) {
        C& self = static_cast<C&>(c);
        if constexpr (sizeof...(P) == 0) {
            (self.*F)();
            return true;
        } else {
            using A = typename FirstArg<P...>::type;
            if constexpr (std::is_same_v<A, float>) {
                if (const float* v = std::get_if<float>(&a)) return (self.*F)(*v), true;
                if (const int* i = std::get_if<int>(&a)) return (self.*F)(static_cast<float>(*i)), true;
                return false;
            } else if constexpr (std::is_same_v<A, SceneObject*>) {
                if (const auto* v = std::get_if<Ref<SceneObject>>(&a)) return (self.*F)(v->Get()), true;
                return false;
            } else {
                if (const A* v = std::get_if<A>(&a)) return (self.*F)(*v), true;
                return false;
            }
        }
    }
};
}  // namespace detail

template <auto F>
void MessageTable::On(std::string_view name) {
    entries_.push_back({Msg(name), &detail::Thunk<F>::Run});
}

}  // namespace engine
