// The shared steady clock.
#include "platform/time_source.h"

namespace platform {

const TimeSource& SteadyTime() {
  static const SteadyTimeSource clock;
  return clock;
}

}  // namespace platform
