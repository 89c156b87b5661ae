// The one-line hints the status line shows for the highlighted menu item or
// menu title, looked up by help context.
#pragma once

#include <cstdint>
#include <string_view>

// The hint for helpCtx; empty for every context without one.
std::string_view HintFor(uint16_t helpCtx);
