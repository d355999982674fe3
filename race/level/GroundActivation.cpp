/*
 * Streams terrain through a window around the followed object. Entries of the level list wait on a
 * left and a right stack, nearest on top, and pooled segments take their shape when they enter the
 * window. Each step places entries from both stacks, then retires segments that have left and
 * pushes their entries onto the stack of the side they left by. CreateStack comes before Restart,
 * since a step does nothing without a follower. Decorations are scattered last, because they need
 * the strip's finished edges and ground to cast rays at.
 */
#include "race/level/GroundActivation.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "race/level/LevelBuilder.hpp"
#include "vehicles/GameLayers.hpp"

using engine::Vec2;
using engine::Vec3;

namespace {

/// Decorations stand this far in from a strip's ends, so both rays land on the strip's own
/// segment even while its neighbour is not placed.
constexpr float kDecorInset = 1.0f;

// P4 is relative to the position, so P4.x of 0 leaves the band without width. Keeping NaN out also
// protects the stacks: a comparison with NaN is false, so such an entry on top would hold back
// those beneath it.
bool HasCurve(const GroundActivation::Entry& e) {
    return e.elementNumber >= 1 && e.P4.x != 0.0f && std::isfinite(e.P4.x) && std::isfinite(e.P4.y) &&
           std::isfinite(e.P2.x) && std::isfinite(e.P2.y) && std::isfinite(e.P3.x) && std::isfinite(e.P3.y) &&
           std::isfinite(e.position.x) && std::isfinite(e.position.y) && std::isfinite(e.segmentHeight);
}

/// The first segment below `segment` other than itself: its surface strip.
EasyHill2DNode* StripOf(engine::SceneObject& segment) {
    // The buffer is shared between calls to keep its capacity; its contents mean nothing after the
    // call returns.
    static std::vector<EasyHill2DNode*> nodes;
    nodes.clear();
    segment.GetComponentsInChildren<EasyHill2DNode>(nodes, true);
    for (EasyHill2DNode* n : nodes) {
        if (&n->Owner() != &segment) return n;
    }
    return nullptr;
}

}  // namespace

// ---- GroundDecorNode ----

GroundDecorNode::GroundDecorNode(engine::Transform& parent, int set, int count)
    : parent_(&parent.Object()), template_("GroundDeco_" + std::to_string(set)) {
    layerCast = engine::Layers::Bit(GameLayers::Ground());
    // The prototype stays inactive and never joins the stack; it only supplies names, counts and
    // heights. Without it Decorate returns at once.
    engine::SceneObject* prototype =
        engine::Engine::Get().GetTemplates().Instantiate(template_, &parent, true);
    if (!prototype) return;
    prototype->SetActive(false);
    decorInstance_ = prototype->GetComponent<GroundDecor>();
    if (!decorInstance_) {
        engine::Debug::LogError("Error loading " + template_ + ": it has no GroundDecor");
        return;
    }
    stack_.reserve(static_cast<std::size_t>(count) + 16);
    for (int i = 0; i < count; ++i) {
        if (GroundDecor* d = MakeCopy()) stack_.push_back(d);
    }
}

const GroundDecor* GroundDecorNode::decorInstance() const {
    return decorInstance_.Get();
}

GroundDecor* GroundDecorNode::MakeCopy() {
    engine::SceneObject* parent = parent_.Get();
    if (!parent) return nullptr;
    engine::SceneObject* copy =
        engine::Engine::Get().GetTemplates().Instantiate(template_, &parent->GetTransform(), true);
    if (!copy) return nullptr;
    copy->SetActive(false);
    return copy->GetComponent<GroundDecor>();
}

// Handles to destroyed decorations read null and are dropped on the way. A new copy is made only
// when the stack is used up, and that can still be null.
GroundDecor* GroundDecorNode::Take() {
    while (!stack_.empty()) {
        GroundDecor* d = stack_.back().Get();
        stack_.pop_back();
        if (d) return d;
    }
    ++grown_;
    return MakeCopy();
}

// A strip that already has a slot gets it back with its decorations. Otherwise the first free slot
// is reused, so the vector grows only when all slots are taken. The reference holds until the next
// growth.
GroundDecorNode::StripDecos& GroundDecorNode::SlotFor(EasyHill2DNode& strip) {
    StripDecos* free = nullptr;
    for (StripDecos& s : segmentDecos_) {
        if (s.used && s.strip.Get() == &strip) return s;
        if (!s.used && !free) free = &s;
    }
    if (!free) free = &segmentDecos_.emplace_back();
    free->strip = &strip;
    free->used = true;
    free->decos.clear();
    return *free;
}

