#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"

namespace eng {

class Image;

// One state of an animation: a sprite sequence, a tween of the object, or both; chosen while
// every parameter in `when` holds its value.
struct AnimState {
    std::string name;
    std::map<std::string, int> when;
    std::vector<const Sprite*> frames;
    float fps = 8;
    bool loop = true;
    // Tween, relative to the object's rest transform: position adds, scale multiplies,
    // rotation adds, alpha sets the image's alpha.
    std::string property;  // empty: none
    std::vector<float> from, to;
    float seconds = 1;
    bool pingpong = false;
};

template <>
struct FieldCodec<AnimState> {
    static bool load(const nlohmann::json& j, AnimState& out, LoadContext& ctx);
};

// An animation controller with named integer parameters that select its states.
class Animator : public Behaviour {
public:
    std::vector<AnimState> states;
    std::map<std::string, int> parameters;

    static void describe(ClassBuilder<Animator>& c);

    void setInteger(const std::string& name, int value);
    int getInteger(const std::string& name) const;
    const AnimState* current() const { return current_; }
    const std::string& currentName() const;
    float stateTime() const { return t_; }

    void onStart() override;
    void onFrame(float dt) override;

private:
    void choose();
    void applyPose();
    void restore(const std::string& property);
    const AnimState* current_ = nullptr;
    float t_ = 0;
    // Poses wait for onStart: a tween is relative to the rest transform, which is only known then.
    bool rested_ = false;
    Vec3 restPos_, restScale_{1, 1, 1};
    float restRot_ = 0;
    uint8_t restAlpha_ = 255;
};

}  // namespace eng
