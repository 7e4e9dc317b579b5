#pragma once
#include "runtime/component.h"
#include "runtime/refs.h"
#include "services/ad_manager.h"

namespace bv {

class AdManager;

/// Animates the one-time video offer each time it is shown: the background and then the
/// three buttons grow from nothing with an overshoot. While it is shown it also tells the
/// player where the video is: on its way (the two reward buttons wait, dimmed), ready (they
/// can be pressed), or not there (they can be pressed to ask for one again).
class VideoPop : public Component {
public:
    void configure(const SceneFields& fields) override;
    void onEnable() override;
    void update() override;

    ObjectRef bg, freeSpinBtn, multi, thankBtn;
    ObjectRef status;            ///< optional: the text line saying where the video is
    CompRef<AdManager> ads;      ///< optional: the controller whose video the offer is for
};

}  // namespace bv
