#pragma once
#include "runtime/wall_clock.h"

namespace bv {

/// The machine's clock and time zone. The zone is the one named by TZ when that is a zone
/// name of the time-zone database (":Europe/Berlin" or "Europe/Berlin"), else the system's
/// (/etc/localtime), else UTC; it is fixed when the clock is made.
class SystemWallClock final : public WallClock {
public:
    SystemWallClock();
    [[nodiscard]] TimePoint now() const override;
    [[nodiscard]] const date::time_zone& zone() const override { return *zone_; }

private:
    const date::time_zone* zone_;
};

}  // namespace bv
