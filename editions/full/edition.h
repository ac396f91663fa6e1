#pragma once
// The full edition: plate editor, job files and the machine link.

#include "dialogs.h"

namespace perciva {
using EditionDialogs = QtDialogs;
}
