#pragma once
// Label holders: one per screen or panel with translated labels. A holder keeps pairs of a text
// key and a label, writes the loaded language's texts into its labels when it starts, and again
// whenever it is refreshed after a change of language (RefreshAll refreshes every active one).
// There is no language-changed event: a holder on an inactive panel keeps its texts until it
// starts or is refreshed.
//
// Setting one up in a scene builder: add the holder to the screen's root first, then pair each
// label that shows a fixed text with its key as the label is made:
//
//   auto& texts = root.AddComponent<LocalizationObjectReferences>();
//   texts.AddLabel("PAUSED", Words(Box("paused", ...), "", 28, kInk));
//
// or, where the builder does not hold the holder, let the label join the nearest one above it:
//
//   LocalizationObjectReferences::Localize("PAUSED", Words(Box("paused", ...), "", 28, kInk));
//
// Both write the text at once too, so the screen reads right before its first frame. A label
// whose text code fills in later (a "LEVEL *" caption given its number) stays out of the holder:
// a refresh would put the "*" back. Keys are explained in core/Texts.hpp.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"

namespace engine {
class LanguageDatabase;
class Text;
}  // namespace engine

/// A key of the text tables and the label that shows its text.
struct LocalizationPair {
    std::string StringKey;
    engine::Ref<engine::Text> UITextReference;
};

class LocalizationObjectReferences : public engine::Component {
public:
    /// The log line of pairs without a label; "{0}" is their count.
    static constexpr std::string_view kNullLabels =
        "Localization object has {0} null references text. Please check it";

    /// The pairs, in the order their texts are written.
    std::vector<LocalizationPair> Pairs;
    /// Keys missing from the table, gathered during one application of texts.
    std::string UnsupportedKeys;
    /// Pairs without a label, counted during one application.
    int nullTextCount = 0;

    /// Writes the loaded language's texts once.
    void Start() override;
    /// Writes the loaded language's texts into the labels.
    void RefreshLanguageLables();
    /// Writes the texts of `table` into the labels; a key the table lacks gets its English text
    /// (or the key), and is logged once per language.
    void SetLanguageToLabels(const engine::LanguageDatabase& table);
    /// Adds a pair and writes its text now; returns the label, so a builder can wrap the call
    /// that makes it.
    engine::Text& AddLabel(std::string_view key, engine::Text& label);

    /// Pairs `label` with the holder on its object or nearest above it (writing the text now); with
    /// none there it only writes the text. Returns the label.
    static engine::Text& Localize(std::string_view key, engine::Text& label);
    /// Refreshes every holder on an active object of the loaded scenes; returns how many.
    static int RefreshAll();
};
