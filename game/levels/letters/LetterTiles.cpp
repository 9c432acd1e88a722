/*
 * Runs a puzzle solved by swapping pairs of letter tiles. The first press stores its tile in inB,
 * the second swaps the two values and starts timeUpdate, and when that runs out reload compares
 * arrValue with arrAnswer. A wrong arrangement is kept, so the next try goes on from it.
 */
#include "game/levels/letters/LetterTiles.h"

#include <algorithm>
#include <utility>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Outline.h"
#include "game/core/ControlAudio.h"
#include "game/core/ControlData.h"
#include "game/core/ControlGames.h"
#include "game/core/ControlObject.h"
#include "game/levels/common/LevelDataChecks.h"
#include "game/levels/common/WrongTry.h"

// Sorting both lists compares letters with their counts, since swaps can reorder but not replace:
// 1, 1, 2 can never become 1, 2, 2.
void LetterTiles::refuseUnspellable(eng::LoadContext& ctx) const {
    std::vector<int> have = arrValue, want = arrAnswer;
    std::sort(have.begin(), have.end());
    std::sort(want.begin(), want.end());
    if (have == want) return;
    eng::LoadContext::At at(ctx, "arrAnswer");
    ctx.error("the start letters (arrValue) cannot be swapped into this answer");
}

void LetterTiles::refuseBadTiles(int tiles, eng::LoadContext& ctx) const {
    // A letter indexes the alphabet when its tile is drawn, so one past it must never load.
    int last = int(ControlData::arrAlphabet.size()) - 1;
    eng::LoadContext::At at(ctx, "arrAnswer");
    refuseEntriesOutside(arrAnswer, 0, last, "a letter", ctx);
    at.to("arrValue");
    refuseEntriesOutside(arrValue, 0, last, "a letter", ctx);
    // Labels and images left out or unset are the loader's to report, once.
    at.to("arrImg");
    for (size_t i = 0; i < arrImg.size() && i < size_t(tiles); ++i) {
        if (arrImg[i] && !arrImg[i]->object().get<eng::Outline>())
            ctx.error("tile image " + std::to_string(i) + " ('" + arrImg[i]->object().name() +
                      "') carries no Outline to mark its selection");
    }
}

void LetterTiles::onStart() {
    timeUpdate = 0;
    for (int i = 0; i < tileCount(); ++i) showLetter(i);
}

// The timer is above 0 only between a swap and its judging, so reload runs once per swap.
void LetterTiles::onFrame(float dt) {
    if (timeUpdate <= 0) return;
    timeUpdate -= dt;
    if (timeUpdate <= 0) reload();
}

void LetterTiles::btnGames(int inBtn) {
    if (ControlGames::inStatus != ControlGames::GAMES_PLAY) return;
    if (inBtn < 0 || inBtn >= tileCount()) return;
    if (auto* audio = ControlAudio::_instance) audio->mSoundButton();
    // The click has already sounded, but a press during the wait changes nothing, so the
    // arrangement stays as swapped until it is judged.
    if (timeUpdate > 0) return;
    if (inB == -1) {
        inB = inBtn;
        setOutline(inBtn, kSelected);
        return;
    }
    // Pressing the selected tile again keeps it selected.
    if (inBtn == inB) return;
    std::swap(arrValue[size_t(inB)], arrValue[size_t(inBtn)]);
    setOutline(inBtn, kSelected);
    showLetter(inB);
    showLetter(inBtn);
    timeUpdate = kJudgeDelay;
}

void LetterTiles::reload() {
    bool right = true;
    for (int i = 0; i < tileCount(); ++i) {
        // The loop has no early exit, because every outline must be cleared even after a mismatch
        // is found.
        setOutline(i, kNeutral);
        if (arrValue[size_t(i)] != arrAnswer[size_t(i)]) right = false;
    }
    if (right) {
        ControlObject::bornEffectWins();
        return;
    }
    // Without this the next press would count as the second of a pair.
    inB = -1;
    for (int i = 0; i < tileCount(); ++i)
        raiseWrongTry(arrImg[size_t(i)]->object(), WrongLook::Reset);
}

void LetterTiles::setOutline(int tile, eng::Color color) {
    if (auto* outline = arrImg[size_t(tile)]->object().get<eng::Outline>())
        outline->setColor(color);
}

// The value is used as an index into arrAlphabet unchecked; refuseBadTiles tests that range.
void LetterTiles::showLetter(int tile) {
    arrText[size_t(tile)]->setText(ControlData::arrAlphabet[size_t(arrValue[size_t(tile)])]);
}
