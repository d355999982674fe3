#pragma once
// Object templates of the social pieces, for the map screens that host them:
//   "GUI/FB_connect_Bonus"   the gift window for connecting to the social network, a canvas of its
//                            own drawn over the screen (buttons "FB_connect", "Close");
//   "GUI/MapFriendContainer" the friends box of one level cell, a widget to put under the cell
//                            (the cell wires its own ticket boxes into Boxes1..Boxes3).

namespace engine {
class SceneManager;
class Templates;
}  // namespace engine

/// Registers the templates above.
void RegisterSocialTemplates(engine::Templates& templates);
/// The same for the app's start-up list, which hands every registrar the scene manager; the
/// social pieces have no scene of their own.
void RegisterSocialScenes(engine::SceneManager& scenes);
