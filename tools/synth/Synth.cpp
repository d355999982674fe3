/*
 * Builds a clip by adding oscillator or noise strikes into float buffers whose length is worked
 * out first, from the latest voice end plus its release and echo tails. VoiceRenderer fills a
 * scratch buffer that is cleared and reused for every voice; Apply then changes that buffer in
 * place before it joins the mix. Clip effects run on the mix while its tail is still attached, and
 * only then is the tail folded or cut. Gain comes last, so normalising measures the peak of what
 * is really kept.
 */
#include "Synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace synth {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
/// How far an echo rings before it counts as silent (-60 dB).
constexpr double kSilence = 0.001;
/// Fade at the cut end of a one-shot clip, so it never ends on a click.
constexpr double kEndFade = 0.003;

/// A small deterministic noise source: the same recipe always gives the same file.
class Noise {
public:
    // A xorshift state of 0 would stay 0 forever, so seed 0 becomes 1. The odd multiplier cannot
    // turn another seed into 0.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed * 2654435761u : 1u) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state runs from 1 to 4294967295, so the result lies just above -1 up to exactly 1.
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t state_;
};

/// Smooths a step of height 2 at phase 0 over one sample either side (band-limits saw and square).
double Blep(double phase, double step) {
    // With step 0.1 and phase 0.05, t is 0.5 and the result -0.25, which lifts a saw from -0.9 to
    // -0.65. A step of 0 matches neither branch, so nothing divides by it.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Oscillator(Wave wave, double phase, double step, double duty) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        case Wave::Saw:
            return 2.0 * phase - 1.0 - Blep(phase, step);
        case Wave::Square: {
            // The phase measured from the falling edge: with duty 0.25, phase 0.3 gives 0.05.
            // Adding 1 first keeps fmod's argument from going negative.
            const double falling = std::fmod(phase + 1.0 - duty, 1.0);
            return (phase < duty ? 1.0 : -1.0) + Blep(phase, step) - Blep(falling, step);
        }
        case Wave::Noise:
            break;
    }
    return 0.0;
}

/// The envelope's level `t` seconds after a strike whose gate lasts `gate` seconds.
double Level(const Envelope& e, double t, double gate) {
    // The level while the gate is open. Release starts from held(gate), not from sustain, so a
    // short gate does not jump: attack 0.1, gate 0.05 and release 0.2 start the release at 0.5 and
    // reach 0.25 at t = 0.15.
    const auto held = [&](double s) {
        if (s < e.attack) return s / e.attack;
        s -= e.attack;
        if (s < e.decay) return 1.0 - (1.0 - e.sustain) * s / e.decay;
        return e.sustain;
    };
    if (t < gate) return held(t);
    if (e.release <= 0.0) return 0.0;
    const double r = (t - gate) / e.release;
    return r >= 1.0 ? 0.0 : held(gate) * (1.0 - r);
}

double EchoTail(const std::vector<Effect>& effects) {
    double tail = 0.0;
    for (const Effect& e : effects) {
        if (e.kind != EffectKind::Echo) continue;
        // The smallest n for which feedback to the power n is at most kSilence: feedback 0.5 gives
        // 10 repeats, or 2 seconds at a delay of 0.2. Tails add up because each echo also repeats
        // the tail of the one before it.
        const double repeats = e.feedback > 0.0 ? std::ceil(std::log(kSilence) / std::log(e.feedback)) : 1.0;
        tail += e.delay * repeats;
    }
    return tail;
}

/// Seconds from the clip's start to the end of one pass of the voice (one strike or the melody).
double PassLength(const Voice& v, double duration) {
    // Without notes, a length of 0 means until the clip ends, and a start beyond that end gives 0
    // rather than a negative length.
    if (v.notes.empty()) return v.length > 0.0 ? v.length : std::max(0.0, duration - v.start);
    double beats = 0.0;
    for (const Note& n : v.notes) beats += n.beats;
    return beats * 60.0 / v.tempo;
}

double VoiceEnd(const Voice& v, double duration) {
    const double lastPass = v.start + v.every * (v.repeat - 1);
    return lastPass + PassLength(v, duration) + v.envelope.release + EchoTail(v.effects);
}

class VoiceRenderer {
public:
    // Keeps references to the voice and the buffer, so both must outlive the renderer.
    VoiceRenderer(const Voice& v, int rate, std::vector<float>& out)
        : v_(v), rate_(rate), out_(out), noise_(v.seed) {}

