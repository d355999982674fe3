// shotdiff: compares screenshots pixel by pixel and says whether each pair looks the same.
//
//   shotdiff [--tolerance N] [--share PERCENT] [--sky FILE.svg]... [--marks DIR] BEFORE.png AFTER.png
//            [BEFORE AFTER]...
//
// A pixel differs when one of its channels is more than N (default 24) apart in the two pictures,
// unless each picture's colour is found within a pixel of that place in the other (an edge drawn a
// pixel off, or smoothed differently).
// A pair looks the same when at most PERCENT (default 1) of its pixels differ. The colour bands of a
// sky (--sky names the SVG file its bands are read from) may blend into each other in one picture
// and meet sharply in the other: a pixel whose two colours both lie between neighbouring bands of
// a sky is not counted. --marks writes each AFTER picture into DIR with its differing pixels in
// magenta, for a look at where they are. Prints a line per pair; exits 0 when every pair looks the same, 1
// when one does not, 2 for bad arguments or unreadable pictures.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: shotdiff [--tolerance N] [--share PERCENT] [--sky FILE.svg]... [--marks DIR] BEFORE.png "
    "AFTER.png "
    "[BEFORE AFTER]...";
/// How far (per channel) a colour may lie off the line between two neighbouring bands.
constexpr float kBandSlack = 4.0f;

using Rgb = std::array<float, 3>;

struct Options {
    int tolerance = 24;
    double share = 1.0;
    std::vector<std::vector<Rgb>> skies;  // the bands of each sky, top to bottom
    std::vector<std::string> files;
    std::string marks;
};

/// The fill colours of a sky file's rectangles, in order.
bool ReadSky(const std::string& file, std::vector<Rgb>& bands) {
    std::ifstream in(file);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    static const std::regex fill(R"(fill="#([0-9a-fA-F]{6})\")");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), fill); it != std::sregex_iterator(); ++it) {
        const unsigned v = std::stoul((*it)[1].str(), nullptr, 16);
        bands.push_back({static_cast<float>((v >> 16) & 0xff), static_cast<float>((v >> 8) & 0xff),
                         static_cast<float>(v & 0xff)});
    }
    return bands.size() >= 2;
}

/// True when `c` lies (within the slack) on the segment between two neighbouring bands of a sky.
bool BetweenBands(const Rgb& c, const std::vector<std::vector<Rgb>>& skies) {
    for (const auto& bands : skies) {
        for (std::size_t i = 0; i + 1 < bands.size(); ++i) {
            const Rgb& a = bands[i];
            const Rgb& b = bands[i + 1];
            float dot = 0.0f;
            float len = 0.0f;
            for (int k = 0; k < 3; ++k) {
                dot += (c[k] - a[k]) * (b[k] - a[k]);
                len += (b[k] - a[k]) * (b[k] - a[k]);
            }
            const float t = len > 0.0f ? std::clamp(dot / len, 0.0f, 1.0f) : 0.0f;
            bool near = true;
            for (int k = 0; k < 3; ++k)
                near = near && std::fabs(a[k] + t * (b[k] - a[k]) - c[k]) <= kBandSlack;
            if (near) return true;
        }
    }
    return false;
}

int Distance(const Uint8* p, const Uint8* q) {
    int d = 0;
    for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int{p[k]} - int{q[k]}));
    return d;
}

/// True when a pixel of `s` within one pixel of (x, y) is within the tolerance of colour `p`.
bool NearBy(const Uint8* p, const SDL_Surface* s, int x, int y, int tolerance) {
    for (int yy = std::max(0, y - 1); yy <= std::min(s->h - 1, y + 1); ++yy) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(yy) * s->pitch;
        for (int xx = std::max(0, x - 1); xx <= std::min(s->w - 1, x + 1); ++xx) {
            if (Distance(p, row + 4 * xx) <= tolerance) return true;
        }
    }
    return false;
}

