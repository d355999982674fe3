// The brumblemaw executable: registers every scene, then runs.

#include "app/GameScenes.hpp"
#include "engine/platform/App.hpp"

int main(int argc, char** argv) {
    engine::App app;
    app.AddScenes(RegisterGameScenes);
    return app.Run(argc, argv);
}