int GroundDecorNode::Placed() const {
    int n = 0;
    for (const StripDecos& s : segmentDecos_) {
        if (s.used) n += static_cast<int>(s.decos.size());
    }
    return n;
}

void GroundDecorNode::Decorate(EasyHill2DNode& strip) {
    const GroundDecor* look = decorInstance_.Get();
    const std::vector<Vec2>& gv = strip.groundVertices;
    if (!look || gv.empty()) return;
    StripDecos& slot = SlotFor(strip);
    // The integer range excludes its upper end, hence the + 1: with 5 and 10, Range(5, 11) gives 5
    // to 10.
    const int n = engine::Random::Range(look->minPerSegment, look->maxPerSegment + 1);
    const float width = gv.back().x - gv.front().x;
    const float h = strip.segmentHeight;
    const engine::QueryFilter filter(layerCast, engine::DepthRange{-1.0f, 1.0f});
    for (int i = 0; i < n; ++i) {
        GroundDecor* decor = Take();
        if (!decor) return;
        engine::SceneObject& obj = decor->Owner();
        if (engine::SpriteRenderer* sr = decor->sprite.Get(); sr && !look->DecorNames.empty()) {
            const int pick = engine::Random::Range(0, static_cast<int>(look->DecorNames.size()));
            sr->SetSprite(sr->CollectionName(), look->DecorNames[static_cast<std::size_t>(pick)]);
        }
        // A reused decoration still has its place on an earlier strip, so it is parked first and
        // stays there if a ray misses.
        obj.GetTransform().SetPositionAndRotation(kParked, 0.0f);
        obj.SetActive(true);
        // At width 30, d lies between 1 and 29, so the rays at d - 1 and d + 1 stay within the
        // strip. A strip no wider than both insets gets its decorations in the middle.
        const float d = width > 2.0f * kDecorInset ? engine::Random::Range(kDecorInset, width - kDecorInset)
                                                   : width * 0.5f;
        const Vec2 first = gv.front();
        const engine::RaycastHit2D a =
            engine::Physics2D::Raycast(first + Vec2{d - 1.0f, kRayLift}, {0.0f, -1.0f}, kRayLength, filter);
        const engine::RaycastHit2D b =
            engine::Physics2D::Raycast(first + Vec2{d + 1.0f, kRayLift}, {0.0f, -1.0f}, kRayLength, filter);
        if (a && b) {
            const Vec2 ab = b.point - a.point;
            const float len = ab.Length();
            // The clamp keeps rounding from pushing the ratio past 1, where acos returns NaN; the
            // length test avoids dividing by zero.
            const float w =
                len < 1e-15f ? 0.0f : std::acos(std::clamp(ab.x / len, -1.0f, 1.0f)) * engine::kRad2Deg;
            // acos gives no sign, so a downhill slope is mirrored: from (0, 0) to (2, -2) w is 45
            // and u becomes 315.
            const float u = b.point.y < a.point.y ? 360.0f - w : w;
            const float x = first.x + d;
            // Follows the slope from the first hit to x, then shifts by a share of the thickness:
            // with h 10 and the default coefficients, by -3 to 2.5.
            const float y = std::tan(u * engine::kDeg2Rad) * (x - a.point.x) + a.point.y +
                            engine::Random::Range(h * look->lowerCoef, h * look->upperCoef);
            obj.GetTransform().SetPositionAndRotation({x, y, 0.0f}, u);
        } else {
            ++misses_;
        }
        // Parked decorations are recorded too, so that Remove can bring them back to the stack.
        slot.decos.push_back(decor);
    }
}

void GroundDecorNode::Remove(const EasyHill2DNode& strip) {
    for (StripDecos& s : segmentDecos_) {
        if (!s.used || s.strip.Get() != &strip) continue;
        for (const engine::Ref<GroundDecor>& d : s.decos) {
            if (GroundDecor* decor = d.Get()) {
                decor->Owner().SetActive(false);
                stack_.push_back(decor);
            }
        }
        s.decos.clear();
        s.used = false;
        s.strip.Reset();
        return;
    }
}

// ---- GroundActivation ----

float GroundActivation::distanceToActivate() const {
    return LevelBuilder::groundAD();
}

