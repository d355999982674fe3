#pragma once
// The two damage messages the weapons send by name, interned once: "ChangeHealth" with a signed
// amount (negative is damage) up the parent chain of what was hit, reaching the car health modules,
// and "OnHit" with a positive magnitude, reaching destructible obstacles.

#include "engine/Message.hpp"

namespace damage {

inline engine::MessageId ChangeHealth() {
    static const engine::MessageId id = engine::Msg("ChangeHealth");
    return id;
}

inline engine::MessageId OnHit() {
    static const engine::MessageId id = engine::Msg("OnHit");
    return id;
}

}  // namespace damage