SDL_Surface* Load(const std::string& file) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) {
        std::fprintf(stderr, "shotdiff: cannot read %s: %s\n", file.c_str(), IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

/// Compares one pair; -1 when it cannot be compared, else 1 when it looks the same and 0 when not.
int Compare(const std::string& before, const std::string& after, const Options& o) {
    SDL_Surface* a = Load(before);
    SDL_Surface* b = Load(after);
    int result = -1;
    if (a && b && (a->w != b->w || a->h != b->h)) {
        std::fprintf(stderr, "shotdiff: %s is %dx%d, %s is %dx%d\n", before.c_str(), a->w, a->h,
                     after.c_str(), b->w, b->h);
    } else if (a && b) {
        std::vector<Uint8*> marked;  // painted once the whole picture is compared
        long long differ = 0;
        long long sky = 0;
        int largest = 0;
        double sum = 0.0;
        for (int y = 0; y < a->h; ++y) {
            const auto* pa = static_cast<const Uint8*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch;
            const auto* pb = static_cast<const Uint8*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch;
            auto* pm = static_cast<Uint8*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch;
            for (int x = 0; x < a->w; ++x, pa += 4, pb += 4, pm += 4) {
                const int d = Distance(pa, pb);
                sum += d;
                if (d <= o.tolerance) continue;
                // Edges drawn a little differently: each colour is found next to the same place in
                // the other picture.
                if (NearBy(pa, b, x, y, o.tolerance) && NearBy(pb, a, x, y, o.tolerance)) continue;
                const Rgb ca{float(pa[0]), float(pa[1]), float(pa[2])};
                const Rgb cb{float(pb[0]), float(pb[1]), float(pb[2])};
                if (BetweenBands(ca, o.skies) && BetweenBands(cb, o.skies)) {
                    ++sky;
                    continue;
                }
                ++differ;
                largest = std::max(largest, d);
                if (!o.marks.empty()) marked.push_back(pm);
            }
        }
        for (Uint8* p : marked) {
            p[0] = 255;
            p[1] = 0;
            p[2] = 255;
            p[3] = 255;
        }
        if (!o.marks.empty()) {
            const std::string name = after.substr(after.find_last_of('/') + 1);
            const std::string file = o.marks + "/" + name;
            if (IMG_SavePNG(b, file.c_str()) != 0)
                std::fprintf(stderr, "shotdiff: cannot write %s\n", file.c_str());
        }
        const double pixels = static_cast<double>(a->w) * a->h;
        const double share = 100.0 * static_cast<double>(differ) / pixels;
        result = share <= o.share ? 1 : 0;
        std::printf(
            "%s: %.3f %% of pixels differ by more than %d (largest %d, mean %.2f; %lld sky pixels "
            "excused): %s\n",
            after.c_str(), share, o.tolerance, largest, sum / pixels, sky, result ? "same" : "DIFFERENT");
    }
    if (a) SDL_FreeSurface(a);
    if (b) SDL_FreeSurface(b);
    return result;
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--tolerance" && hasValue) {
            const std::string_view v = argv[++i];
            if (std::from_chars(v.data(), v.data() + v.size(), o.tolerance).ec != std::errc{} ||
                o.tolerance < 0)
                return false;
        } else if (arg == "--share" && hasValue) {
            o.share = std::atof(argv[++i]);
            if (!(o.share >= 0.0)) return false;
        } else if (arg == "--sky" && hasValue) {
            std::vector<Rgb> bands;
            if (!ReadSky(argv[++i], bands)) {
                std::fprintf(stderr, "shotdiff: no sky bands in %s\n", argv[i]);
                return false;
            }
            o.skies.push_back(std::move(bands));
        } else if (arg == "--marks" && hasValue) {
            o.marks = argv[++i];
        } else if (arg.starts_with("--")) {
            return false;
        } else {
            o.files.emplace_back(arg);
        }
    }
    return !o.files.empty() && o.files.size() % 2 == 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr, "%s\n", kUsage);
        return 2;
    }
    int rc = 0;
    for (std::size_t i = 0; i < o.files.size(); i += 2) {
        const int same = Compare(o.files[i], o.files[i + 1], o);
        if (same < 0) return 2;
        if (same == 0) rc = 1;
    }
    return rc;
}
