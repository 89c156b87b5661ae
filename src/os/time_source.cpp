// The shared steady clock.
#include "os/time_source.h"

namespace platform {

const TimeSource& SteadyTime() {
  static const SteadyTimeSource clock;
  return clock;
}

}  // namespace platform
