#pragma once
// The reduced edition: the plate editor alone, with the fixed job file
// "./test.txt". No machine link, so no port-settings dialog.

#include "dialogs.h"

namespace perciva {
using EditionDialogs = QtDialogs;
}
