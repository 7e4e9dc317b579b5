#pragma once
#include "runtime/component.h"
#include "runtime/refs.h"

namespace bv {

/// The driver's demonstration scene: a button that counts presses, a clock routine that
/// ticks every second, and a marker that slides back and forth by tween.
class DemoPanel : public Component {
public:
    void configure(const SceneFields& fields) override;
    void start() override;
    Operation operation(std::string_view name) override;

    /// Button: count one more press.
    void countPress();

private:
    Routine tick();

    ObjectRef pressText_, tickText_, marker_;
    int presses_ = 0;
    int ticks_ = 0;
};

}  // namespace bv
