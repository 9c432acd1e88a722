/*
 * Checks two platforms: a headless one fed by injected pointer events, and a window one that reads
 * SDL's own event queue. For the window, the fixture selects SDL's dummy drivers once and builds a
 * fresh platform for each test, and its static helpers build the SDL events that tests push.
 * Polling then turns those into pointer events, or into a request to quit, told by a false return.
 * Links, the log, the clock and drawing are checked as well.
 */
#include <SDL2/SDL.h>

#include <cstdlib>

#include "RenderFixture.h"
#include "engine/sdl/SdlPlatform.h"

namespace qztest {
namespace {

using Type = eng::PointerEvent::Type;

TEST(HeadlessPlatform, HandsOverInjectedEventsInOrderOnce) {
    eng::HeadlessPlatform p(2340, 1080);
    EXPECT_EQ(p.renderer().width(), 2340);
    EXPECT_EQ(p.renderer().height(), 1080);
    p.inject({Type::Down, {10, 20}});
    p.inject({Type::Move, {15, 25}});
    p.inject({Type::Up, {15, 25}});
    std::vector<eng::PointerEvent> events;
    EXPECT_TRUE(p.pollEvents(events));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, Type::Down);
    EXPECT_EQ(events[1].type, Type::Move);
    EXPECT_EQ(events[2].position.x, 15);
    EXPECT_EQ(events[2].type, Type::Up);
    // Emptied by hand, so the next check sees just what the second poll adds.
    events.clear();
    EXPECT_TRUE(p.pollEvents(events));
    EXPECT_TRUE(events.empty());
    p.requestQuit();
    EXPECT_FALSE(p.pollEvents(events));
}

TEST(HeadlessPlatform, ClockUrlsAndSound) {
    std::vector<std::string> logs;
    // The sink writes to a local vector, so the previous one has to be back in place before that
    // vector goes.
    eng::LogSink previous = eng::setLogSink([&](const std::string& l) { logs.push_back(l); });
    eng::HeadlessPlatform p;
    // No time is waited between the two calls: the step is fixed, not measured.
    EXPECT_EQ(p.frameSeconds(), 1.0 / 60.0);
    EXPECT_EQ(p.frameSeconds(), 1.0 / 60.0);
    EXPECT_FALSE(p.drawsEveryFrame());
    p.openUrl("https://example.org/a");
    p.openUrl("https://example.org/b");
    eng::setLogSink(previous);
    ASSERT_EQ(p.openedUrls().size(), 2u);
    EXPECT_EQ(p.openedUrls().back(), "https://example.org/b");
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0], "Open URL: https://example.org/a");
    EXPECT_EQ(&p.audio(), &p.nullAudio());
}

// The window platform on SDL's dummy drivers: no display, no sound card, real event handling.
class WindowPlatform : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Set before the first platform exists, because SDL reads these when video and audio
        // start. The 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void SetUp() override { platform_ = std::make_unique<eng::SdlPlatform>(320, 240); }

    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                                 Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window, so x and y run from 0 to 1: on
    // 320x240, (0.5, 0.25) is expected back as (160, 60).
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event key(SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        return e;
    }

    std::unique_ptr<eng::SdlPlatform> platform_;
};

// The window build hands a link to the system and says so in the log, also when the system
// cannot open it (no browser, no store app).
TEST_F(WindowPlatform, OpensLinksThroughTheSystemAndLogsThem) {
    // Static, so that the opener can use them without a capture. They outlive the test, hence the
    // clearing here and the reset of refuse below.
    static std::vector<std::string> opened;
    static bool refuse = false;
    opened.clear();
    platform_->setUrlOpener([](const char* url) {
        opened.push_back(url);
        // SDL_SetError returns -1 and keeps the text, which the last log line is expected to
        // quote.
        return refuse ? SDL_SetError("no browser") : 0;
    });
    std::vector<std::string> logs;
    eng::LogSink previous = eng::setLogSink([&](const std::string& l) { logs.push_back(l); });
    platform_->openUrl("https://example.org/store");
    refuse = true;
    platform_->openUrl("https://example.org/other");
    refuse = false;
    eng::setLogSink(previous);
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://example.org/store", "https://example.org/other"}));
    EXPECT_EQ(logs,
              (std::vector<std::string>{"Open URL: https://example.org/store",
                                        "Open URL: https://example.org/other",
                                        "Could not open https://example.org/other: no browser"}));
}

