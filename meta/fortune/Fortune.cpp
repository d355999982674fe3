/*
 * Loads the fortune window, opens it with the active pack's prizes, and animates the wheel's
 * pointer and lamps. Both entry points look for an existing window first and otherwise share a
 * single load, whose result reaches Arrived. Opening refreshes the prizes through getPerc before
 * the model shows the wheel. While the wheel is enabled, the spin events spend the ticket and
 * start the lamp routines, and Update turns the wheel's movement into arrow ticks. The static
 * pInstance and the loader reference tie these steps together.
 */
#include "meta/fortune/Fortune.hpp"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "core/Loading.hpp"
#include "core/PriceConfig.hpp"
#include "core/Progress.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "meta/fortune/FortuneModel.hpp"
#include "meta/fortune/FortuneSector.hpp"

namespace {

/// Marks a load of the window under way in this scene and keeps the opening asked for meanwhile.
/// It goes with its scene, so a load cut short by a scene change leaves nothing waiting.
class FortuneLoad : public engine::Component {
public:
    // Stays false for a load in advance; ShowWheel sets it, and Arrived then opens the window
    // instead of hiding it.
    bool show = false;
    int tickets = 0;
    Fortune::Action callback;
};

engine::Ref<FortuneLoad>& Loader() {
    static engine::Ref<FortuneLoad> loader;
    return loader;
}

/// The scene's window: the one loaded, else one the scene placed itself (a test scene).
FortuneModel* Window() {
    if (FortuneModel* m = Fortune::pInstance.Get()) return m;
    // The search includes inactive objects, and what it finds is kept in pInstance, so later calls
    // need no search.
    FortuneModel* placed = engine::Engine::Get().FindObjectOfType<FortuneModel>(true);
    if (placed) Fortune::pInstance = engine::Ref<FortuneModel>(*placed);
    return placed;
}

/// Shows the window's content, runs its enable steps again, and opens it.
void Open(FortuneModel& model, int tickets, Fortune::Action callback) {
    if (engine::SceneObject* content = model.ObjCont.Get()) {
        content->SetActive(true);
        if (engine::Transform* parent = content->GetTransform().Parent()) {
            // Switched off and on because a parent that is already active would otherwise get no
            // new enable step.
            parent->Object().SetActive(false);
            parent->Object().SetActive(true);
        }
    }
    // Worked out at each opening, since the active pack may have changed since the last one.
    Fortune::getPerc();
    model.ShowWheel(tickets, std::move(callback));
}

void Arrived(const std::optional<std::string>& objectTemplate) {
    FortuneLoad* load = Loader().Get();
    // No loader means that the scene which asked has gone, so the result is dropped.
    if (!load) return;
    // The request is taken out before its holder is destroyed. The reference is emptied right
    // after, so that a later call can start a new load if this one failed.
    const bool show = load->show;
    const int tickets = load->tickets;
    Fortune::Action callback = std::move(load->callback);
    engine::Destroy(load->Owner());
    Loader().Reset();
    if (!objectTemplate) return;  // the overlay logged it
    engine::SceneObject* obj =
        engine::Engine::Get().GetTemplates().Instantiate(*objectTemplate, nullptr, true);
    FortuneModel* model = obj ? obj->GetComponent<FortuneModel>() : nullptr;
    if (!model) {
        engine::Debug::LogError(std::string("Error loading ") + Fortune::kTemplate +
                                ": no wheel window in it");
        if (obj) engine::Destroy(*obj);
        return;
    }
    // Must be set before Open, because getPerc finds the wheel through pInstance.
    Fortune::pInstance = engine::Ref<FortuneModel>(*model);
    if (show) {
        Open(*model, tickets, std::move(callback));
        return;
    }
    if (engine::SceneObject* content = model->ObjCont.Get()) content->SetActive(false);
    model->StartCoroutine(model->Ani(false), "Ani");
}

FortuneLoad& StartLoad() {
    engine::SceneObject& obj = engine::CreateObject("_fortuneLoad");
    FortuneLoad& load = obj.AddComponent<FortuneLoad>();
    // Set before the load begins, because Arrived ignores a result when it finds no loader.
    Loader() = engine::Ref<FortuneLoad>(load);
    Loading::LoadResource(Fortune::kTemplate, Arrived);
    return load;
}

}  // namespace

void Fortune::InitNoShow() {
    if (Window() || Loader()) return;
    StartLoad();
}

