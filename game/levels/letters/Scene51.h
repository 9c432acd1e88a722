#pragma once
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// Pick one of several pictured arrangements and switch the display on: the level is won when
// the switch is on and candidate 0, the right one, is chosen, in whichever order they are set.
class Scene51 : public eng::Behaviour {
public:
    std::vector<const eng::Sprite*> arrSprite;  // one per candidate; the index is its id
    eng::Ref<eng::Image> imgAnswer;             // shows the chosen candidate
    eng::Ref<eng::Image> imgCanWin;             // the switch
    const eng::Sprite* mS_CanWinOn = nullptr;
    const eng::Sprite* mS_CanWinOff = nullptr;

    static void describe(eng::ClassBuilder<Scene51>& c);

    void btnAnswer(int inB);
    void btnCanWin();
    void loadWin();

    bool switchedOn() const { return isCanWin; }
    int chosen() const { return inIDAnswer; }

    void onStart() override;

private:
    bool isCanWin = false;
    int inIDAnswer = -1;
};
