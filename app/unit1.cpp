#include "unit1.h"

#include "accessibility.h"
#include "keptstyle.h"
#include "schoolsettings.h"
#include "unit2.h"
#include "windowfit.h"

#include <QCloseEvent>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace perciva {

TForm1::TForm1(Dialogs &dialogs) : TForm1(dialogs, SchoolSettings()) {}

TForm1::TForm1(Dialogs &dialogs, const SchoolSettings &school)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    accessibility::setRole(this, accessibility::Role::Frame);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
    setGeometry(kDesigned);

    // The window's client area as designed, in a scroll area that fills the
    // window: while the window has its designed size nothing scrolls and the
    // frame stands where it was designed.
    auto *client = new QWidget;
    client->setObjectName(QStringLiteral("Form1Client"));
    client->setFixedSize(kDesigned.size());
    scroller_ = new QScrollArea(this);
    scroller_->setObjectName(QStringLiteral("Form1Scroller"));
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus); // Tab goes through the frame only
    scroller_->setAccessibleName(QStringLiteral("Form1"));
    scroller_->setWidget(client);
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(scroller_);

    Frame21 = new TFrame2(dialogs, client);
    // The window's own size for the frame takes the place of its designed one.
    Frame21->setGeometry(8, 8, 1401, 657);
    Frame21->useSchoolSettings(school);
}

void TForm1::fitInto(const QRect &available)
{
    // The window manager's frame around a shown window must fit as well
    // (before the window is first shown its size is not known yet).
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller_);
    setGeometry(fitWindow(kDesigned, available.marginsRemoved(frame), bar));
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // A pick waiting for presses gives up; the program then ends as usual.
    Frame21->abandonWaits();
    event->accept();
}

void TForm1::prepareAheadOnceDrawn()
{
    Frame21->installEventFilter(this);
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Frame21 && event->type() == QEvent::Paint) {
        Frame21->removeEventFilter(this);
        QTimer::singleShot(kAheadAfterDrawnMs, this, [this] {
            if (KeptIconsStyle *style = keptIconsStyle())
                style->keepAhead(Frame21->ahead());
            Frame21->prepareAhead();
        });
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace perciva