void GroundActivation::CreateStack(engine::Transform& follower, int set, int count) {
    followTransform = &follower.Object();
    template_ = "Ground_" + std::to_string(set);
    // A missing template leaves the pool empty and groundDecor_ null, which is why later uses test
    // that pointer.
    if (!engine::Engine::Get().GetTemplates().Exists(template_)) {
        engine::Debug::LogError("Error loading " + template_);
        return;
    }
    grounds_.reserve(static_cast<std::size_t>(count) + 4);
    groundStack.reserve(static_cast<std::size_t>(count) + 4);
    activeGrounds.reserve(static_cast<std::size_t>(count) + 4);
    for (int i = 0; i < count; ++i) groundStack.push_back(&MakeCopy());
    engine::SceneObject& decor = engine::CreateObject("Decor", &GetTransform());
    groundDecor_ = std::make_unique<GroundDecorNode>(decor.GetTransform(), set, 100);
}

Ground& GroundActivation::MakeCopy() {
    auto g = std::make_unique<Ground>();
    if (engine::SceneObject* copy =
            engine::Engine::Get().GetTemplates().Instantiate(template_, &GetTransform(), true)) {
        g->node = copy->GetComponent<EasyHill2DNode>();
        g->decor = StripOf(*copy);
        copy->SetActive(false);
    }
    // The stacks hold raw pointers to these wrappers. Owning each through a unique_ptr keeps its
    // address fixed when the vector grows.
    grounds_.push_back(std::move(g));
    return *grounds_.back();
}

void GroundActivation::Restart(const std::vector<Entry>& entries) {
    isStarted = false;
    lStack.clear();
    rStack.clear();
    while (!activeGrounds.empty()) Return(*activeGrounds.front());
    // Attaching must precede RefTo, which takes the index from the attached list and stamps its
    // current generation.
    entries_.Attach(entries);
    lStack.reserve(entries.size());
    rStack.reserve(entries.size());
    // Pushing from the back puts the first entry on top: starts 0, 50, 100 are released in that
    // order. This relies on the list being sorted by rising x.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!HasCurve(*it)) {
            engine::Debug::LogError(
                "Ground segment at x " + std::to_string(it->position.x) +
                " has no curve (P4.x 0, no steps, or a point or depth that is not a number); skipped");
            continue;
        }
        rStack.push_back(entries_.RefTo(*it));
    }
    isStarted = true;
    // All entries start on the right stack, even those behind the camera. This step places each
    // one up to the right edge, then retires the ones behind to the left stack.
    Step();
}

// Stepping goes on after this: both stacks are empty, and placed segments still retire as the
// camera moves, but leave no entry behind.
void GroundActivation::Detach() {
    entries_.Detach();
    lStack.clear();
    rStack.clear();
}

void GroundActivation::Update() {
    if (isStarted) Step();
}

void GroundActivation::Step() {
    const engine::SceneObject* follow = followTransform.Get();
    if (!follow) return;
    const float camX = follow->GetTransform().Position().x;
    const float ad = distanceToActivate();
    while (!rStack.empty() && rStack.back()->position.x <= camX + ad) {
        // The handle is copied because pop_back destroys the element that back() refers to.
        const EntryRef<const Entry> e = rStack.back();
        rStack.pop_back();
        Place(*e);
    }
    while (!lStack.empty() && lStack.back()->position.x + lStack.back()->P4.x >= camX - ad) {
        const EntryRef<const Entry> e = lStack.back();
        lStack.pop_back();
        Place(*e);
    }
    // Marks where this step's retired entries begin. Only those are sorted; the older ones beneath
    // are taken to lie farther out.
    const std::size_t leftBefore = lStack.size();
    const std::size_t rightBefore = rStack.size();
    for (std::size_t i = 0; i < activeGrounds.size();) {
        Ground& g = *activeGrounds[i];
        const EasyHill2DNode* node = g.node.Get();
        if (!node) {
            ++i;
            continue;
        }
        const float x = node->GetTransform().Position().x;
        // Copied before Return, which resets the wrapper's handle.
        const EntryRef<const Entry> e = g.gNode;
        // With camX 100 and ad 50, a segment retires when its end is below 50 or its start above
        // 150. Return erases it from activeGrounds and the next one slides into slot i, so i
        // advances only when the segment stays.
        if (x + node->p4.x < camX - ad) {
            Return(g);
            if (e) lStack.push_back(e);
        } else if (x + node->p1.x > camX + ad) {
            Return(g);
            if (e) rStack.push_back(e);
        } else {
            ++i;
        }
    }
    // Segments retired in the same frame go back nearest on top, whatever order they were placed
    // in, so the stacks keep releasing them in order of x.
    std::sort(
        lStack.begin() + static_cast<std::ptrdiff_t>(leftBefore), lStack.end(),
        [](const EntryRef<const Entry>& a, const EntryRef<const Entry>& b) { return a->EndX() < b->EndX(); });
    std::sort(rStack.begin() + static_cast<std::ptrdiff_t>(rightBefore), rStack.end(),
              [](const EntryRef<const Entry>& a, const EntryRef<const Entry>& b) {
                  return a->StartX() > b->StartX();
              });
}

