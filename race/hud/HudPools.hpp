#pragma once
// The HUD's two small pools, preloaded when a race is built: floating labels ("BonusMessage") and
// map thumbs ("Thumb", the enemy markers of the position bar). Neither grows: the label pool hands
// its first label out again when all are in use, the thumb pool hands out nothing.

#include <vector>

#include "core/PoolBase.hpp"
#include "engine/Object.hpp"

namespace engine {
class AnimationPlayer;
class Image;
class SceneObject;
class Text;
}  // namespace engine

class LabelPool : public PoolBase, public PoolSingleton<LabelPool> {
public:
    /// One floating label: its object, the first animation and the first text in it.
    struct LabelObject {
        engine::Ref<engine::SceneObject> transform;
        engine::Ref<engine::AnimationPlayer> animation;
        engine::Ref<engine::Text> label;
        /// Wraps a copy and switches it on.
        explicit LabelObject(engine::SceneObject& object);
    };

    std::vector<LabelObject> labelList;

    /// Preloads `count` labels, wraps them and switches them all off.
    static void Init(int count);
    /// The first label not in use; when all are, logs "No free labels!!!", stops the first one's
    /// animation and hands it out again. Null while the pool holds none.
    static LabelObject* GetLabelObject();

    static constexpr const char* kTemplate = "BonusMessage";
    static constexpr const char* kObjectName = "LabelPool";
    static constexpr const char* kNoFree = "No free labels!!!";
};

class ThumbsPool : public PoolBase, public PoolSingleton<ThumbsPool> {
public:
    /// One map thumb: its object and the first image in it, and the folder it lives in while free.
    struct ThumbObject {
        engine::Ref<engine::SceneObject> transform;
        engine::Ref<engine::Image> sprite;
        engine::Ref<engine::SceneObject> home;
        /// No thumb (a marker the empty pool could not give).
        ThumbObject() = default;
        explicit ThumbObject(engine::SceneObject& object);
    };

    std::vector<ThumbObject> thumbsList;

    static void Init(int count);
    /// The first thumb not in use, or null (logged "No free thumbs!!!") when all are.
    static ThumbObject* GetThumbObject();
    /// Takes a thumb back: switched off and put back in its folder.
    static void Return(const ThumbObject& thumb);

    static constexpr const char* kTemplate = "Thumb";
    static constexpr const char* kObjectName = "ThumbsPool";
    static constexpr const char* kNoFree = "No free thumbs!!!";
};
