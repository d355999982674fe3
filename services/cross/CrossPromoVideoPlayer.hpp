#pragma once
// The looping clip of the promotion panel. A clip in the asset store is a card naming the stream
// phones play and the still picture of the clip. This build carries no video decoder, so the
// player shows the clip's still picture in its image and says so in the log.

#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"

namespace engine {
class Image;
}

/// A promotion clip as loaded from the asset store.
struct VideoClip {
    /// The asset's path, for the log.
    std::string name;
    /// The stream's encoding, as phones read it.
    std::string codec;
    /// Length of one loop in seconds.
    float seconds = 0.0f;
    /// The still picture, "collection/sprite".
    std::string still;

    /// Reads a clip card ("<VideoClip codec=.. seconds=.. still=../>"); none when the text is no
    /// such card or names no still picture.
    static std::optional<VideoClip> Parse(std::string_view name, std::string_view text);
};

class CrossPromoVideoPlayer : public engine::Component {
public:
    /// The image the clip is shown in.
    engine::Ref<engine::Image> targetImage;
    /// Starts over at the end of the clip.
    bool isLooping = true;

    /// Sets the clip to play. Without a decoder the still picture is shown and a warning logged.
    void SetClip(VideoClip clip);
    /// Takes the clip away; the image goes back to its colour without a picture.
    void Clear();
    /// The clip set last, if any.
    const std::optional<VideoClip>& Clip() const { return clip_; }
    /// Whether the clip's frames are playing; never in this build.
    bool IsPlaying() const { return false; }

    /// The image's colour while no clip is set.
    engine::Color idleColor{0.17f, 0.13f, 0.20f, 0.85f};

private:
    std::optional<VideoClip> clip_;
};
