/*
 * Ties two link buttons to their page addresses, which open through the consent service. Enabling
 * hides both buttons and attaches their listeners; disabling removes the listeners.
 */
#include "services/consent/Privacy_policy_terms_of_use.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/Selectable.hpp"
#include "services/consent/ConsentPlatform.hpp"

void Privacy_policy_terms_of_use::OnEnable() {
    if (engine::Button* b = PRIVACY_POLICY.Get()) {
        // The listener is attached although the button is hidden, so whoever reveals it only has
        // to activate it.
        b->Owner().SetActive(false);
        b->onClick.Add([this] { Privacy_policy(); });
    }
    if (engine::Button* b = TERMS_OF_USE.Get()) {
        b->Owner().SetActive(false);
        b->onClick.Add([this] { Terms_of_use(); });
    }
}

// Without this, each further enabling would add another listener and one tap would open the page
// several times.
void Privacy_policy_terms_of_use::OnDisable() {
    if (engine::Button* b = PRIVACY_POLICY.Get()) b->onClick.RemoveAll();
    if (engine::Button* b = TERMS_OF_USE.Get()) b->onClick.RemoveAll();
}

void Privacy_policy_terms_of_use::Privacy_policy() const {
    consent::OpenAddress(PP);
}

void Privacy_policy_terms_of_use::Terms_of_use() const {
    consent::OpenAddress(TOU);
}
