#pragma once
// Camera follow: a zoom tool that widens an orthographic camera's view when the car is fast or in
// the air and narrows it when the car is slow, and an offset tool that looks ahead of a fast car
// and keeps it inside a vertical band of the screen. CarFollow runs both every frame for the race.

#include "engine/Component.hpp"
#include "engine/Object.hpp"

namespace engine {
class Camera;
class Rigidbody2D;
class SceneObject;
}  // namespace engine

class FollowSystem : public engine::Component {
public:
    /// What both tools share.
    class Values {
    public:
        /// Above this speed the car is fast; below ActivateSpeed - 3 it is slow.
        float ActivateSpeed = 13.0f;
        /// Length of the ground probe below the car.
        float JumpHeight = 7.0f;
        /// Last camera x set by the offset tool.
        float targetX = 0.0f;
        engine::Ref<engine::SceneObject> player;
        engine::Ref<engine::Camera> MainCamera;

        /// Length of the velocity of the player's body (0 without one).
        float Speed() const;
        /// True when no ground lies within JumpHeight straight below the player.
        bool Airborne() const;

    protected:
        /// Stores the player (and its body, found once) and the camera.
        void Bind(engine::SceneObject& target, engine::Camera& camera);

    private:
        engine::Ref<engine::Rigidbody2D> body_;
    };

    class Zoom : public Values {
    public:
        /// Easing rate of the view size.
        float CameraMoveSpeedZoom = 3.0f;
        /// View size when fast; slow on the ground is 4 less, in the air 1 more.
        float ZoomOnSpeed = 16.0f;
        bool Enabled = false;

        /// Stores both and switches the tool on; the target starts at the camera's own size.
        void Start(engine::SceneObject& target, engine::Camera& camera);
        /// One frame.
        void ZoomTool();
        float Target() const { return currentZoom; }

    private:
        float currentZoom = 0.0f;
    };

    class Offset : public Values {
    public:
        /// Look-ahead of a fast car as a part of half the view's width from its centre.
        float xOffsetMax = 0.7f;
        /// Nothing reads it.
        float CameraMoveSpeedOffset = 0.1f;
        /// The band of the view's height a fast car is kept in.
        float MinYDistance = 0.3f;
        float MaxYDistance = 0.6f;
        bool Enabled = false;

        /// Stores both; a band given upside down becomes the middle line 0.5; switches the tool on.
        void Start(engine::SceneObject& target, engine::Camera& camera);
        /// One frame.
        void OffsetTool();
        float XOffset() const { return xOffset; }
        float YOffset() const { return yOffset; }

    private:
        float xOffset = 0.0f;
        float yOffset = 0.0f;
    };
};

/// The race's follower on the main camera.
class CarFollow : public FollowSystem {
public:
    Offset offset;
    Zoom zoom;

    /// Starts the offset tool, then the zoom tool, on `car` with the main camera.
    void StartFollow(engine::SceneObject& car);
    /// Switches both tools off; the camera stays where it is.
    void Stop();

    /// After the other per-frame work: zoom, then offset, unless the time scale is 0.
    void LateUpdate() override;
};

/// Developer example: starts both tools on the object tagged "CarMain" with the main camera when
/// it first runs, and never runs them.
class CameraExample : public FollowSystem {
public:
    Offset offset;
    Zoom zoom;

    void Start() override;
};
