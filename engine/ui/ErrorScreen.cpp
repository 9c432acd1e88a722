/*
 * Builds a screen that reports load errors out of plain interface objects: a backdrop, a card, a
 * scrolling list of messages and, if there is somewhere to go, a button. Labels are measured and
 * stacked first, and the height they add up to drives both the scroll range and the drag hint. The
 * button is wired by hand: its click goes through a binding to the component that opens the chosen
 * scene.
 */
#include "engine/ui/ErrorScreen.h"

#include <algorithm>

#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollColumn.h"

namespace eng {
namespace {

constexpr Color kShadow{27, 43, 64, 255}, kInk{36, 64, 90, 255}, kCream{255, 246, 224, 255},
    kCreamDark{241, 217, 168, 255}, kSun{255, 201, 60, 255}, kSunDark{232, 150, 28, 255},
    kCoral{200, 67, 58, 255};
constexpr float kCardW = 1140, kCardH = 650, kListW = 1060, kListH = 390, kGap = 12;

GameObject* panel(Engine& e, const char* name, GameObject* parent, Vec3 at, Vec2 size, Color c) {
    GameObject* o = e.createObject(name, parent, Space::Ui);
    o->setPosition(at);
    o->setSize(size);
    o->add<ColorRect>()->color = c;
    return o;
}

Label* text(Engine& e, const char* name, GameObject* parent, Vec3 at, Vec2 size,
            const std::string& s, float fontSize, Color c) {
    GameObject* o = e.createObject(name, parent, Space::Ui);
    o->setPosition(at);
    auto* l = o->add<Label>();
    l->text = s;
    l->fontSize = fontSize;
    l->size = size;
    l->color = c;
    return l;
}

// One label an error, top to bottom, each as tall as its wrapped text.
float fillList(Engine& e, GameObject* content, const std::vector<LoadError>& errors) {
    float y = 0;
    for (size_t i = 0; i < errors.size(); ++i) {
        Label* l =
            text(e, "ErrorMessage", content, {}, {kListW - 20, 0}, errors[i].text(), 20, kInk);
        l->bold = false;
        l->wrap = true;
        l->align = "left";
        // Measured at one pixel per unit and wrapped at the label's own width of 1040, so long
        // messages get the height of all their lines; 24 is the least a row takes.
        float h = std::max(24.0f, e.renderer().measureText(l->text, l->style(1), l->size.x).y);
        l->size.y = h;
        // Labels are placed by their centre and `y` counts downwards, hence the minus. Two rows 24
        // high land at -12 and, after the gap of 12, at -48.
        l->object().setPosition({0, -(y + h / 2), 0});
        y += h + kGap;
    }
    // Includes the gap after the last row: two rows 24 high give 72.
    return y;
}

}  // namespace

void ErrorScreenLeave::describe(ClassBuilder<ErrorScreenLeave>& c) {
    c.field("scene", &ErrorScreenLeave::scene).handler("leave", &ErrorScreenLeave::leave);
}

void ErrorScreenLeave::leave() {
    if (!scene.empty()) engine().openScene(scene);
}

void buildErrorScreen(Engine& engine, const std::string& sceneName,
                      const std::vector<LoadError>& errors, const ErrorScreenExit& exit) {
    GameObject* root = engine.createObject("ErrorScreen", nullptr, Space::Ui);
    root->add<ColorRect>()->color = kShadow;
    // Being lower and taller than the card, the lip shows as a strip: its bottom edge is at -331,
    // the card's at -322.
    panel(engine, "ErrorCardLip", root, {0, -6, 0}, {kCardW, kCardH}, kCreamDark);
    GameObject* card = panel(engine, "ErrorCard", root, {0, 0, 0}, {kCardW, kCardH - 6}, kCream);

    text(engine, "ErrorTitle", card, {0, 268, 0}, {kCardW - 60, 56},
         "The screen \"" + sceneName + "\" could not be opened", 34, kCoral);
    GameObject* list = engine.createObject("ErrorList", card, Space::Ui);
    list->setPosition({0, 10, 0});
    list->setSize({kListW, kListH});
    GameObject* content = engine.createObject("ErrorListContent", list, Space::Ui);
    // The content's origin sits on the top edge of the list, 195 above its centre, so rows hang
    // down from there.
    content->setPosition({0, kListH / 2, 0});
    float height = fillList(engine, content, errors);
    auto* scroll = list->add<ScrollColumn>();
    scroll->content = content;
    scroll->contentHeight = height;

    std::string count = std::to_string(errors.size()) +
                        (errors.size() == 1 ? " problem was found" : " problems were found");
    // The same comparison decides whether ScrollColumn has any range, so the hint appears just
    // when the list can be dragged.
    if (height > kListH) count += " (drag the list to see them all)";
    text(engine, "ErrorCount", card, {0, 226, 0}, {kCardW - 60, 30}, count + ":", 22, kInk)->bold =
        false;

    if (exit.scene.empty()) return;
    panel(engine, "ErrorBackLip", card, {0, -261, 0}, {380, 72}, kSunDark);
    GameObject* back = panel(engine, "ErrorBack", card, {0, -256, 0}, {380, 68}, kSun);
    text(engine, "ErrorBackText", back, {}, {360, 60}, exit.label, 28, kInk);
    auto made = engine.classes().create("ErrorScreenLeave");
    auto* leave =
        made ? static_cast<ErrorScreenLeave*>(back->addComponent(std::move(made))) : nullptr;
    // The binding below needs the component's life token and class info, so no Button is added
    // without it.
    if (!leave) return;
    leave->scene = exit.scene;
    auto* button = back->add<Button>();
    button->size = {380, 68};
    Binding b;
    b.component = leave;
    b.life = leave->lifeToken();
    // The name must match the one registered in ErrorScreenLeave::describe.
    b.handler = leave->classInfo()->handler("leave");
    button->onClick.push_back(b);
}

}  // namespace eng