    void Render(double duration) {
        for (int k = 0; k < v_.repeat; ++k) {
            const double at = v_.start + v_.every * k;
            if (v_.notes.empty()) {
                Strike(at, PassLength(v_, duration), v_.freq, v_.to.value_or(v_.freq));
                continue;
            }
            double t = at;
            for (const Note& n : v_.notes) {
                const double slot = n.beats * 60.0 / v_.tempo;
                // The notes of a chord start together and add up. The gate shortens only the
                // sound; the next note still waits for the full slot.
                for (const double f : n.freqs) Strike(t, slot * v_.gate, f, f);
                t += slot;
            }
        }
    }

private:
    void Strike(double at, double gate, double from, double to) {
        const auto first = static_cast<std::size_t>(std::llround(at * rate_));
        const auto count = static_cast<std::size_t>(std::ceil((gate + v_.envelope.release) * rate_));
        double phase = 0.0;
        double held = noise_.Next();
        // Samples past the end of the buffer are dropped, so the buffer must be sized from
        // VoiceEnd for the tail to survive.
        for (std::size_t i = 0; i < count && first + i < out_.size(); ++i) {
            const double t = static_cast<double>(i) / rate_;
            // Tremolo follows clip time and runs on across strikes, while vibrato in Pitch follows
            // strike time and restarts with each one.
            const double amp = Level(v_.envelope, t, gate) * Tremolo(at + t);
            const double f = Pitch(t, gate, from, to);
            const double step = f / rate_;
            double s = 0.0;
            if (v_.wave == Wave::Noise) {
                // Noise holds one value per period of f: 1000 Hz at a rate of 48000 draws a new
                // one about every 48 samples. A frequency of 0 or less draws one every sample.
                if (f <= 0.0 || phase + step >= 1.0) held = noise_.Next();
                s = held;
            } else {
                // Capping the step at 0.5 keeps Blep's two smoothing windows from overlapping.
                s = Oscillator(v_.wave, phase, std::min(step, 0.5), v_.duty);
            }
            // Phase is accumulated instead of computed from t * f, so a changing pitch bends the
            // wave without jumps.
            phase = std::fmod(phase + step, 1.0);
            out_[first + i] += static_cast<float>(amp * s);
        }
    }

    double Pitch(double t, double gate, double from, double to) const {
        const double p = gate > 0.0 ? std::min(t / gate, 1.0) : 1.0;
        // Halfway from 400 to 100 Hz the exponential sweep is at 200 and the linear one at 250.
        // Equal ends skip the division, which would be 0/0 for two zeros.
        double f =
            from == to ? from : (v_.linearSweep ? from + (to - from) * p : from * std::pow(to / from, p));
        if (v_.vibratoDepth > 0.0) {
            // Depth is in semitones: 12 swings the pitch an octave up and down.
            f *= std::pow(2.0, v_.vibratoDepth / 12.0 * std::sin(kTwoPi * v_.vibratoRate * t));
        }
        return f;
    }

    double Tremolo(double clipTime) const {
        if (v_.tremoloDepth <= 0.0) return 1.0;
        return 1.0 - v_.tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * v_.tremoloRate * clipTime));
    }

    const Voice& v_;
    const int rate_;
    std::vector<float>& out_;
    Noise noise_;
};

/// A two-pole filter whose cutoff may sweep exponentially across the samples [from, to).
void Filter(std::vector<float>& buf, const Effect& e, int rate, std::size_t from, std::size_t to) {
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    double b0 = 0.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    // No real cutoff is negative, so the first sample computes the coefficients; after that only a
    // changed cutoff does.
    double lastCutoff = -1.0;
    const double span = to > from ? static_cast<double>(to - from) : 1.0;
    for (std::size_t n = 0; n < buf.size(); ++n) {
        double fc = e.cutoff;
        if (e.to) {
            // Both indices become doubles before subtracting, since unsigned ones would wrap for
            // samples before the sweep. Clamping holds the end cutoffs outside it.
            const double p =
                std::clamp((static_cast<double>(n) - static_cast<double>(from)) / span, 0.0, 1.0);
            fc = e.cutoff * std::pow(*e.to / e.cutoff, p);
        }
        // Stays below half the sample rate, where the filter formulas stop working.
        fc = std::min(fc, 0.45 * rate);
        if (fc != lastCutoff) {
            lastCutoff = fc;
            const double w = kTwoPi * fc / rate;
            const double alpha = std::sin(w) / (2.0 * e.q);
            const double c = std::cos(w);
            const double a0 = 1.0 + alpha;
            const double side = e.kind == EffectKind::Lowpass ? (1.0 - c) / 2.0 : (1.0 + c) / 2.0;
            b0 = side / a0;
            b1 = (e.kind == EffectKind::Lowpass ? 2.0 * side : -2.0 * side) / a0;
            b2 = side / a0;
            a1 = -2.0 * c / a0;
            a2 = (1.0 - alpha) / a0;
        }
        const double x = buf[n];
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        buf[n] = static_cast<float>(y);
    }
}

