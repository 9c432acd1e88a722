/*
 * Builds a small tree of interface objects: a root with an opaque backdrop, a card on it, and two
 * labels on the card for the title and the message.
 */
#include "engine/ui/ErrorScreen.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Label.h"

namespace eng {

void buildErrorScreen(Engine& engine, const std::string& sceneName, const std::string& message) {
    GameObject* root = engine.createObject("ErrorScreen", nullptr, Space::Ui);
    root->add<ColorRect>()->color = {24, 26, 36, 255};

    GameObject* card = engine.createObject("ErrorCard", root, Space::Ui);
    card->setSize({1040, 440});
    card->add<ColorRect>()->color = {52, 56, 76, 255};

    GameObject* title = engine.createObject("ErrorTitle", card, Space::Ui);
    title->setPosition({0, 150, 0});
    auto* t = title->add<Label>();
    t->text = "The screen \"" + sceneName + "\" could not be opened";
    t->fontSize = 36;
    t->size = {980, 60};
    t->color = {255, 214, 102, 255};

    GameObject* body = engine.createObject("ErrorMessage", card, Space::Ui);
    // Positions are box centres: the title spans 120 to 180 and this box -170 to 110, so they stay
    // apart inside the card's -220 to 220.
    body->setPosition({0, -30, 0});
    auto* b = body->add<Label>();
    b->text = message;
    b->fontSize = 24;
    b->bold = false;
    b->wrap = true;
    b->size = {960, 280};
    b->align = "left";
    b->valign = "top";
}

}  // namespace eng
