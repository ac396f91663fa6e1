// The logo link and "NEW FILE".

#include "unit2.h"

namespace perciva {

void TFrame2::Image1Click(QObject *) {}
void TFrame2::newfile(QObject *) {}

} // namespace perciva
