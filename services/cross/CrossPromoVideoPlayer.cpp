/*
 * Reads a clip card and puts its still picture into the panel's image. Parse either gives a clip
 * that has a still picture or none, and SetClip and Clear switch the image between that picture
 * and the idle colour.
 */
#include "services/cross/CrossPromoVideoPlayer.hpp"

#include <string>

#include <pugixml.hpp>

#include "engine/Log.hpp"
#include "engine/ui/Image.hpp"

std::optional<VideoClip> VideoClip::Parse(std::string_view name, std::string_view text) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return std::nullopt;
    const pugi::xml_node root = doc.child("VideoClip");
    VideoClip clip;
    clip.name = std::string(name);
    clip.codec = root.attribute("codec").value();
    clip.seconds = root.attribute("seconds").as_float();
    clip.still = root.attribute("still").value();
    // Checked this late without harm: a null root yields empty attributes. Codec and length are
    // optional, the still picture is not.
    if (!root || clip.still.empty()) return std::nullopt;
    return clip;
}

void CrossPromoVideoPlayer::SetClip(VideoClip clip) {
    engine::Debug::LogWarning(
        "Video clip " + clip.name + " (" + (clip.codec.empty() ? "unknown" : clip.codec) +
        ") cannot be decoded on this platform; showing its still picture " + clip.still);
    if (engine::Image* image = targetImage.Get()) {
        image->SetSprite(clip.still);
        image->color = {1.0f, 1.0f, 1.0f, 1.0f};
    }
    // Moved last, because the log line and the image above still read from clip.
    clip_ = std::move(clip);
}

void CrossPromoVideoPlayer::Clear() {
    clip_.reset();
    if (engine::Image* image = targetImage.Get()) {
        image->SetSprite("");
        image->color = idleColor;
    }
}
