// The brumblemaw executable: registers every scene, then runs.

#include "engine/demo/Demos.hpp"
#include "engine/platform/App.hpp"

int main(int argc, char** argv) {
    engine::App app;
    app.AddScenes(RegisterEngineDemo);
    app.AddScenes(RegisterWorldDemo);
    return app.Run(argc, argv);
}
