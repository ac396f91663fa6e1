// The logo link: a click on the logo opens the program's web page in the
// default browser. Whether a browser could be started is not reported.

#include "unit2.h"

#include "weblink.h"

#include <QDesktopServices>
#include <QUrl>

namespace perciva {

void TFrame2::Image1Click(QObject *)
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(plate::kProgramWebPage)));
}

} // namespace perciva
