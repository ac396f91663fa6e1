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

// Records the addresses (web pages and files) the desktop would have opened,
// while it lives.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    UrlRecorder()
    {
        for (const QString &scheme : schemes())
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlRecorder() override
    {
        for (const QString &scheme : schemes())
            QDesktopServices::unsetUrlHandler(scheme);
    }
    static QStringList schemes() { return {QStringLiteral("https"), QStringLiteral("file")}; }
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

} // namespace perciva::testing
