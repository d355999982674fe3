/*
 * Turns the XML text of one sound recipe into a Recipe, or into a single error line that says
 * where it went wrong. LoadRecipe reads the file and hands its text to a Parser, which walks from
 * the root to the voices, and from each voice to its envelope, effects and notes. Each of these
 * elements has its attribute names checked before its values are read. A mistake at any depth
 * throws a RecipeError, which ends the parse at the first problem, and LoadRecipe turns it into
 * the caller's error string. NoteFrequency stands apart from the parser and supplies the pitches
 * for melodies.
 */
#include "Recipe.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string_view>

namespace synth {
namespace {

/// A recipe mistake, caught in LoadRecipe and turned into its error line.
struct RecipeError {
    // Starts with "line N: " from Where; LoadRecipe puts the file's path in front.
    std::string text;
};

// Shared ceiling for the clip's duration, a voice's start, length and repeat spacing, and the
// envelope's times. An echo's delay has its own lower limit.
constexpr double kMaxSeconds = 60.0;

/// Reads one XML file into a Recipe, checking every name and value so a typo fails the build.
class Parser {
public:
    explicit Parser(std::string text) : text_(std::move(text)) {}

    // Missing attributes fall back to the defaults in Recipe, except normalize, which stays empty
    // so that "not asked for" differs from any level. The name is left for LoadRecipe to fill in.
    Recipe Parse() {
        const pugi::xml_parse_result result = doc_.load_buffer(text_.data(), text_.size());
        if (!result) throw RecipeError{Where(result.offset) + result.description()};
        const pugi::xml_node root = doc_.document_element();
        if (std::string_view(root.name()) != "sound")
            throw RecipeError{Where(root) + "the root must be <sound>"};
        Allow(root, {"duration", "loop", "gain", "normalize", "rate"});
        Recipe r;
        r.duration = Number(root, "duration", 0.001, kMaxSeconds).value_or(r.duration);
        r.loop = Flag(root, "loop").value_or(false);
        r.gain = Number(root, "gain", 0.0, 16.0).value_or(r.gain);
        r.normalize = Number(root, "normalize", 0.01, 1.0);
        r.rate = static_cast<int>(Number(root, "rate", 8000.0, 96000.0).value_or(r.rate));
        for (const pugi::xml_node n : root.children()) {
            // Text between elements also shows up as child nodes and is passed over.
            if (n.type() != pugi::node_element) continue;
            const std::string_view tag = n.name();
            if (tag == "tone" || tag == "noise" || tag == "melody") {
                // The voice's 1-based position among the voices becomes its default seed, so two
                // noises without a seed differ. Effects don't count: a tone, an echo and then a
                // noise give the noise seed 2. Putting a voice ahead of an unseeded noise
                // therefore changes its seed.
                r.voices.push_back(ParseVoice(n, static_cast<std::uint32_t>(r.voices.size() + 1)));
            } else if (auto e = ParseEffect(n)) {
                r.effects.push_back(*e);
            } else {
                throw RecipeError{Where(n) + "unknown element <" + std::string(tag) + ">"};
            }
        }
        if (r.voices.empty()) throw RecipeError{Where(root) + "a sound needs at least one voice"};
        return r;
    }

private:
    Voice ParseVoice(const pugi::xml_node n, std::uint32_t index) {
        const std::string_view tag = n.name();
        const bool melody = tag == "melody";
        const bool noise = tag == "noise";
        // Attributes common to all three voice tags; the branches below add those that fit the
        // tag. Since the rest are refused here, the reads further down can run for every voice and
        // simply find nothing, as freq does on a melody.
        std::vector<const char*> allowed = {"start",        "gain",          "vibrato-rate", "vibrato-depth",
                                            "tremolo-rate", "tremolo-depth", "repeat",       "every"};
        if (melody) {
            allowed.insert(allowed.end(), {"wave", "duty", "tempo", "gate", "notes"});
        } else {
            allowed.insert(allowed.end(), {"freq", "to", "sweep", "length"});
            if (noise) allowed.push_back("seed");
            if (!noise) allowed.insert(allowed.end(), {"wave", "duty"});
        }
        AllowList(n, allowed);

        Voice v;
        v.seed = index;
        v.wave = noise ? Wave::Noise : WaveOf(n);
        if (noise) v.freq = 0.0;  // white: a new value every sample unless asked
        // The lower bound of 1 means that a noise's freq is 0 only when the attribute was left
        // out.
        v.freq = Number(n, "freq", 1.0, 48000.0).value_or(v.freq);
        v.to = Number(n, "to", 1.0, 48000.0);
        if (const auto s = Text(n, "sweep")) {
            if (*s != "exp" && *s != "linear") throw RecipeError{Where(n) + "sweep must be exp or linear"};
            v.linearSweep = *s == "linear";
        }
        v.duty = Number(n, "duty", 0.01, 0.99).value_or(v.duty);
        v.start = Number(n, "start", 0.0, kMaxSeconds).value_or(0.0);
        v.length = Number(n, "length", 0.0, kMaxSeconds).value_or(0.0);
        v.gain = Number(n, "gain", 0.0, 16.0).value_or(v.gain);
        v.vibratoRate = Number(n, "vibrato-rate", 0.0, 100.0).value_or(0.0);
        v.vibratoDepth = Number(n, "vibrato-depth", 0.0, 24.0).value_or(0.0);
        v.tremoloRate = Number(n, "tremolo-rate", 0.0, 100.0).value_or(0.0);
        v.tremoloDepth = Number(n, "tremolo-depth", 0.0, 1.0).value_or(0.0);
        // The cast drops any fraction, so "2.7" strikes twice.
        v.repeat = static_cast<int>(Number(n, "repeat", 1.0, 10000.0).value_or(1.0));
        v.every = Number(n, "every", 0.0, kMaxSeconds).value_or(0.0);
        // The upper bound of 4e9 fits in 32 unsigned bits (at most 4294967295), and a double holds
        // whole numbers of that size exactly.
        v.seed = static_cast<std::uint32_t>(Number(n, "seed", 1.0, 4e9).value_or(v.seed));
        // Number accepts every="0", so this test catches both a missing and a zero spacing.
        if (v.repeat > 1 && v.every <= 0.0) throw RecipeError{Where(n) + "repeat needs every"};
        if (noise && v.to && v.freq <= 0.0) throw RecipeError{Where(n) + "a noise sweep needs freq"};
        if (melody) {
            v.tempo = Number(n, "tempo", 10.0, 600.0).value_or(v.tempo);
            v.gate = Number(n, "gate", 0.05, 1.0).value_or(v.gate);
            const auto notes = Text(n, "notes");
            if (!notes) throw RecipeError{Where(n) + "a melody needs notes"};
            v.notes = ParseNotes(n, *notes);
        }
        for (const pugi::xml_node c : n.children()) {
            if (c.type() != pugi::node_element) continue;
            if (std::string_view(c.name()) == "envelope") {
                // A later envelope in the same voice replaces an earlier one.
                v.envelope = ParseEnvelope(c);
            } else if (auto e = ParseEffect(c)) {
                v.effects.push_back(*e);
            } else {
                throw RecipeError{Where(c) + "unknown element <" + c.name() + "> in <" + std::string(tag) +
                                  ">"};
            }
        }
        return v;
    }