struct Expected {
    Type type;
    float x, y;
};

struct EventCase {
    const char* name;
    std::vector<SDL_Event> in;
    std::vector<Expected> out;
};

// All rows run on one platform, so a row that starts a pointer has to end it as well, or its press
// would carry into the next.
TEST_F(WindowPlatform, TurnsMouseAndFingersIntoOnePointer) {
    const EventCase cases[] = {
        {"press, drag, release",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(30, 40),
          mouseButton(SDL_MOUSEBUTTONUP, 30, 40)},
         {{Type::Down, 10, 20}, {Type::Move, 30, 40}, {Type::Up, 30, 40}}},
        {"hovering is no pointer", {mouseMotion(5, 5)}, {}},
        {"other buttons are ignored",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT), mouseMotion(30, 40)},
         {}},
        {"a touch's made-up mouse is ignored",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         {}},
        {"the first finger leads, others are ignored",
         {finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
          finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f),
          finger(SDL_FINGERUP, 8, 0.2f, 0.2f), finger(SDL_FINGERUP, 7, 0.75f, 0.5f)},
         {{Type::Down, 160, 60}, {Type::Move, 240, 120}, {Type::Up, 240, 120}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, since SDL_PushEvent wants a non-const pointer. It returns 1 for queued and 0 for
        // an event dropped by a filter.
        for (SDL_Event e : c.in) ASSERT_EQ(SDL_PushEvent(&e), 1);
        std::vector<eng::PointerEvent> got;
        EXPECT_TRUE(platform_->pollEvents(got));
        ASSERT_EQ(got.size(), c.out.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].type, c.out[i].type);
            EXPECT_FLOAT_EQ(got[i].position.x, c.out[i].x);
            EXPECT_FLOAT_EQ(got[i].position.y, c.out[i].y);
        }
    }
}

TEST_F(WindowPlatform, EscapeOrClosingQuits) {
    for (SDL_Event e : {key(SDLK_ESCAPE), SDL_Event{SDL_QUIT}}) {
        // Quitting lasts, so each event needs a platform of its own. The old one is destroyed
        // first; assigning alone would have both alive for a moment.
        platform_.reset();
        platform_ = std::make_unique<eng::SdlPlatform>(320, 240);
        std::vector<eng::PointerEvent> got;
        SDL_Event other = key(SDLK_SPACE);
        SDL_PushEvent(&other);
        EXPECT_TRUE(platform_->pollEvents(got));
        SDL_PushEvent(&e);
        EXPECT_FALSE(platform_->pollEvents(got));
        EXPECT_FALSE(platform_->pollEvents(got));  // and stays quit
    }
}

TEST_F(WindowPlatform, ClockIsClampedAndDrawsEveryFrame) {
    EXPECT_TRUE(platform_->drawsEveryFrame());
    // Sets the mark that the next call measures from. The 150 ms wait then exceeds the cap and
    // comes back as exactly 0.1, while the 20 ms one passes uncapped.
    platform_->frameSeconds();
    SDL_Delay(150);
    EXPECT_EQ(platform_->frameSeconds(), 0.1);
    SDL_Delay(20);
    double dt = platform_->frameSeconds();
    // SDL_Delay waits at least as long as asked; the missing millisecond allows for rounding.
    EXPECT_GE(dt, 0.019);
    EXPECT_LT(dt, 0.1);
}

TEST_F(WindowPlatform, RendersIntoTheWindowAtItsSize) {
    EXPECT_EQ(platform_->renderer().width(), 320);
    EXPECT_EQ(platform_->renderer().height(), 240);
    platform_->renderer().begin({0, 0, 0, 255});
    platform_->renderer().fillRect({10, 10, 20, 20}, {0, 200, 0, 255});
    EXPECT_EQ(platform_->sdlRenderer().readPixel(15, 15), (Color{0, 200, 0, 255}));
    platform_->renderer().end();
}

}  // namespace
}  // namespace qztest
