#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/automation/PlayerInput.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"
#include "support/fakes/FakeServices.h"

// Boots the engine the way the game starts, headless: in-memory prefs (or a data folder), the
// null audio device, the game's classes, fixed 1/60 s frames. Everything goes through the same
// input and frame paths as a player. Each driver starts a fresh run of the game's stores, with
// every outside service (ads, analytics, reminders, the device clock) faked: services().
struct DriverOptions {
    std::string assetsDir = QZ_SOURCE_ASSETS;
    std::vector<std::string> sceneDirs;  // fixture screens, searched before the game's
    int width = 1280, height = 720;
    uint64_t seed = 1;
    bool loadSounds = true;
    std::string dataDir;            // set: prefs.json lives there, as in a real run
    bool fromNotification = false;  // the run starts as if a reminder opened the app
    // The desktop stand-ins instead of the fakes: ads as overlays over the game, analytics and
    // reminders in files of dataDir (none without one), the clock of the frames.
    bool desktopServices = false;
    // Test-only behaviour classes, registered beside the engine's and the game's.
    std::function<void(eng::ClassRegistry&)> extraClasses;
};

class Driver {
public:
    explicit Driver(DriverOptions options = {});
    ~Driver();

    eng::Engine& engine() { return *engine_; }
    eng::HeadlessPlatform& platform() { return platform_; }
    eng::NullAudioDevice& audio() { return platform_.nullAudio(); }
    // The fakes, installed unless the options asked for the desktop stand-ins.
    FakeServices& services() { return services_; }
    eng::Prefs& prefs() { return *prefs_; }
    const std::vector<std::string>& logs() const { return logs_; }
    bool logged(const std::string& line) const;
    void clearLogs() { logs_.clear(); }

    // Opens a screen at once; false when it did not load (the error screen is up).
    bool open(const std::string& scene);
    const std::string& scene() const { return engine_->sceneName(); }
    // Whether the last screen that failed to load reported `says` at that object and field.
    bool loadErrorAt(const std::string& object, const std::string& field,
                     const std::string& says) const;
    // How many errors it reported at that object and field: a fault is reported once.
    int loadErrorCount(const std::string& object, const std::string& field) const;
    std::string loadErrorText() const;
    void frames(int n = 1);
    // Runs whole frames until at least `s` seconds of real (unscaled) time have passed.
    void seconds(double s);

    // Reference pixels (1280x720, origin top left).
    void tap(float x, float y);
    void drag(float x1, float y1, float x2, float y2, double seconds = 0.3);
    // Presses the centre of a shown object, like a finger; fails the test when none is shown.
    bool tapObject(const std::string& name);
    bool dragObject(const std::string& name, float x, float y, double seconds = 0.3);
    // Touch down and hold, without releasing.
    void press(float x, float y);
    void release(float x, float y);

    eng::GameObject* find(const std::string& name) const { return engine_->find(name); }
    eng::GameObject* shown(const std::string& name) const;
    template <class T>
    T* get(const std::string& name) const {
        eng::GameObject* o = find(name);
        return o ? o->get<T>() : nullptr;
    }
    eng::PlayerInput& input() { return input_; }

private:
    DriverOptions options_;
    std::vector<std::string> logs_;
    eng::LogSink previousSink_;
    eng::HeadlessPlatform platform_;
    std::unique_ptr<eng::Prefs> prefs_;
    eng::ClassRegistry classes_;
    std::unique_ptr<eng::Engine> engine_;
    eng::PlayerInput input_;
    FakeServices services_;
};
