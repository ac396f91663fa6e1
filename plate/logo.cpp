// The logo picture of the plate view.

#include "plateview.h"

// The picture is compiled into the program's static library; make sure its
// resource is registered before it is first read.
static void registerResources()
{
    Q_INIT_RESOURCE(perciva);
}

namespace perciva::plate {

QImage logoPicture()
{
    static const bool registered = (registerResources(), true);
    (void)registered;
    return QImage(QStringLiteral(":/perciva/logo.png"));
}

} // namespace perciva::plate
