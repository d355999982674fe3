#pragma once
// One piece of ground: a band whose top edge is a cubic Bezier curve through four control points,
// drawn as a textured triangle strip and, when asked, given a two-sided edge collider along its top
// so that cars drive on it. A surface strip (grass, snow, sand) is a second segment below the
// first that snaps to its parent and copies its curve with its own thickness, style and texture.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/render/MeshRenderer.hpp"

/// How the bottom edge follows the top.
enum class GroundStyle { STRAIGHT, BEZIER, PIPE };
/// How the texture is laid over the band.
enum class TextureStyle { FIXED_WIDTH, STRETCH, CONSTANT };

class EasyHill2DNode : public engine::Component {
public:
    /// Control points relative to the object's position; p1 is the start, p4 the end.
    engine::Vec2 p1;
    engine::Vec2 p2;
    engine::Vec2 p3;
    engine::Vec2 p4;
    /// Number of Bezier steps: the top edge gets elementNumber + 2 points.
    int elementNumber = 10;
    /// Texture repeats along x and y (meaning per texture style).
    float textureRepeatWidth = 33.0f;
    float textureRepeatHeight = 33.0f;
    /// Thickness of the band.
    float segmentHeight = 100.0f;
    /// Give the top edge a collider.
    bool groundCollider = true;
    /// Copy the parent segment's curve (surface strips).
    bool snapToParent = false;
    GroundStyle groundStyle = GroundStyle::BEZIER;
    TextureStyle textureStyle = TextureStyle::STRETCH;
    /// The top edge and the bottom edge (one point per top point), in world coordinates.
    std::vector<engine::Vec2> physicsVertices;
    std::vector<engine::Vec2> groundVertices;
    /// Sorting layer and order given to the renderer when the segment starts.
    std::string sortingLayer = "Ground";
    int sortingOrder = 0;

    /// Builds the mesh as soon as the segment exists in play.
    void Awake() override;
    /// Hands the sorting layer and order to the renderer.
    void Start() override;

    /// Rebuilds the edges, the mesh, its texture coordinates and the collider from the control
    /// points. A segment without a curve (no steps, or an end at its start's x), or one with a point
    /// or height out of range, is left empty with no collider shape: its vertices would be NaN.
    void calculateMesh();
    /// Rebuilds the mesh, texture coordinates and collider from the current edges (after the edges
    /// were edited in place).
    void UpdateMesh();
    /// Copies the parent segment's curve (local x 0, its control points and steps) and rebuilds.
    void SnapToParent();
    /// Unless this segment snaps itself, makes every active snapping segment at or below it follow.
    void SnapChildren();

    /// B(t) = (1 - t)^3 P1 + 3 (1 - t)^2 t P2 + 3 (1 - t) t^2 P3 + t^3 P4.
    static engine::Vec2 getBezierCoordinates(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d,
                                             float t);
    static engine::Vec2 getBezierCoordinates(float ax, float ay, float bx, float by, float cx, float cy,
                                             float dx, float dy, float t);
    /// The top edge of a curve through the four world points in n steps: n + 2 points, the first
    /// two both at the start. Written into `out` (cleared first).
    static void calculatePhysicVertices(engine::Vec2 w1, engine::Vec2 w2, engine::Vec2 w3, engine::Vec2 w4,
                                        int n, std::vector<engine::Vec2>& out);
    /// A new array of a's points followed by b's.
    static std::vector<engine::Vec2> CombineVector2Arrays(std::span<const engine::Vec2> a,
                                                          std::span<const engine::Vec2> b);

    /// True when the control points and steps describe a curve.
    bool HasCurve() const;
    /// Caps the steps at the level limit and checks that the segment lies where a mesh and a
    /// collider can be built (points and height finite and in range); false, logged, when not.
    bool Buildable();
    /// The mesh last built (the renderer draws a copy split at texture seams).
    const engine::MeshData& Mesh() const { return mesh_; }

private:
    void BottomEdge();
    void TextureCoordinates(engine::Vec2 origin);
    void Collider(engine::Vec2 origin);

    engine::MeshData mesh_;  // rebuilt in place: its buffers keep their capacity
};