    Wave WaveOf(const pugi::xml_node n) {
        const std::string w = Text(n, "wave").value_or("sine");
        if (w == "sine") return Wave::Sine;
        if (w == "square") return Wave::Square;
        if (w == "saw") return Wave::Saw;
        if (w == "triangle") return Wave::Triangle;
        throw RecipeError{Where(n) + "wave must be sine, square, saw or triangle, not '" + w + "'"};
    }

    Envelope ParseEnvelope(const pugi::xml_node n) {
        Allow(n, {"attack", "decay", "sustain", "release"});
        Envelope e;
        e.attack = Number(n, "attack", 0.0, kMaxSeconds).value_or(e.attack);
        e.decay = Number(n, "decay", 0.0, kMaxSeconds).value_or(e.decay);
        e.sustain = Number(n, "sustain", 0.0, 1.0).value_or(e.sustain);
        e.release = Number(n, "release", 0.0, kMaxSeconds).value_or(e.release);
        return e;
    }

    // Returns nothing only when the tag is not an effect, which lets callers report it as unknown
    // in their own words. A known effect with a bad attribute throws instead.
    std::optional<Effect> ParseEffect(const pugi::xml_node n) {
        const std::string_view tag = n.name();
        Effect e;
        if (tag == "lowpass" || tag == "highpass") {
            Allow(n, {"cutoff", "to", "q"});
            e.kind = tag == "lowpass" ? EffectKind::Lowpass : EffectKind::Highpass;
            const auto cutoff = Number(n, "cutoff", 10.0, 40000.0);
            if (!cutoff) throw RecipeError{Where(n) + "a filter needs a cutoff"};
            e.cutoff = *cutoff;
            e.to = Number(n, "to", 10.0, 40000.0);
            e.q = Number(n, "q", 0.1, 20.0).value_or(e.q);
            return e;
        }
        if (tag == "echo") {
            Allow(n, {"delay", "feedback", "mix"});
            e.kind = EffectKind::Echo;
            e.delay = Number(n, "delay", 0.001, 5.0).value_or(e.delay);
            e.feedback = Number(n, "feedback", 0.0, 0.95).value_or(e.feedback);
            e.mix = Number(n, "mix", 0.0, 1.0).value_or(e.mix);
            return e;
        }
        return std::nullopt;
    }