void Fortune::ShowWheel(int tickets, Action callback) {
    if (FortuneModel* model = Window()) {
        Open(*model, tickets, std::move(callback));
        return;
    }
    // A load under way is reused and only its request is overwritten. ShowWheel(1, a) followed by
    // ShowWheel(3, b) opens the window once with 3 tickets and b; a is not called. In the same way
    // a load begun by InitNoShow turns into an opening.
    FortuneLoad* pending = Loader().Get();
    FortuneLoad& load = pending ? *pending : StartLoad();
    load.show = true;
    load.tickets = tickets;
    load.callback = std::move(callback);
}

bool Fortune::IsOpen() {
    const FortuneModel* model = pInstance.Get();
    const engine::SceneObject* content = model ? model->ObjCont.Get() : nullptr;
    // The content is tested separately, because a window loaded in advance exists with only its
    // content switched off.
    return model && model->Owner().ActiveInHierarchy() && content && content->ActiveSelf();
}

void Fortune::getPerc() {
    FortuneModel* model = pInstance.Get();
    Fortune* wheel = model ? model->fortune.Get() : nullptr;
    if (!wheel) return;
    // Outside packs 1 to 4 the multiplier stays 1, so the sectors get their plain prizes.
    float multiplier = 1.0f;
    switch (Progress::levels().active_pack) {
        case 1:
            wheel->weight = wheel->weight1;
            multiplier = wheel->MultiplerLoc1;
            break;
        case 2:
            wheel->weight = wheel->weight2;
            multiplier = wheel->MultiplerLoc2;
            break;
        case 3:
            wheel->weight = wheel->weight3;
            multiplier = wheel->MultiplerLoc3;
            break;
        case 4:
            wheel->weight = wheel->weight4;
            multiplier = wheel->MultiplerLoc4;
            break;
        default:
            break;  // the weights last chosen stay
    }
    for (std::size_t i = 0; i < wheel->sectors.size(); ++i) {
        FortuneSector* sector = wheel->sectors[i].Get();
        if (!sector) continue;
        const int prize = i < wheel->Prizes.size() ? wheel->Prizes[i] : 0;
        // The fraction is cut off: a prize of 25 with a multiplier of 1.5 gives 37. A sector
        // beyond the end of Prizes gets 0, and a sector with 0 keeps the label text it has.
        sector->amount = static_cast<int>(multiplier * static_cast<float>(prize));
        engine::Text* label = sector->prizeLabel.Get();
        if (sector->amount > 0 && label) label->SetText(std::to_string(sector->amount));
    }
}

void Fortune::OnEnable() {
    // The ids are kept so that OnDisable can remove these handlers. Without that, each
    // re-enabling, which Open causes on purpose, would add another pair and a spin would spend
    // more than one ticket.
    spinStarted_ = OnSpinStarted.Add(*this, [this] { SpinStart(); });
    spinEnded_ = OnSpinEnded.Add(*this, [this](int sector) { SpinEnd(sector); });
    // Starting from the present angle keeps a turn made while disabled from counting as a tick.
    prevAngle = CurrentAngle();
    if (engine::Text* cost = giftCostText.Get()) {
        cost->SetText(std::to_string(PriceConfig::instance().fortuneWheel.rubiesForOneAddictionalSpin));
    }
}

void Fortune::OnDisable() {
    OnSpinStarted.Remove(spinStarted_);
    OnSpinEnded.Remove(spinEnded_);
    FortuneBase::OnDisable();
}

void Fortune::OnDestroy() {
    const FortuneModel* model = pInstance.Get();
    // The shared reference is emptied when it is already dead, when its window is going, or when
    // this is its wheel; a wheel belonging to another window leaves it alone.
    if (!model || model->fortune.Get() == this || model->IsDestroying()) pInstance.Reset();
}

void Fortune::Update() {
    FortuneBase::Update();
    if (sectors.empty()) return;
    const float current = CurrentAngle();
    moveAngle = prevAngle - current;
    // With 8 sectors, for example, this is 22.5 degrees.
    const float half = 360.0f / static_cast<float>(sectors.size()) * 0.5f;
    if (std::fabs(prevAngle - current) <= half) return;
    // Moved on even while a tick is running, so crossings during a tick are dropped instead of
    // queued.
    prevAngle = current;
    if (arrowRotator.IsRunning()) return;
    const float sign = (spinning ? pSpeed : moveAngle) >= 0.0f ? 1.0f : -1.0f;
    arrowRotator = StartCoroutine(ArrowTick(sign), "ArrowTick");
}

