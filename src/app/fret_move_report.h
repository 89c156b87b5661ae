// What the user is told after transposing or retuning: how many notes no
// string could take (they stay as they were) and how many went to another
// string. Nothing is said when every note stayed on its string.
#pragma once

#include "document/model/string_set.h"
#include "os/user_message.h"

// A warning when notes could not be placed, else information when notes
// changed string, else nothing. The two counts stand on lines of their own.
platform::UserMessage FretMoveReport(const FretMoveCounts& counts);
