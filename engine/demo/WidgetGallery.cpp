// The widget gallery: every widget of the kit on one screen, usable with touches. Buttons and
// toggles, a slider, filled and sliced images, texts in three alignments, a scroll view, the
// circular age list, a grid, tweens, a clip and an immediate-mode window. Clicks are logged.

#include <imgui.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/demo/Demos.hpp"
#include "engine/imgui/ImGuiLayer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CircularList.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

namespace {

using namespace engine;

constexpr Color kInk{0.17f, 0.13f, 0.20f, 1.0f};
// The band in BuildAgeList repeats these red, green and blue values by hand with alpha 0.35, so a
// new tint here has to be copied there too.
constexpr Color kBlue{0.30f, 0.64f, 1.0f, 1.0f};
constexpr Color kGreen{0.36f, 0.84f, 0.36f, 1.0f};
constexpr Color kTrack{0.72f, 0.74f, 0.80f, 1.0f};

/// A widget placed by its top-left corner, measured from its parent's top left (y down), as
/// layouts are usually drawn on paper.
SceneObject& Widget(const std::string& name, Transform& parent, Vec2 topLeft, Vec2 size) {
    SceneObject& o = CreateObject(name, &parent);
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.pivot = {0.0f, 1.0f};
    // Anchor and pivot are both a top-left corner, and anchored positions grow upwards, so only y
    // changes sign: a topLeft of {20, 60} becomes {20, -60}.
    rt.SetFixed({0.0f, 1.0f}, size, {topLeft.x, -topLeft.y});
    return o;
}

// Builds on Widget and returns the Text, so callers can refine what the parameters don't cover,
// such as wrapping in BuildTexts or new anchors for the gallery title.
Text& Label(const std::string& name, Transform& parent, Vec2 topLeft, Vec2 size, const std::string& text,
            int fontSize = 22, TextAnchor align = TextAnchor::MiddleLeft,
            FontStyle style = FontStyle::Normal) {
    Text& t = Widget(name, parent, topLeft, size).AddComponent<Text>(text, fontSize);
    t.alignment = align;
    t.fontStyle = style;
    t.color = kInk;
    t.raycastTarget = false;
    return t;
}

/// A window panel with a bold heading.
Transform& Panel(const std::string& name, Transform& parent, Vec2 topLeft, Vec2 size,
                 const std::string& heading) {
    // The returned transform is the parent for the panel's content, so the builders' coordinates
    // count from the panel's corner. The heading fills y 10 to 44 and is left-aligned, which lets
    // VolumeLabel and ScrollLabel share its row with right-aligned text.
    SceneObject& o = Widget(name, parent, topLeft, size);
    Image& img = o.AddComponent<Image>("ui/panel");
    img.type = ImageType::Sliced;
    img.raycastTarget = false;
    Label(name + "Heading", o.GetTransform(), {20, 10}, {size.x - 40, 34}, heading, 24,
          TextAnchor::MiddleLeft, FontStyle::Bold);
    return o.GetTransform();
}

Button& MakeButton(const std::string& name, Transform& parent, Vec2 topLeft, Vec2 size,
                   const std::string& caption, Color tint) {
    // Unlike Panel and Label, this leaves raycastTarget of the background image alone and turns it
    // off only for the caption, so a touch on the text still counts for the button's own object.
    SceneObject& o = Widget(name, parent, topLeft, size);
    Image& img = o.AddComponent<Image>("ui/button");
    img.type = ImageType::Sliced;
    img.color = tint;
    SceneObject& label = CreateObject("Text", &o.GetTransform());
    // The caption is stretched with insets instead of given a size, so it follows the button when
    // a layout resizes it, as with the rows of BuildScroll.
    label.AddComponent<RectTransform>().Stretch(8, 14, 8, 6);
    Text& t = label.AddComponent<Text>(caption, 24);
    t.alignment = TextAnchor::MiddleCenter;
    t.fontStyle = FontStyle::Bold;
    t.color = kInk;
    t.raycastTarget = false;
    return o.AddComponent<Button>();
}

/// An image stretched over its parent.
Image& Fill(const std::string& name, Transform& parent, Color color) {
    // Returns the Image because callers go on with it: BuildImages turns one into a filled bar,
    // and BuildSlider hands its RectTransform to the slider.
    SceneObject& o = CreateObject(name, &parent);
    o.AddComponent<RectTransform>().Stretch();
    Image& img = o.AddComponent<Image>();
    img.color = color;
    img.raycastTarget = false;
    return img;
}

/// Runs a filled image's amount round and round on real time.
class FillCycle : public Component {
public:
    // The period is a divisor in Update and must not be zero.
    explicit FillCycle(float secondsPerTurn) : period_(secondsPerTurn) {}
    void Update() override {
        if (Image* img = GetComponent<Image>()) {
            // The remainder of dividing by 1 keeps just the fraction of the current turn. With a
            // period of 4 s, a time of 5 s gives 1.25 and so an amount of 0.25; at 8 s the amount
            // is back at 0.
            img->fillAmount = static_cast<float>(std::fmod(Time::UnscaledTime() / period_, 1.0));
        }
    }

private:
    // Held as double so that the quotient is worked out in double and only the small fraction is
    // narrowed to float.
    double period_;
};

/// The immediate-mode window of the gallery.
class GuiWindow : public GuiBehaviour {
public:
    void OnGUI() override {
        // Position and size apply to the next Begin, so both calls must come before it.
        // FirstUseEver makes them starting values only; a window the user has moved or resized
        // keeps its place.
        ImGui::SetNextWindowPos({620.0f, 556.0f}, ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowSize({220.0f, 140.0f}, ImGuiCond_FirstUseEver);
        ImGui::Begin("Immediate-mode GUI");
        ImGui::Text("Drawn last, over all.");
        // True only in the frame in which the click completes. The counter rises before the text
        // below is built, so the new number shows in that same frame.
        if (ImGui::Button("Hello")) {
            ++clicks_;
            Debug::Log("Gallery: immediate-mode button clicked (" + std::to_string(clicks_) + ")");
        }
        ImGui::SameLine();
        ImGui::Text("clicks: %d", clicks_);
        ImGui::Checkbox("A check box", &checked_);
        // End has to be called for each Begin whatever Begin returns, so nothing between the two
        // may leave the method early.
        ImGui::End();
    }

private:
    // Immediate-mode widgets are described anew each frame and don't store these values
    // themselves, so the count and the check mark live in the component.
    int clicks_ = 0;
    bool checked_ = true;
};

void BuildButtons(Transform& root) {
    Transform& panel = Panel("ButtonsPanel", root, {30, 90}, {390, 285}, "Buttons and toggles");
    Text& count = Label("ClickCount", panel, {240, 60}, {140, 64}, "Clicks: 0", 24);
    Button& press = MakeButton("PressButton", panel, {20, 60}, {200, 64}, "Press me", kBlue);
    // The handler outlives this function and perhaps the label, so it holds a Ref and tests Get()
    // before writing instead of capturing the reference.
    const Ref<Text> countRef(count);
    // The count must outlive this function, so it sits on the heap, owned by the handler. Copies
    // of the handler share one count, and the lambda needs no mutable to change it.
    auto clicks = std::make_shared<int>(0);
    press.onClick.Bind([countRef, clicks] {
        ++*clicks;
        if (Text* t = countRef.Get()) t->SetText("Clicks: " + std::to_string(*clicks));
        Debug::Log("Gallery: button clicked (" + std::to_string(*clicks) + ")");
    });
    // Same tint as the working button, and no handler is bound: the difference in look and
    // behaviour comes from SetInteractable alone.
    Button& disabled = MakeButton("DisabledButton", panel, {20, 140}, {200, 56}, "Disabled", kBlue);
    disabled.SetInteractable(false);
    Label("DisabledNote", panel, {240, 140}, {140, 56}, "not interactable", 18);

    SceneObject& box = Widget("SoundToggle", panel, {20, 215}, {52, 52});
    Image& boxImage = box.AddComponent<Image>("ui/button");
    boxImage.type = ImageType::Sliced;
    boxImage.borderScale = 0.5f;
    SceneObject& mark = CreateObject("Checkmark", &box.GetTransform());
    mark.AddComponent<RectTransform>().SetFixed({0.5f, 0.5f}, {40, 40});
    Image& markImage = mark.AddComponent<Image>("ui/check");
    // The mark lies over the middle 40 x 40 of the 52 x 52 box, so it must not take touches; the
    // box's image is the target.
    markImage.raycastTarget = false;
    Toggle& toggle = box.AddComponent<Toggle>();
    toggle.graphic = &markImage;
    // The text is refreshed only by onValueChanged, so this starting text has to agree with the
    // toggle's initial state, which isn't set here.
    Text& state = Label("SoundLabel", panel, {90, 215}, {280, 52}, "Sound: off", 24);
    const Ref<Text> stateRef(state);
    toggle.onValueChanged.Bind([stateRef](bool on) {
        if (Text* t = stateRef.Get()) t->SetText(on ? "Sound: on" : "Sound: off");
        Debug::Log(std::string("Gallery: sound toggled ") + (on ? "on" : "off"));
    });
}

void BuildSlider(Transform& root) {
    Transform& panel = Panel("SliderPanel", root, {30, 390}, {390, 145}, "Slider");
    Text& value =
        Label("VolumeLabel", panel, {200, 10}, {170, 34}, "Volume: 50", 22, TextAnchor::MiddleRight);
    SceneObject& s = Widget("VolumeSlider", panel, {20, 80}, {350, 24});
    Image& track = s.AddComponent<Image>();
    track.color = kTrack;
    // Fill and handle each get a stretched parent of their own, so the slider can place them
    // relative to an area that matches the track.
    SceneObject& fillArea = CreateObject("Fill Area", &s.GetTransform());
    fillArea.AddComponent<RectTransform>().Stretch();
    Image& fill = Fill("Fill", fillArea.GetTransform(), kGreen);
    SceneObject& handleArea = CreateObject("Handle Slide Area", &s.GetTransform());
    handleArea.AddComponent<RectTransform>().Stretch();
    SceneObject& handle = CreateObject("Handle", &handleArea.GetTransform());
    handle.AddComponent<RectTransform>().sizeDelta = {44, 20};
    handle.AddComponent<Image>("ui/knob");
    Slider& slider = s.AddComponent<Slider>();
    slider.fillRect = fill.GetRectTransform();
    // Both lookups depend on the handle already having its RectTransform and Image, so the handle
    // is built before the slider is wired up.
    slider.handleRect = handle.GetComponent<RectTransform>();
    slider.targetGraphic = handle.GetComponent<Image>();
    slider.minValue = 0;
    slider.maxValue = 100;
    slider.wholeNumbers = true;
    // Comes after the range and wholeNumbers so that 50 is set against 0 to 100. It raises no
    // event, so the label's starting text "Volume: 50" must be changed along with this number.
    slider.SetValueWithoutNotify(50);
    const Ref<Text> valueRef(value);
    slider.onValueChanged.Bind([valueRef](float v) {
        // The cast drops any fraction. That loses nothing while wholeNumbers is on; without it
        // 49.9 would read as 49.
        if (Text* t = valueRef.Get()) t->SetText("Volume: " + std::to_string(static_cast<int>(v)));
    });
}

// The meaning of origin depends on the method, so pass the constant that belongs to it, such as
// kOrigin360Top with Radial360. The caption is a child of the panel, 10 units wider on each side
// and 2 below: an image at {30, 110} of size {40, 110} gets its caption at {20, 222}, 60 wide.
Image& FilledImage(const std::string& name, Transform& parent, Vec2 topLeft, Vec2 size, const char* sprite,
                   FillMethod method, int origin, float amount, const std::string& caption) {
    Image& img = Widget(name, parent, topLeft, size).AddComponent<Image>(sprite);
    img.type = ImageType::Filled;
    img.fillMethod = method;
    img.fillOrigin = origin;
    img.fillAmount = amount;
    img.raycastTarget = false;
    Label(name + "Caption", parent, {topLeft.x - 10, topLeft.y + size.y + 2}, {size.x + 20, 22}, caption, 16,
          TextAnchor::MiddleCenter);
    return img;
}

void BuildImages(Transform& root) {
    Transform& panel = Panel("ImagesPanel", root, {440, 90}, {400, 445}, "Images and fills");
    SceneObject& bar = Widget("HealthBar", panel, {20, 60}, {360, 28});
    bar.AddComponent<Image>().color = kTrack;
    Image& health = Fill("HealthFill", bar.GetTransform(), {0.93f, 0.33f, 0.31f, 1.0f});
    // The fill covers the whole bar and is cut back by its amount, not by its size. No fillMethod
    // is set, so the Image default decides the direction that the caption calls horizontal.
    health.type = ImageType::Filled;
    health.fillAmount = 0.7f;
    Label("HealthCaption", bar.GetTransform(), {0, 0}, {360, 28}, "Horizontal 70%", 18,
          TextAnchor::MiddleCenter);

    Image& vertical = FilledImage("Vertical", panel, {30, 110}, {40, 110}, "ui/white", FillMethod::Vertical,
                                  kOriginBottom, 0.6f, "Vertical");
    vertical.color = kBlue;
    Image& timer = FilledImage("Radial360", panel, {100, 110}, {110, 110}, "ui/knob", FillMethod::Radial360,
                               kOrigin360Top, 0.75f, "Radial 360");
    // The cycle overwrites the 0.75 passed above at its first Update; from then on the amount
    // follows the clock, one turn in 4 s.
    timer.Owner().AddComponent<FillCycle>(4.0f);
    FilledImage("Radial180", panel, {235, 110}, {110, 110}, "ui/knob", FillMethod::Radial180, kOriginBottom,
                0.5f, "Radial 180");
    FilledImage("Radial90", panel, {340, 140}, {44, 44}, "ui/knob", FillMethod::Radial90, kOriginBottomLeft,
                0.5f, "90");

    Image& wide = Widget("SlicedWide", panel, {20, 265}, {220, 70}).AddComponent<Image>("ui/button");
    wide.type = ImageType::Sliced;
    wide.color = {1.0f, 0.85f, 0.35f, 1.0f};
    // The box is 62 high on a 70-high image, so the centred text sits 4 units above the image's
    // middle.
    Label("SlicedCaption", wide.Owner().GetTransform(), {0, 0}, {220, 62}, "Sliced 220 x 70", 18,
          TextAnchor::MiddleCenter);
    Image& tall = Widget("SlicedTall", panel, {260, 255}, {120, 90}).AddComponent<Image>("ui/panel");
    tall.type = ImageType::Sliced;
    Label("TallCaption", tall.Owner().GetTransform(), {0, 0}, {120, 90}, "Sliced", 18,
          TextAnchor::MiddleCenter);

    Image& ruby = Widget("Ruby", panel, {30, 360}, {90, 60}).AddComponent<Image>("items/ruby");
    ruby.preserveAspect = true;
    Label("RubyCaption", panel, {130, 360}, {250, 60}, "Simple sprite, aspect kept", 18);
}

void BuildTexts(Transform& root) {
    Transform& panel = Panel("TextPanel", root, {30, 550}, {570, 155}, "Text");
    const std::string sample = "The quick brown fox jumps over the lazy dog, wrapped at the box.";
    Text& left = Label("TextLeft", panel, {20, 50}, {170, 95}, sample, 16, TextAnchor::UpperLeft);
    Text& centre = Label("TextCentre", panel, {200, 50}, {170, 95}, sample, 16, TextAnchor::UpperCenter);
    Text& right = Label("TextRight", panel, {380, 50}, {170, 95}, sample, 16, TextAnchor::UpperRight);
    // Label has no parameter for wrapping, so it is switched on here. Each column is 170 wide with
    // a gap of 10, and the last ends at 550 in a panel 570 wide.
    for (Text* t : {&left, &centre, &right}) t->wrap = true;
}

void BuildScroll(Transform& root) {
    Transform& panel = Panel("ScrollPanel", root, {860, 90}, {390, 300}, "Scroll view");
    Text& where = Label("ScrollLabel", panel, {220, 10}, {150, 34}, "at 100%", 20, TextAnchor::MiddleRight);
    SceneObject& view = Widget("ScrollView", panel, {15, 50}, {360, 235});
    view.AddComponent<Image>().color = {0.93f, 0.90f, 0.84f, 1.0f};
    view.AddComponent<RectMask>();
    SceneObject& content = CreateObject("Content", &view.GetTransform());
    RectTransform& crt = content.AddComponent<RectTransform>();
    // Anchored along the view's top edge at full width with the pivot at the top, so a change of
    // height extends the content downwards and leaves the first row in place.
    crt.anchorMin = {0.0f, 1.0f};
    crt.anchorMax = {1.0f, 1.0f};
    crt.pivot = {0.5f, 1.0f};
    // The height of 100 is provisional: fitContent below makes the grid set it. Twenty rows of 44,
    // nineteen gaps of 6 and padding of 8 at both ends come to 1010, against a view 235 high.
    crt.sizeDelta = {0.0f, 100.0f};
    GridLayoutGroup& grid = content.AddComponent<GridLayoutGroup>();
    grid.cellSize = {340, 44};
    grid.spacing = {0, 6};
    grid.padding = {10, 10, 8, 8};
    grid.constraint = GridConstraint::FixedColumnCount;
    grid.constraintCount = 1;
    grid.fitContent = true;
    for (int i = 1; i <= 20; ++i) {
        const Color tint = i % 2 ? Color{0.80f, 0.90f, 1.0f, 1.0f} : Color{1.0f, 0.93f, 0.75f, 1.0f};
        // The position {0, 0} is a placeholder, since the grid arranges its children. Cell width
        // 340 plus padding of 10 on both sides fills the view's 360.
        Button& row = MakeButton("Row" + std::to_string(i), content.GetTransform(), {0, 0}, {340, 44},
                                 "Row " + std::to_string(i), tint);
        // The row number is captured by value; a reference to the loop variable would dangle by
        // the time of a click.
        row.onClick.Bind([i] { Debug::Log("Gallery: row " + std::to_string(i) + " clicked"); });
    }
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    scroll.content = &crt;
    scroll.horizontal = false;
    const Ref<Text> whereRef(where);
    // The y part is a fraction, shown as a percentage and rounded, not truncated: 0.746 gives 75%,
    // and a value just short of 1 still reads 100%.
    scroll.onValueChanged.Bind([whereRef](Vec2 p) {
        if (Text* t = whereRef.Get())
            t->SetText("at " + std::to_string(static_cast<int>(std::lround(p.y * 100))) + "%");
    });
}

void BuildAgeList(Transform& root) {
    Transform& panel = Panel("AgePanel", root, {860, 400}, {185, 305}, "Age");
    Text& age = Label("AgeLabel", panel, {20, 40}, {145, 30}, "Age: -", 20);
    SceneObject& listObj = Widget("AgeList", panel, {32, 80}, {120, 200});
    listObj.AddComponent<Image>().color = {0.93f, 0.90f, 0.84f, 1.0f};
    listObj.AddComponent<RectMask>();
    // Seven boxes serve all 100 entries. The view is 200 high, so five whole boxes take 180 and
    // the other 20 can be split between two partly visible ones. A taller view or lower boxes
    // would need more.
    for (int i = 0; i < 7; ++i) {
        SceneObject& box = CreateObject("Box" + std::to_string(i), &listObj.GetTransform());
        box.AddComponent<RectTransform>().sizeDelta = {120, 36};
        Text& t = Label("Entry", box.GetTransform(), {0, 0}, {120, 36}, "", 24, TextAnchor::MiddleCenter,
                        FontStyle::Bold);
        // Replaces the fixed placement made by Label, so the entry follows its box if the list
        // resizes it.
        t.GetRectTransform()->Stretch();
    }
    // A band over the middle entry, drawn above the list but not hit.
    Image& band = Widget("Centre", panel, {32, 162}, {120, 36}).AddComponent<Image>();
    // The band runs from y 162 to 198 and is centred on 180, the middle of the list at 80 to 280.
    // The low alpha lets the entry show through.
    band.color = {0.30f, 0.64f, 1.0f, 0.35f};
    band.raycastTarget = false;
    CircularList& list = listObj.AddComponent<CircularList>();
    // Equal to the height of the boxes and the band, so entries touch without overlapping and a
    // centred one fits the band; change all three together.
    list.spacing = 36.0f;
    // Id 0 stands for no age and shows a dash, which the onCentred handler below repeats in the
    // label. The other ids are the ages themselves.
    list.SetContent(100, [](int i) { return i == 0 ? std::string("-") : std::to_string(i); });
    const Ref<Text> ageRef(age);
    list.onCentred.Bind([ageRef](int id) {
        if (Text* t = ageRef.Get()) t->SetText(id == 0 ? "Age: -" : "Age: " + std::to_string(id));
    });
}

void BuildGridAndMotion(Transform& root) {
    Transform& panel = Panel("MotionPanel", root, {1060, 400}, {190, 305}, "Motion");
    SceneObject& gridObj = Widget("Grid", panel, {15, 50}, {160, 110});
    GridLayoutGroup& grid = gridObj.AddComponent<GridLayoutGroup>();
    // Three cells of 46, two gaps of 8 and padding of 3 on both sides make exactly the grid's
    // width of 160. Anything wider no longer fits three to a row, and the two rows already use 106
    // of the 110 height.
    grid.cellSize = {46, 46};
    grid.spacing = {8, 8};
    grid.padding = {3, 3, 3, 3};
    grid.childAlignment = TextAnchor::UpperCenter;
    const Color colours[] = {
        kBlue, kGreen, {0.93f, 0.33f, 0.31f, 1}, {1, 0.85f, 0.35f, 1}, {0.6f, 0.4f, 0.9f, 1}, kTrack};
    // The bound must match the number of entries in colours, which is indexed without a check.
    for (int i = 0; i < 6; ++i) {
        SceneObject& cell = CreateObject("Cell" + std::to_string(i), &gridObj.GetTransform());
        cell.AddComponent<RectTransform>();
        Image& img = cell.AddComponent<Image>("ui/button");
        img.type = ImageType::Sliced;
        img.borderScale = 0.4f;
        img.color = colours[i];
    }
    // A knob sliding back and forth, a spinning one, a label fading in and out: all on real time.
    SceneObject& slide = Widget("SlidingKnob", panel, {15, 175}, {36, 36});
    slide.AddComponent<Image>("ui/knob");
    TweenPosition& move = slide.AddComponent<TweenPosition>();
    // The tween works on anchored positions, so y is the negated 175 from Widget. At x 139 the
    // 36-wide knob ends at 175, which leaves the same 15 units to the panel's edge as at the
    // start.
    move.from = {15, -175, 0};
    move.to = {139, -175, 0};
    move.duration = 1.5f;
    move.ease = Ease::InOutSine;
    move.style = TweenStyle::PingPong;
    SceneObject& spin = Widget("SpinningKnob", panel, {20, 225}, {50, 50});
    // Rotation turns about the pivot, which Widget puts in the corner. Moving it to the centre
    // would shift the knob, so the position moves by half the size as well: 20 + 25 = 45 and -(225
    // + 25) = -250.
    spin.GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    spin.GetComponent<RectTransform>()->anchoredPosition = {45, -250};
    spin.AddComponent<Image>("ui/button").color = {1, 0.85f, 0.35f, 1};
    TweenRotation& turn = spin.AddComponent<TweenRotation>();
    // A whole turn, so that the jump back at the end of each loop isn't visible; another angle
    // would make the knob snap.
    turn.to = -360.0f;
    turn.duration = 3.0f;
    turn.style = TweenStyle::Loop;
    Text& pulse =
        Label("Pulse", panel, {80, 225}, {95, 24}, "tween", 20, TextAnchor::MiddleCenter, FontStyle::Bold);
    TweenAlpha& fade = pulse.Owner().AddComponent<TweenAlpha>();
    fade.from = 1.0f;
    fade.to = 0.15f;
    fade.duration = 1.0f;
    fade.style = TweenStyle::PingPong;
    // A clip swapping two sprites every half second.
    SceneObject& swap = Widget("ClipIcon", panel, {100, 255}, {40, 40});
    Image& icon = swap.AddComponent<Image>("items/ruby");
    icon.preserveAspect = true;
    auto clip = std::make_shared<AnimationClip>("swap", WrapMode::Loop);
    clip->AddSprites("", {{0.0f, "items/ruby"}, {0.5f, "items/bomb"}});
    // The last key is at 0.5 s, so the length is set explicitly to give the second sprite its half
    // second before the loop restarts.
    clip->SetLength(1.0f);
    AnimationPlayer& player = swap.AddComponent<AnimationPlayer>();
    player.AddClip(clip);
    player.unscaledTime = true;
    // Nothing here calls Play, so the clip depends on this flag to start.
    player.playAutomatically = true;
    Label("ClipCaption", panel, {142, 255}, {45, 40}, "clip", 16);
}

void BuildGallery() {
    SceneObject& canvasObj = CreateObject("GalleryCanvas");
    Canvas& canvas = canvasObj.AddComponent<Canvas>();
    // The coordinates in the builders are in these units; the panels reach x 1250 and y 705, so
    // there is little room left at the right and bottom.
    canvas.referenceResolution = {1280, 720};
    canvas.matchWidthOrHeight = 0.5f;
    Transform& root = canvasObj.GetTransform();
    // Created before the other children so that it is drawn behind them.
    Fill("Background", root, {0.86f, 0.91f, 0.95f, 1.0f});
    Label("Title", root, {0, 18}, {1280, 56}, "Widget gallery", 40, TextAnchor::MiddleCenter, FontStyle::Bold)
        .GetRectTransform()
        ->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 56}, {0, -18});
    BuildButtons(root);
    BuildSlider(root);
    BuildImages(root);
    BuildTexts(root);
    BuildScroll(root);
    BuildAgeList(root);
    BuildGridAndMotion(root);
    // Created without a parent, so the window is independent of the canvas and its scaling.
    CreateObject("ImmediateGui").AddComponent<GuiWindow>();
}

}  // namespace

void RegisterWidgetGallery(engine::SceneManager& scenes) {
    // Only hands over the builder; nothing is created by this call.
    scenes.Register("WidgetGallery", BuildGallery);
}