// Swings the pointer 5 frames of 2 degrees out, 10 in all, and the same back. It is set to the
// rest angle at both ends, so neither a tick cut short nor rounding leaves a lasting tilt.
engine::Routine Fortune::ArrowTick(float sign) {
    engine::SceneObject* pointer = arrow.Get();
    if (!pointer) co_return;
    engine::Transform& t = pointer->GetTransform();
    t.SetLocalRotation(ZeroSectorAngle);
    for (int i = 0; i < kTickFrames; ++i) {
        t.SetLocalRotation(t.LocalRotation() + kTickDegreesPerFrame * sign);
        co_await engine::NextFrame{};
    }
    for (int i = 0; i < kTickFrames; ++i) {
        t.SetLocalRotation(t.LocalRotation() - kTickDegreesPerFrame * sign);
        co_await engine::NextFrame{};
    }
    t.SetLocalRotation(ZeroSectorAngle);
}

void Fortune::SpinStart() {
    // The record is the one ticket counter; a window given more tickets than it holds spends
    // none it has not got.
    int& tickets = Progress::levels().tickets;
    tickets = std::max(0, tickets - 1);
    Progress::Save(Progress::SaveType::Levels);
    engine::Debug::Log("Fortune: a ticket spent, " + std::to_string(tickets) + " held");
    StartCoroutine(LampChase(), "LampChase");
    Audio::Play(kSpinSound, 1.0f, true, false);
}

engine::Routine Fortune::LampChase() {
    // `spinning` must already be true when this first runs, or the chase ends at once.
    while (spinning) {
        if (!lamps.empty()) {
            // Steps with the wheel's direction and wraps at both ends: with 10 lamps, 9 is
            // followed by 0 going forward and 0 by 9 going back.
            activeLamp += pSpeed <= 0.0f ? -1 : 1;
            const int count = static_cast<int>(lamps.size());
            if (activeLamp < 0) activeLamp = count - 1;
            if (activeLamp >= count) activeLamp = 0;
            if (FortuneLamp* lamp = lamps[static_cast<std::size_t>(activeLamp)].Get()) lamp->Flash();
        }
        co_await engine::WaitRealSeconds{ChaseWait(pSpeed)};
    }
    activeLamp = 0;
}

float Fortune::ChaseWait(float speed) {
    const float s = std::fabs(speed);
    // The limit works out to a speed of 1: speed 5 waits 0.1 seconds, while 1 or less waits 0.5.
    // This also keeps a speed of 0 out of the division.
    return s > kChaseSeconds / kChaseLongest ? kChaseSeconds / s : kChaseLongest;
}

void Fortune::SpinEnd(int sector) {
    StartCoroutine(WinFlash(sector), "WinFlash");
}

engine::Routine Fortune::WinFlash(int sector) {
    engine::Color c{1.0f, 1.0f, 1.0f, 1.0f};
    // A sector number out of range, or a sector without a face image, leaves the flash white.
    const FortuneSector* won = sector >= 0 && static_cast<std::size_t>(sector) < sectors.size()
                                   ? sectors[static_cast<std::size_t>(sector)].Get()
                                   : nullptr;
    if (const engine::Image* face = won ? won->sprite.Get() : nullptr) {
        HSBColor hsb = HSBColor::FromColor(face->color);
        // Full saturation turns a pale sector face into a strong lamp colour of the same hue.
        hsb.s = 1.0f;
        c = hsb.ToColor();
    }
    for (const auto& ref : lamps) {
        FortuneLamp* lamp = ref.Get();
        if (!lamp) continue;
        if (engine::AnimationPlayer* flash = lamp->lightAnimation.Get(); flash && lamp->IsFlashing())
            flash->Stop();
        lamp->SetColor(c);
    }
    for (int i = 0; i < kWinFlashes; ++i) {
        for (const auto& ref : lamps) {
            if (FortuneLamp* lamp = ref.Get()) lamp->Flash();
        }
        // The wait follows each flash, so the lamps are reset one real second after the first,
        // when the second has had its time.
        co_await engine::WaitRealSeconds{kWinFlashSeconds};
    }
    for (const auto& ref : lamps) {
        if (FortuneLamp* lamp = ref.Get()) lamp->Reset();
    }
}
