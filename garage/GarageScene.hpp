#pragma once
// The garage's templates: the loading cover "GarageLoad", the garage "Garage" (model, view and the
// window they show, with the preview's place and camera) and the ticket gift dialog
// "GUI/Confirm_tickets_window". Registered with the garage's doors into the race and the Back key.

namespace engine {
class SceneManager;
}

/// Registers the garage's templates and installs the garage's calls.
void RegisterGarage(engine::SceneManager& scenes);
