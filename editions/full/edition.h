#pragma once
// The full edition: plate editor, job files and the machine link, whose
// dialogs add the serial port settings to Qt's.

#include "portsettingsdialog.h"

namespace perciva {
using EditionDialogs = MachineDialogs;
}
