#pragma once
// Every scene of the game, for the executable and for the tools that play the whole game in-process
// (the career driver). Without a --scene the game starts in the first one registered: "PreSplash".

namespace engine {
class SceneManager;
}

/// Registers every scene of the game, in order (the layers table first, before any scene is built).
void RegisterGameScenes(engine::SceneManager& scenes);