void Echo(std::vector<float>& buf, const Effect& e, int rate) {
    // At least one sample, or wet[n] would read itself instead of an earlier value.
    const auto delay = static_cast<std::size_t>(std::max<long long>(1, std::llround(e.delay * rate)));
    std::vector<float> wet(buf.size(), 0.0f);
    for (std::size_t n = delay; n < buf.size(); ++n) {
        // Feeding back wet rather than buf makes a decaying series: mix 0.5 and feedback 0.5 give
        // repeats of 0.5, 0.25, 0.125.
        wet[n] = static_cast<float>(e.mix * buf[n - delay] + e.feedback * wet[n - delay]);
    }
    for (std::size_t n = 0; n < buf.size(); ++n) buf[n] += wet[n];
}

// Effects run in list order, each on the last one's output. The range from..to only times filter
// sweeps; every effect processes the whole buffer.
void Apply(std::vector<float>& buf, const std::vector<Effect>& effects, int rate, std::size_t from,
           std::size_t to) {
    for (const Effect& e : effects) {
        if (e.kind == EffectKind::Echo) {
            Echo(buf, e, rate);
        } else {
            Filter(buf, e, rate, from, to);
        }
    }
}

std::size_t Samples(double seconds, int rate) {
    return static_cast<std::size_t>(std::llround(seconds * rate));
}

}  // namespace

Rendered Render(const Recipe& recipe) {
    const int rate = recipe.rate;
    const std::size_t clipSamples = Samples(recipe.duration, rate);
    double end = recipe.duration;
    // Starting from the duration keeps the mix at least clipSamples long, which the copy into
    // out.samples relies on.
    for (const Voice& v : recipe.voices) end = std::max(end, VoiceEnd(v, recipe.duration));
    end += EchoTail(recipe.effects);

    std::vector<float> mix(Samples(end, rate) + 1, 0.0f);
    std::vector<float> voice(mix.size());
    for (const Voice& v : recipe.voices) {
        std::fill(voice.begin(), voice.end(), 0.0f);
        VoiceRenderer(v, rate, voice).Render(recipe.duration);
        Apply(voice, v.effects, rate, Samples(v.start, rate), Samples(VoiceEnd(v, recipe.duration), rate));
        for (std::size_t n = 0; n < mix.size(); ++n) mix[n] += static_cast<float>(v.gain) * voice[n];
    }
    Apply(mix, recipe.effects, rate, 0, clipSamples);

    Rendered out;
    out.samples.assign(mix.begin(), mix.begin() + static_cast<std::ptrdiff_t>(clipSamples));
    if (recipe.loop) {
        // The modulo folds a tail longer than the clip more than once: with 100 clip samples, mix
        // sample 250 lands on 50.
        for (std::size_t n = clipSamples; n < mix.size(); ++n) out.samples[n % clipSamples] += mix[n];
    } else {
        // At most a quarter of the clip fades. At 48000 Hz the fade is 144 samples, but a
        // 200-sample clip gets 50.
        const std::size_t fade = std::min(Samples(kEndFade, rate), clipSamples / 4);
        for (std::size_t i = 0; i < fade; ++i) {
            out.samples[clipSamples - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        }
    }

    double scale = recipe.gain;
    if (recipe.normalize) {
        float peak = 0.0f;
        for (const float s : out.samples) peak = std::max(peak, std::fabs(s));
        // A peak of 0.45 with a target of 0.9 doubles the scale, and recipe.gain still multiplies
        // on top. A silent clip skips the division.
        if (peak > 0.0f) scale *= *recipe.normalize / peak;
    }
    for (float& s : out.samples) {
        s = static_cast<float>(s * scale);
        if (std::fabs(s) > 1.0f) {
            ++out.clipped;
            s = std::clamp(s, -1.0f, 1.0f);
        }
    }
    return out;
}

}  // namespace synth
