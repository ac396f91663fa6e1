#pragma once
// A few things a user does on the SLICER tab, shared by the plate tests.

#include "fixture.h"

#include <QDesktopServices>
#include <QSlider>
#include <QStringList>
#include <QTabWidget>
#include <QUrl>

namespace perciva::testing {

inline void showSlicer(Program &p)
{
    p.f.PageControl1->setCurrentWidget(p.f.TabSheet1);
}

// Drag a track bar's handle to `value`, as the mouse does.
inline void dragTo(QSlider *bar, int value)
{
    bar->setSliderDown(true);
    bar->setSliderPosition(value);
    bar->setSliderDown(false);
}

inline QStringList texts(const SlotControls &slot)
{
    QStringList list;
    for (QLineEdit *e : slot.edits())
        list << e->text();
    return list;
}

// Records the web addresses the desktop would have opened, while it lives.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    UrlRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    ~UrlRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

} // namespace perciva::testing