// The entry must be an element of the attached list, not a copy, since RefTo works out its index
// from its address.
void GroundActivation::Place(const Entry& entry) {
    if (groundStack.empty()) {
        engine::Debug::LogWarning("Stack of ground nodes is empty!!! Create new one");
        ++grown_;
        groundStack.push_back(&MakeCopy());
    }
    Ground& g = *groundStack.back();
    groundStack.pop_back();
    EasyHill2DNode* node = g.node.Get();
    if (!node) return;
    engine::SceneObject& obj = node->Owner();
    obj.GetTransform().SetPosition({entry.position.x, entry.position.y, 0.0f});
    node->p2 = entry.P2.Vec();
    node->p3 = entry.P3.Vec();
    node->p4 = entry.P4.Vec();
    node->elementNumber = entry.elementNumber;
    node->segmentHeight = entry.segmentHeight;
    // SnapChildren reaches only active segments, so activation comes before it. The strip then has
    // its new edges by the time Decorate reads them.
    obj.SetActive(true);
    node->calculateMesh();
    node->SnapChildren();
    g.gNode = entries_.RefTo(entry);
    activeGrounds.push_back(&g);
    if (EasyHill2DNode* strip = g.decor.Get(); strip && groundDecor_) groundDecor_->Decorate(*strip);
}

// The segment must be in activeGrounds: erasing the end iterator of a failed find is undefined.
void GroundActivation::Return(Ground& g) {
    if (EasyHill2DNode* strip = g.decor.Get(); strip && groundDecor_) groundDecor_->Remove(*strip);
    if (EasyHill2DNode* node = g.node.Get()) node->Owner().SetActive(false);
    activeGrounds.erase(std::find(activeGrounds.begin(), activeGrounds.end(), &g));
    g.gNode.Reset();
    groundStack.push_back(&g);
}

void GroundActivation::DestructGround(Vec3 point, float radius, float strength) {
    static std::vector<Ground> allGrounds;
    std::vector<Ground> scratch;
    const std::vector<Ground>* grounds = &allGrounds;
    if (GroundActivation* self = Find()) {
        for (const Ground* g : self->activeGrounds) scratch.push_back(*g);
        grounds = &scratch;
    } else if (allGrounds.empty()) {
        for (EasyHill2DNode* n : engine::Engine::Get().FindObjectsOfType<EasyHill2DNode>()) {
            if (n->groundCollider) allGrounds.push_back({n, StripOf(n->Owner()), {}});
        }
    }
    for (const Ground& g : *grounds) {
        EasyHill2DNode* node = g.node.Get();
        if (!node) continue;
        const float x = node->GetTransform().Position().x;
        // Skips segments whose x span the circle does not overlap: a span of 100 to 150 is passed
        // over for point 160 and radius 5, as 155 is not below 150.
        if (!(point.x + radius > x + node->p1.x && point.x - radius < x + node->p4.x)) continue;
        EasyHill2DNode* strip = g.decor.Get();
        for (std::size_t i = 0; i < node->physicsVertices.size(); ++i) {
            Vec2& v = node->physicsVertices[i];
            const float dist = (v - point.xy()).Length();
            if (dist >= radius) continue;
            // The drop is deepest at the centre and fades to 0 at the rim: radius 10, distance 4
            // and strength 0.5 lower the vertex by 3.
            const float drop = std::fabs(radius - dist) * strength;
            v.y -= drop;
            // The strip shares the segment's point indices, and lowering both its edges equally
            // keeps its thickness. The segment's own bottom edge stays, so its band gets thinner
            // here.
            if (strip && i < strip->physicsVertices.size() && i < strip->groundVertices.size()) {
                strip->physicsVertices[i].y -= drop;
                strip->groundVertices[i].y -= drop;
            }
        }
        // calculateMesh would rebuild the edges from the control points and wipe out the dent. For
        // the same reason a dent lasts only until the pooled segment is placed again.
        node->UpdateMesh();
        if (strip) strip->UpdateMesh();
    }
}
