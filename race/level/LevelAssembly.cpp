/*
 * Grows one long level by shifting chunk after chunk onto the right end of the run and placing
 * enemies on the ground just added. Assemble carries three values through its loop: the run
 * itself, whose length and last ground segment fix the next shift, the x from which the next enemy
 * may stand, and the current schedule stage. The last two are not reset per chunk, so enemy
 * spacing continues across a seam.
 */
#include "race/level/LevelAssembly.hpp"

#include <algorithm>

#include "engine/Log.hpp"
#include "race/level/LevelLimits.hpp"

namespace level_assembly {
namespace {

using xmlClassTemplate::enItem;

template <class T>
void Shift(std::vector<T>& list, float dx, float dy) {
    for (T& e : list) {
        e.position.x += dx;
        e.position.y += dy;
    }
}

template <class T>
void Append(std::vector<T>& to, std::vector<T>& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace

Schedule ScheduleOf(const endless::EndlessLevInfoData& info, int pack) {
    return {info.ChangePoints(pack), info.Spacings(pack), info.Kinds(pack)};
}

LevelNode Assemble(LevelNode base, const ChunkSource& chunk, const Schedule& schedule,
                   const RandomInt& random, int chunks) {
    LevelNode run = std::move(base);
    run.l_ai.clear();
    const std::size_t stages = schedule.changePoints ? schedule.changePoints->size() : 0;
    const bool scheduled = stages > 0 && schedule.spacings && schedule.kinds &&
                           schedule.spacings->size() >= stages && schedule.kinds->size() >= stages;
    if (!scheduled) engine::Debug::LogError("Enemy schedule of the run is missing or too short; no enemies");
    float s = 0.0f;
    std::size_t k = 0;
    for (int i = 0; i < chunks; ++i) {
        // A chunk that is left out still uses up its round, so the run gets shorter instead of
        // drawing a replacement.
        const int n = random(1, 9);
        std::optional<LevelNode> c = chunk(n);
        if (!c || c->l_ground.empty()) {
            engine::Debug::LogError("Chunk " + std::to_string(n) + " has no ground; left out of the run");
            continue;
        }
        if (run.levelOffset.x + run.levelLength + c->levelLength > level_limits::kMaxRunLength) {
            engine::Debug::LogError("Chunk " + std::to_string(n) + " would take the run past x " +
                                    std::to_string(static_cast<int>(level_limits::kMaxRunLength)) +
                                    "; the run ends before it");
            break;
        }
        // Lays the chunk's left edge on the run's right edge: a run with offset -100 and length
        // 720 and a chunk with offset 20 give dx 600, and 20 + 600 = 620.
        const float dx = run.levelLength + run.levelOffset.x - c->levelOffset.x;
        float dy = 0.0f;
        if (!run.l_ground.empty()) {
            const auto& last = run.l_ground.back();
            dy = last.position.y - last.P4.y - c->l_ground.front().position.y;
        }
        std::erase_if(c->l_colletible, [](const auto& p) { return p.type == enItem::Ticket; });
        Shift(c->l_colletible, dx, dy);
        Shift(c->l_construction, dx, dy);
        Shift(c->l_dynamic, dx, dy);
        Shift(c->l_static, dx, dy);
        std::vector<xmlClassTemplate::AIObject::AIObjectNode> enemies;
        for (auto& g : c->l_ground) {
            g.position.x += dx;
            g.position.y += dy;
            // The segment is already shifted, so its x and s are both in run coordinates.
            if (!scheduled || g.position.x < s) continue;
            const std::vector<int>& kinds = (*schedule.kinds)[k].tcarTupe;
            if (!kinds.empty()) {
                auto& e = enemies.emplace_back();
                e.isAhead = false;
                e.type = kinds[static_cast<std::size_t>(random(0, static_cast<int>(kinds.size()) - 1))];
                e.position = {g.position.x, g.position.y + 4.0f, 0.0f};
            }
            // Counts on from the old s, not from the segment's x, even if no enemy was placed.
            // Spacing 50 with segments at 0, 60 and 120 moves s to 50, 100 and 150, and all three
            // qualify.
            s += static_cast<float>((*schedule.spacings)[k]);
            // Tested after placing, so the segment that passes a change point still uses the old
            // stage.
            if (g.position.x > static_cast<float>((*schedule.changePoints)[k]) && k + 1 < stages) ++k;
        }
        Append(run.l_ai, enemies);
        Append(run.l_colletible, c->l_colletible);
        Append(run.l_construction, c->l_construction);
        Append(run.l_dynamic, c->l_dynamic);
        Append(run.l_ground, c->l_ground);
        Append(run.l_static, c->l_static);
        run.levelLength += c->levelLength;
        run.finishPosition += c->finishPosition - c->levelOffset.x;
    }
    return run;
}

}  // namespace level_assembly
