#pragma once
// Two link buttons, to the privacy policy and to the terms of use. They start hidden; the scene
// reveals them when it wants them seen.

#include <string>

#include "engine/Component.hpp"
#include "engine/Object.hpp"

namespace engine {
class Button;
}

class Privacy_policy_terms_of_use : public engine::Component {
public:
    /// The link buttons.
    engine::Ref<engine::Button> PRIVACY_POLICY, TERMS_OF_USE;
    /// The privacy-policy and terms-of-use page addresses.
    std::string PP, TOU;

    void OnEnable() override;
    void OnDisable() override;
    /// Opens PP in the browser.
    void Privacy_policy() const;
    /// Opens TOU in the browser.
    void Terms_of_use() const;
};
