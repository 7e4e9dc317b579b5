#pragma once
#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

/// Shows what another text shows, every frame: the big-win overlays carry the win as the
/// machine's win display counts it up.
class textMirror : public Component {
public:
    void configure(const SceneFields& fields) override;
    void onEnable() override { refresh(); }
    void update() override { refresh(); }

    ObjectRef source;  ///< the text shown; while it is gone this object's text stays as it was

private:
    void refresh();
};

}  // namespace bv
