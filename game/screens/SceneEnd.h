#pragma once
#include "engine/core/ClassRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

// The buttons of the end-of-level panel. Next goes on to the current level, which the win has
// already advanced, after an interstitial request and 0.2 s; every fifth next press of a run
// opens the rating screen instead while the player has not answered it. Home goes to the map,
// and so does next once the last level is won.
// Once every level is won, the panel's title says so.
class SceneEnd : public eng::Behaviour {
public:
    static constexpr int32_t RATE_EVERY = 5;
    static constexpr float TIME_EXIT = 0.2f;
    static constexpr const char* TEXT_ALL_SOLVED = "You solved every level!";

    eng::Ref<eng::GameObject> mPanelDelay;
    // Shows the number of the level just won.
    eng::Ref<eng::Label> mTextWonLevel;
    eng::Ref<eng::Label> mTextTitle;

    static void describe(eng::ClassBuilder<SceneEnd>& c);

    void onStart() override;

    void buttonNext();
    void buttonHome();
    void btnNextLevel();
    void sendLevel();
};
