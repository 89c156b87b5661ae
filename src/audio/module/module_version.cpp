// The sound module's version, which the loader checks before its table.
#include "os/module_version.h"

KORDEX_MODULE_VERSION_SYMBOL()
