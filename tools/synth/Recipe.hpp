#pragma once
// A sound recipe: the voices and effects one clip is made of, read from an XML file in data/sounds/.
// The file's name (without .xml) is the clip's short name.
//
//   <sound duration="0.4" loop="false" gain="1" normalize="0.9" rate="44100">
//     <tone wave="sine" freq="880" to="1320" sweep="exp" start="0" length="0.1" gain="0.5">
//       <envelope attack="0.005" decay="0.05" sustain="0.4" release="0.1"/>
//       <lowpass cutoff="4000" to="400" q="0.7"/>
//     </tone>
//     <noise freq="3000" length="0.05" repeat="4" every="0.1"/>
//     <melody wave="triangle" tempo="120" gate="0.9" notes="C5/1 E5+G5/2 -/1 | A4"/>
//     <echo delay="0.12" feedback="0.35" mix="0.4"/>
//   </sound>
//
// Voices (tone, noise, melody) are layered; each may hold an envelope and effects (lowpass,
// highpass, echo) applied in order; effects directly under <sound> apply to the mix. Waves are
// sine, square (with duty), saw and triangle; every voice takes start, gain, repeat and every,
// vibrato-rate and vibrato-depth (semitones), tremolo-rate and tremolo-depth (0 to 1). A tone or
// noise sounds for `length` seconds (to the clip's end when left out) plus its release; a noise's
// freq is how often it draws a new value (every sample when left out). Melody notes are pitch names
// joined by '+' for chords, with a length in beats after '/' (1 when left out); '-' is a rest and
// '|' a bar line. A loop="true" clip gets what rings past its end folded back onto its start.
// Unknown names and values out of range are errors, so a typo stops the build.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

/// Attack, decay and release in seconds; sustain is a level from 0 to 1. The gate (the note's
/// length) ends the sustain; the release sounds after it.
struct Envelope {
    double attack = 0.005;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.01;
};

enum class EffectKind { Lowpass, Highpass, Echo };

/// A filter (cutoff in Hz, swept exponentially to `to` over the voice when `to` is set) or an echo.
struct Effect {
    EffectKind kind = EffectKind::Lowpass;
    double cutoff = 1000.0;
    std::optional<double> to;
    double q = 0.7071;
    double delay = 0.1;
    double feedback = 0.3;
    double mix = 0.5;
};

/// One step of a melody: the pitches sounding together (none for a rest) and its length in beats.
struct Note {
    std::vector<double> freqs;
    double beats = 1.0;
};

/// One layer of the clip: a tone or noise struck `repeat` times, or a melody of notes.
struct Voice {
    Wave wave = Wave::Sine;
    double freq = 440.0;       // pitch; for noise, how often a new random value is drawn
    std::optional<double> to;  // pitch at the end of the gate (a sweep)
    bool linearSweep = false;  // exponential sweeps unless asked
    double duty = 0.5;         // square waves: the part of a cycle that is high
    double start = 0.0;        // seconds from the clip's start
    double length = 0.0;       // gate in seconds; 0 means until the clip's end
    double gain = 1.0;
    double vibratoRate = 0.0;   // Hz
    double vibratoDepth = 0.0;  // semitones
    double tremoloRate = 0.0;   // Hz
    double tremoloDepth = 0.0;  // 0 to 1
    int repeat = 1;
    double every = 0.0;  // seconds between repeats
    std::uint32_t seed = 1;
    Envelope envelope;
    std::vector<Effect> effects;
    // A melody: notes played one after another from `start`.
    std::vector<Note> notes;
    double tempo = 120.0;  // beats a minute
    double gate = 0.9;     // part of each note's slot that is held
};

struct Recipe {
    std::string name;
    double duration = 1.0;
    bool loop = false;
    double gain = 1.0;
    std::optional<double> normalize;  // peak level the clip is scaled to
    int rate = 44100;
    std::vector<Voice> voices;
    std::vector<Effect> effects;  // applied to the mix of all voices
};

/// Reads a recipe; on failure returns nothing and sets `error` to a line naming the file and place.
std::optional<Recipe> LoadRecipe(const std::filesystem::path& file, std::string& error);

/// The frequency of a note name such as "A4", "C#5" or "Bb3"; nothing when it is not one.
std::optional<double> NoteFrequency(std::string_view name);

}  // namespace synth
