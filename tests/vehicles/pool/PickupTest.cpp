// Pickups and props: what a pickup reports and to whom it answers, the ticket's rounding, the
// magnet's pull, cages and signs.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/Engine.hpp"
#include "engine/Random.hpp"
#include "engine/Templates.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/pool/CollectibleItem.hpp"
#include "vehicles/pool/TrackProps.hpp"
#include "vehicles/weapons/WeaponsFixture.hpp"

namespace vehicles::test {
namespace {

using Item = RaceCalls::enItem;

// Places pickups and props from their templates, brings tagged car parts into contact with them or
// calls them directly, and reads what the recording race was told. Contacts and the magnet's pull
// happen in physics steps, so those tests advance with Steps(), while looks, scaling and signs
// advance with frames. What a contact does depends on the tag of the part: CarMainChild collects
// pickups, CarMain does not, yet CarMain does break a cage's bars.
class PickupTest : public WeaponsTest {
protected:
    static engine::SceneObject& Make(std::string_view name, engine::Vec2 at) {
        // The result is used without a check, so the name must be that of an existing template.
        engine::SceneObject* o =
            engine::Engine::Get().GetTemplates().Instantiate(name, {at.x, at.y, 0.0f}, 0.0f);
        return *o;
    }
    /// A part of the player's car (a dynamic body, as contacts need one) over `at`.
    engine::SceneObject& Part(const char* tag, engine::Vec2 at) {
        engine::SceneObject& part = Target(tag, at, GameLayers::Car(), {0.6f, 0.6f}, true);
        part.SetTag(tag);
        return part;
    }
    bool Sounding(std::string_view clip) {
        const std::vector<std::string> sounds = Sounds();
        return std::find(sounds.begin(), sounds.end(), clip) != sounds.end();
    }
};

TEST_F(PickupTest, ATicketsPositionRoundsToTheNearestWholeNumberWithHalvesToEven) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // The pairs 12.5 to 12 and 13.5 to 14 tell halves-to-even from rounding up, which would give
    // 13 and 14. NaN becomes 0, and a value too large for an int is held at 2147483520, the
    // largest float below 2^31.
    for (const auto& [x, stored] : {std::pair{12.5f, 12},
                                    {13.5f, 14},
                                    {12.49f, 12},
                                    {12.51f, 13},
                                    {-0.5f, 0},
                                    {-1.5f, -2},
                                    {-2.7f, -3},
                                    {0.0f, 0},
                                    {kNaN, 0},
                                    {1e20f, 2147483520}}) {
        EXPECT_EQ(CollectibleItem::TicketPosition(x), stored) << x;
    }
}

TEST_F(PickupTest, APartOfTheCarTakesAPickupAndItsBodyAloneDoesNot) {
    engine::SceneObject& ticket = Make("Pickup_Ticket", {12.5f, 0.0f});
    // Placed 4 units higher so that the part over one ticket cannot touch the other.
    engine::SceneObject& other = Make("Pickup_Ticket", {13.5f, 4.0f});
    engine::SceneObject& health = Make("Pickup_Health", {30.0f, 0.0f});
    Part("CarMainChild", {12.5f, 0.0f});
    Part("CarMainChild", {13.5f, 4.0f});
    Part("CarMain", {30.0f, 0.0f});
    Steps(2);
    EXPECT_FALSE(ticket.ActiveSelf());
    EXPECT_FALSE(other.ActiveSelf());
    EXPECT_TRUE(health.ActiveSelf()) << "the body alone does not collect";
    EXPECT_EQ(race_->collected, (std::vector<std::pair<Item, int>>{{Item::Ticket, 1}, {Item::Ticket, 1}}));
    std::vector<int> tickets = race_->tickets;
    // Both tickets are taken in the same steps and the order of their contacts is not part of the
    // rule, so the numbers are sorted before comparing.
    std::sort(tickets.begin(), tickets.end());
    EXPECT_EQ(tickets, (std::vector<int>{12, 14}));
    EXPECT_FALSE(ticket.GetComponent<engine::Collider2D>()->Enabled()) << "its first collider is off";
}

/// Hears the pickup's look message.
class LookProbe : public engine::Component {
public:
    std::vector<int> kinds;
    void UpdateBoost(int kind) { kinds.push_back(kind); }
    // Ties the message name to the method, so that a message sent by name to the object reaches
    // this probe.
    static void DeclareMessages(engine::MessageTable& t) { t.On<&LookProbe::UpdateBoost>("UpdateBoost"); }
};

TEST_F(PickupTest, ATicketCountsOncePerAppearanceAndShowingItAgainReArmsItAndItsLook) {
    engine::SceneObject& ticket = Make("Pickup_Ticket", {3.0f, 0.0f});
    auto& item = *ticket.GetComponent<CollectibleItem>();
    auto& look = engine::CreateObject("Look").AddComponent<LookProbe>();
    // The probe is connected after the ticket first appeared, so it can hear only the second
    // appearance.
    item._BoostAnimator = look.Owner();
    item.onActivate();
    item.onActivate();
    EXPECT_EQ(race_->collected.size(), 2u) << "each contact reports the kind";
    EXPECT_EQ(race_->tickets, (std::vector<int>{3})) << "the ticket counts once";
    // The kind is changed before the ticket is shown again, and the look message must carry the
    // new kind.
    item.itemType = Item::Metor;
    ticket.SetActive(true);
    EXPECT_FALSE(item.take);
    // Exactly one entry: taking the ticket sends no look message, only showing it does.
    EXPECT_EQ(look.kinds, (std::vector<int>{static_cast<int>(Item::Metor)}));
}

TEST_F(PickupTest, TheMagnetPullsOnlyRubiesWithinItsRadiusFortyUnitsASecond) {
    engine::SceneObject& magnet = Make("Magnet", {0.0f, 0.0f});
    engine::SceneObject& ruby = Make("Pickup_Rubin", {14.0f, 0.0f});
    engine::SceneObject& close = Make("Pickup_Rubin", {0.0f, 0.5f});
    engine::SceneObject& far = Make("Pickup_Rubin", {0.0f, 15.5f});
    engine::SceneObject& health = Make("Pickup_Health", {5.0f, 0.0f});
    // The pickups' shapes join the world at the first step; the pull starts at the next.
    Steps(1);
    ASSERT_FLOAT_EQ(ruby.GetTransform().Position().x, 14.0f);
    for (int step = 1; step <= 3; ++step) {
        Steps(1);
        // 40 units a second over a step of 0.02 s is 0.8, so the ruby goes from 14 to 13.2, 12.4
        // and 11.6.
        EXPECT_NEAR(ruby.GetTransform().Position().x, 14.0f - 0.8f * static_cast<float>(step), 1e-4f);
    }
    // This one began 0.5 away, less than the 0.8 of a step, so it must land exactly on the magnet
    // and not overshoot it.
    EXPECT_EQ(close.GetTransform().Position(), magnet.GetTransform().Position()) << "less than a step away";
    EXPECT_FLOAT_EQ(far.GetTransform().Position().y, 15.5f);
    // Only 5 units away and still not moved: the kind of pickup decides, not just the distance.
    EXPECT_FLOAT_EQ(health.GetTransform().Position().x, 5.0f);
    // Carried beyond the radius before it arrives, it is let go.
    ruby.GetTransform().SetPosition({15.2f, 0.0f, 0.0f});
    Steps(3);
    EXPECT_FLOAT_EQ(ruby.GetTransform().Position().x, 15.2f);
    const auto& pulled = magnet.GetComponent<MagnetScript>()->Colectebles;
    // It must also be gone from the magnet's list, not merely stand still.
    EXPECT_TRUE(std::none_of(pulled.begin(), pulled.end(), [&ruby](const engine::Ref<CollectibleItem>& c) {
        return &c->Owner() == &ruby;
    }));
}

TEST_F(PickupTest, TheStreamersPickupShowsTheLookOfItsKindEachTimeItIsShown) {
    engine::SceneObject& pickup = Make("Collectible_Object", {0.0f, 0.0f});
    engine::Transform& looks = *pickup.GetTransform().Find("Look");
    const auto shown = [&looks](const char* name) { return looks.Find(name)->Object().ActiveSelf(); };
    EXPECT_TRUE(shown("Look_ruby"));
    EXPECT_TRUE(shown("Twinkle"));
    EXPECT_FALSE(shown("Glow"));
    pickup.SetActive(false);
    // Changed while the pickup is off, because the look is chosen when it is shown; the streamer's
    // reuse of a pickup for another kind works the same way.
    pickup.GetComponent<CollectibleItem>()->itemType = Item::Freeze;
    pickup.SetActive(true);
    EXPECT_FALSE(shown("Look_ruby"));
    EXPECT_FALSE(shown("Twinkle"));
    EXPECT_TRUE(shown("Look_freeze"));
    ASSERT_TRUE(shown("Glow"));
    const auto* glow = looks.Find("Glow")->Object().GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(glow->color, (engine::Color{0.5f, 0.95f, 1.0f, 0.8f}))
        << "the freeze's colour, third of its kinds";
    // Three frames over 0.6 seconds.
    Seconds(0.05);
    EXPECT_EQ(glow->SpriteName(), "glow");
    Seconds(0.25);
    EXPECT_EQ(glow->SpriteName(), "ring");
}

TEST_F(PickupTest, TheMagnetShrinksAwayAndSwitchesOffWhenDisabled) {
    engine::SceneObject& magnet = Make("Magnet", {0.0f, 0.0f});
    Seconds(0.5);
    EXPECT_NEAR(magnet.GetTransform().LocalScale().x, 1.0f, 1e-3f) << "grown in";
    // Disable only starts the shrinking. The object stays on 0.15 s later and is off by 0.45 s.
    magnet.GetComponent<MagnetScript>()->Disable();
    Seconds(0.15);
    EXPECT_TRUE(magnet.ActiveSelf());
    Seconds(0.3);
    EXPECT_FALSE(magnet.ActiveSelf());
}

TEST_F(PickupTest, ACagesPrisonerCriesUntilTheCarSmashesTheBars) {
    engine::Random::Seed(1);
    engine::SceneObject& cage = Make("Cage_1", {0.0f, 0.0f});
    engine::SceneObject& bars = cage.GetTransform().Find("Bars")->Object();
    // Copied, because breaking the bars clears the component's own value and the name is still
    // needed to check that the cry has stopped.
    const std::optional<std::string> cry = bars.GetComponent<DestroyIfCar>()->cageSoundID;
    ASSERT_TRUE(cry.has_value());
    EXPECT_TRUE(*cry == "gfx_cage_01_sn" || *cry == "gfx_cage_02_sn") << *cry;
    EXPECT_TRUE(Sounding(*cry));
    Part("CarMain", {0.0f, 1.0f});
    Steps(2);
    EXPECT_FALSE(bars.ActiveSelf()) << "the car's body breaks the bars too";
    EXPECT_FALSE(Sounding(*cry));
    EXPECT_FALSE(bars.GetComponent<DestroyIfCar>()->cageSoundID.has_value());

    // Bars under no cage are silent.
    engine::SceneObject& loose = engine::CreateObject("Fence");
    EXPECT_FALSE(loose.AddComponent<DestroyIfCar>().cageSoundID.has_value());
}

TEST_F(PickupTest, ASignSettlesOntoTheGroundUnderItWhenFirstSeenUnlessTheGroundIsTooFarBelow) {
    Ground(0.0f);
    engine::SceneObject& eye = engine::CreateObject("Main Camera");
    // The camera is placed high with a large view so that both signs, at y = 30 and y = 151, are
    // drawn; a sign looks for the ground only once it is seen.
    eye.GetTransform().SetPosition({0.0f, 80.0f, -10.0f});
    eye.AddComponent<engine::Camera>().orthographicSize = 100.0f;
    engine::SceneObject& start = Make("start_sign", {0.0f, 30.0f});
    start.GetComponent<StartFinishSigns>()->offset = {5.0f, 2.0f};
    engine::SceneObject& high = Make("finish_sign", {20.0f, 151.0f});
    Frames(3);
    EXPECT_NEAR(start.GetTransform().Position().x, 0.0f, 1e-4f) << "offset x is not used";
    // The ground is at 0 and the sign's offset y is 2, so it comes to rest at 2.
    EXPECT_NEAR(start.GetTransform().Position().y, 2.0f, 1e-4f);
    EXPECT_FALSE(start.GetComponent<StartFinishSigns>()->Enabled()) << "it settles once";
    EXPECT_FLOAT_EQ(high.GetTransform().Position().y, 151.0f);
    // A sign that finds no ground near enough keeps its place and stays enabled, unlike one that
    // has settled.
    EXPECT_TRUE(high.GetComponent<StartFinishSigns>()->Enabled()) << "it tries again at the next drawing";
}

}  // namespace
}  // namespace vehicles::test
