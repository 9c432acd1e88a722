#pragma once
#include "engine/core/ClassRegistry.h"

// A wheel that turns its top towards the finger while the finger that touched it is held, in
// every game status. A finger on its very centre points nowhere and leaves it as it is.
class Object46 : public eng::Behaviour {
public:
    static void describe(eng::ClassBuilder<Object46>& c);
    bool turning() const { return isUpdate; }

    void onTouchDown(const eng::Touch& t) override;
    void onTouchDrag(const eng::Touch& t) override;
    void onTouchUp(const eng::Touch& t) override;

private:
    bool isUpdate = false;
};
