#pragma once
#include <string>

#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

/// Shows what another text shows, every frame: the big-win overlays carry the win as the
/// machine's win display counts it up. The text is found by name when it is first needed
/// (an overlay made where there is no such text shows nothing).
class TextMirror : public Component {
public:
    void configure(const SceneFields& fields) override;
    void onEnable() override { refresh(); }
    void update() override { refresh(); }

    std::string sourceName;  ///< name of the text shown
    ObjectRef source;        ///< that text once found; while it is gone this text stays as it was

private:
    void refresh();
};

}  // namespace bv
