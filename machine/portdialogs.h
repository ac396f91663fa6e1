#pragma once
// The port-settings dialog as the machine link shows it, through an
// interface of its own so that tests can answer it. MachineDialogs is the
// real one.

#include "serialsettings.h"

#include <optional>

namespace perciva {

class Ahead;

class PortDialogs {
public:
    virtual ~PortDialogs() = default;

    // The settings chosen with OK, or nothing when cancelled.
    virtual std::optional<SerialSettings> portSettings(const SerialSettings &current) = 0;
    // Adds to `ahead` what makes the dialog slow to show, once the tab whose
    // button opens it shows; nothing by default.
    virtual void preparePortSettings(Ahead &) {}
};

} // namespace perciva