    /// "C5/1 E5+G5/2 -/1 | ..." : pitches joined by '+', a length in beats after '/', '-' rests, '|' bars.
    std::vector<Note> ParseNotes(const pugi::xml_node n, const std::string& text) {
        std::vector<Note> notes;
        std::istringstream in(text);
        std::string token;
        while (in >> token) {
            if (token == "|") continue;
            Note note;
            std::string_view pitches = token;
            // For "E5+G5/2" the part after the slash gives 2 beats and leaves "E5+G5", which the
            // loop below splits into two frequencies. Without a slash the note keeps its default
            // of one beat.
            if (const auto slash = pitches.find('/'); slash != std::string_view::npos) {
                note.beats = ParseDouble(n, "notes", pitches.substr(slash + 1));
                if (note.beats <= 0.0) throw RecipeError{Where(n) + "note '" + token + "' has no length"};
                pitches = pitches.substr(0, slash);
            }
            // A rest is still added, with no frequencies, so that it takes up its beats.
            if (pitches != "-") {
                while (!pitches.empty()) {
                    const auto plus = pitches.find('+');
                    const std::string_view one = pitches.substr(0, plus);
                    const auto f = NoteFrequency(one);
                    if (!f) throw RecipeError{Where(n) + "'" + std::string(one) + "' is not a note"};
                    note.freqs.push_back(*f);
                    pitches = plus == std::string_view::npos ? std::string_view{} : pitches.substr(plus + 1);
                }
            }
            notes.push_back(note);
        }
        // Reached when the attribute is there but holds only blanks or bar lines.
        if (notes.empty()) throw RecipeError{Where(n) + "a melody needs notes"};
        return notes;
    }

    void Allow(const pugi::xml_node n, std::initializer_list<const char*> names) {
        AllowList(n, std::vector<const char*>(names));
    }
    void AllowList(const pugi::xml_node n, const std::vector<const char*>& names) {
        for (const pugi::xml_attribute a : n.attributes()) {
            const bool known = std::any_of(names.begin(), names.end(), [&](const char* name) {
                return std::string_view(name) == a.name();
            });
            if (!known) {
                throw RecipeError{Where(n) + "unknown attribute '" + a.name() + "' on <" + n.name() + ">"};
            }
        }
    }

    // An attribute that is present but empty comes back as an empty string, not as missing, so an
    // empty number is an error and does not select the default.
    std::optional<std::string> Text(const pugi::xml_node n, const char* name) {
        const pugi::xml_attribute a = n.attribute(name);
        if (!a) return std::nullopt;
        return std::string(a.value());
    }

    std::optional<bool> Flag(const pugi::xml_node n, const char* name) {
        const auto t = Text(n, name);
        if (!t) return std::nullopt;
        if (*t == "true") return true;
        if (*t == "false") return false;
        throw RecipeError{Where(n) + std::string(name) + " must be true or false"};
    }

    // Both bounds are allowed values. A missing attribute skips the check, so defaults are not
    // tested against the range.
    std::optional<double> Number(const pugi::xml_node n, const char* name, double lo, double hi) {
        const auto t = Text(n, name);
        if (!t) return std::nullopt;
        const double v = ParseDouble(n, name, *t);
        if (v < lo || v > hi) {
            std::ostringstream msg;
            msg << Where(n) << name << " = " << v << " is outside " << lo << " to " << hi;
            throw RecipeError{msg.str()};
        }
        return v;
    }

    double ParseDouble(const pugi::xml_node n, const char* name, std::string_view t) {
        double v = 0.0;
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        // The whole text must be used up, so "0.5s" fails. from_chars also reads "nan" and "inf";
        // a NaN would pass the range test in Number, because comparisons with it are false.
        if (ec != std::errc{} || end != t.data() + t.size() || !std::isfinite(v)) {
            throw RecipeError{Where(n) + std::string(name) + ": '" + std::string(t) + "' is not a number"};
        }
        return v;
    }

    std::string Where(const pugi::xml_node n) const { return Where(n.offset_debug()); }
    std::string Where(std::ptrdiff_t offset) const {
        const auto end = text_.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(text_));
        return "line " + std::to_string(std::count(text_.begin(), end, '\n') + 1) + ": ";
    }

    // Kept for Where to count lines in; load_buffer parses its own copy and leaves this one
    // unchanged.
    std::string text_;
    pugi::xml_document doc_;
};

}  // namespace

// "C#5" gives semitone 1, MIDI number 12 * 6 + 1 = 73 and 440 * 2^(4/12), about 554.4 Hz; "A4"
// gives 69 and exactly 440. Letters must be upper case, which keeps the note B apart from the flat
// sign.
std::optional<double> NoteFrequency(std::string_view name) {
    // Counted up from C, because octave numbers change at C and not at A.
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = kSemitone[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        // May go below 0: "Cb4" gives -1 and so MIDI 59, the same as "B3".
        --semitone;
        ++i;
    }
    int octave = 0;
    const auto [end, ec] = std::from_chars(name.data() + i, name.data() + name.size(), octave);
    // Also turns away a name with no octave, such as "C#", and anything after the digits.
    if (ec != std::errc{} || end != name.data() + name.size() || octave < 0 || octave > 9)
        return std::nullopt;
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// On success `error` is left as it was, so test the returned value and not the string.
std::optional<Recipe> LoadRecipe(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        Recipe r = Parser(text.str()).Parse();
        r.name = file.stem().string();
        return r;
    } catch (const RecipeError& e) {
        error = file.string() + ": " + e.text;
        return std::nullopt;
    }
}

}  // namespace synth
