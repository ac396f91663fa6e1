// The logo picture of the plate view.

#include "plateview.h"

#include <QImageReader>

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
    // Qt's own PNG reader, named: looking for a reader by the bytes or the
    // name's suffix would load every image plugin first.
    QImageReader reader(QStringLiteral(":/perciva/logo.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace perciva::plate
