#pragma once
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

// Tiles that spell a word: the player taps one tile, then another, and the two swap letters.
// Half a second after each swap the whole row is judged; a right word wins, a wrong one clears
// the selection. Taps during that half second only click.
class LetterTiles : public eng::Behaviour {
public:
    static constexpr float kJudgeDelay = 0.5f;
    static constexpr eng::Color kSelected{0, 255, 255, 255};
    static constexpr eng::Color kNeutral{200, 200, 200, 255};

    std::vector<int> arrAnswer;  // letter values, in tile order
    std::vector<int> arrValue;   // the letter each tile holds now
    std::vector<eng::Ref<eng::Label>> arrText;
    std::vector<eng::Ref<eng::Image>> arrImg;  // each carries the outline that marks selection

    void btnGames(int inBtn);
    void reload();

    int selected() const { return inB; }
    float pending() const { return timeUpdate; }

    void onStart() override;
    void onFrame(float dt) override;

protected:
    template <class T>
    static void describeTiles(eng::ClassBuilder<T>& c, int tiles) {
        c.field("arrAnswer", &LetterTiles::arrAnswer, size_t(tiles))
            .required()
            .field("arrValue", &LetterTiles::arrValue, size_t(tiles))
            .required()
            .field("arrText", &LetterTiles::arrText, size_t(tiles))
            .required()
            .field("arrImg", &LetterTiles::arrImg, size_t(tiles))
            .required()
            .handler("btnGames", &T::btnGames, 0, tiles - 1)
            .handler("reload", &T::reload)
            .validate([tiles](T& t, eng::LoadContext& ctx) { t.refuseBadTiles(tiles, ctx); })
            .needs([](T& t, eng::LoadContext& ctx) { t.refuseUnspellable(ctx); });
    }
    virtual int tileCount() const = 0;

private:
    void refuseBadTiles(int tiles, eng::LoadContext& ctx) const;
    // Swaps only reorder the start letters: an answer of other letters can never be spelt.
    void refuseUnspellable(eng::LoadContext& ctx) const;
    void setOutline(int tile, eng::Color color);
    void showLetter(int tile);

    int inB = -1;
    float timeUpdate = 0;
};
