#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/ClassRegistry.h"

namespace eng {
class Image;
class ScrollView;
struct Prefab;
}  // namespace eng

// The level map: three pages of level buttons in a paged view, the audio switches, the
// more-games button and the promotion panel. Rebuilt from the store every time it opens.
class MapsLevel : public eng::Behaviour {
public:
    static constexpr int32_t NUM_LEVEL_IN_PAGE = 21;
    static constexpr int32_t NUM_PAGE = 3;
    // Highest level / 21, as the map computes it when it opens.
    static int32_t inPage;

    std::vector<eng::Ref<eng::GameObject>> arrListPage;
    const eng::Prefab* mBtnButton = nullptr;
    eng::Ref<eng::Image> imgMusic;
    eng::Ref<eng::Image> imgSound;
    eng::Ref<eng::GameObject> mGameobjectAds;
    // The paged view that holds the pages; it opens on the page of the highest level.
    eng::Ref<eng::ScrollView> mScrollPages;

    static void describe(eng::ClassBuilder<MapsLevel>& c);
    static void reset();
    // Grid place of slot 0..20 of a page, in the page's local units.
    static eng::Vec3 slotPosition(int32_t slot);

    void btnMusic();
    void btnSound();
    void btnAds();
    void closeAds();
    void prevPage();
    void nextPage();
    void mLoadAudio();

    void onStart() override;

private:
    void buildButtons();
    void stepPage(int step);
};
