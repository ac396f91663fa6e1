// SAVE and LOAD of the full edition's job file.

#include "unit2.h"

namespace perciva {

void TFrame2::savefile(QObject *) {}
void TFrame2::readfile(QObject *) {}

} // namespace perciva
