#pragma once
// The promotion views as object templates, for the menus, level maps and result windows that host
// them, and the level billboards the level builder places:
//   "GUI/CrossPromoPanel"           the panel asking the weighted pick (title, clip, "CrossPromoBtn")
//   "GUI/CrossPromoPanelOneHeader"  the same drawing among its headers at random
//   "GUI/CrosspromoGUI"             the strip showing two of "PromoItem1".."PromoItem3"
//   "GUI/LinkQbx2", "GUI/LinkQbx3"  store buttons of the second and third game
//   "Decor_cross_promo", "Decor_cross_promo2"  billboards standing in a level
// Instantiate a GUI template under a canvas (or a widget on one). The developer scene
// "CrossPromoExample" shows them all.

#include <string>

namespace engine {
class SceneManager;
class SceneObject;
class Templates;
}  // namespace engine

namespace cross_views {

/// Template paths.
inline constexpr const char* kPanel = "GUI/CrossPromoPanel";
inline constexpr const char* kPanelOneHeader = "GUI/CrossPromoPanelOneHeader";
inline constexpr const char* kStrip = "GUI/CrosspromoGUI";
inline constexpr const char* kLinkQbx2 = "GUI/LinkQbx2";
inline constexpr const char* kLinkQbx3 = "GUI/LinkQbx3";

/// Fills `root` with the promotion panel: a header per game of the games asset (key "QBX" + n at
/// index n - 1, empty headers in any gap, at least four), each with its title object
/// "CrossPromoTitle_" + key under "CrossPromoTitles"; the clip widget "CrossPromoVideo" and the
/// button "CrossPromoBtn".
void BuildCrossPromoPanel(engine::SceneObject& root, bool useOnlyOneHeader);
/// Fills `root` with the two-of-three strip; its items are bound to the press handlers.
void BuildCrosspromoGUI(engine::SceneObject& root);
/// Fills `root` with a store button of the second game, or the third with `qbx3`.
void BuildLinkQbx2(engine::SceneObject& root, bool qbx3);
/// Fills `root` with a level billboard of the second game ("Decor_cross_promo") or the third
/// ("Decor_cross_promo2").
void BuildDecoration(engine::SceneObject& root, const std::string& sprite);

/// Registers every template above.
void RegisterTemplates(engine::Templates& templates);

}  // namespace cross_views

/// Registers the promotion templates and the developer scene "CrossPromoExample".
void RegisterCrossPromoScenes(engine::SceneManager& scenes);
