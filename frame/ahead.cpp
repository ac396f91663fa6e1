#include "ahead.h"

#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QTabWidget>
#include <QWidget>

#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace perciva {

namespace {

// A control with at most this many inside it is drawn at one step.
constexpr int kDrawnAtOnce = 8;
// Of a larger one drawn alone, its top-left corner only: there lie its frame
// and its title, which is all it draws; the whole of a large container (a
// tab's page, 1000 x 630) would mostly be memory touched for the first time,
// 4 to 7 ms of a step.
constexpr QSize kCornerDrawn(128, 64);

// What the steps leave behind that no first show needs goes back to the
// system: the pictures drawn off the screen and the dialogs made and
// dropped leave their memory free in the heap, where the C library keeps it
// resident (about 1 MiB, never used again). (The style's pictures of the
// controls drawn, in Qt's picture cache, stay: the first show of those
// controls draws them.)
void giveBack()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

Ahead::Ahead(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("ahead"));
    timer_.setSingleShot(true);
    timer_.setInterval(1);
    connect(&timer_, &QTimer::timeout, this, &Ahead::turn);
}

void Ahead::add(std::function<void()> step)
{
    steps_.push_back(std::move(step));
    if (!timer_.isActive())
        arm();
}

void Ahead::arm()
{
    armed_.start();
    timer_.start();
}

void Ahead::turn()
{
    if (steps_.empty())
        return;
    // Late: something else held the event loop just now.
    if (armed_.elapsed() > kLateMs && waits_ < kMostWaits) {
        ++waits_;
        arm();
        return;
    }
    waits_ = 0;
    std::function<void()> step = std::move(steps_.front());
    steps_.pop_front();
    try {
        step();
    } catch (...) {
        // Done again, and reported, where it is needed.
    }
    if (!steps_.empty()) {
        arm();
        return;
    }
    giveBack();
    emit caughtUp();
}

void Ahead::drawHiddenTabs(QWidget *window)
{
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i) != tabs->currentWidget())
                drawAhead(tabs->widget(i), tabs->widget(i));
}

// Adds steps that draw `control`, on the hidden `page`, once off the
// screen as the page's first show would: a small one whole, a larger one
// alone (its corner) and then what it holds.
void Ahead::drawAhead(QWidget *page, QWidget *control)
{
    const bool whole = control->findChildren<QWidget *>().size() <= kDrawnAtOnce;
    add([page = QPointer<QWidget>(page), control = QPointer<QWidget>(control), whole] {
        if (!page || !control || (control != page && !control->isVisibleTo(page)))
            return;
        const QSize drawn = whole ? control->size() : control->size().boundedTo(kCornerDrawn);
        if (drawn.isEmpty())
            return; // nothing of it shows
        QPixmap picture(drawn);
        control->render(&picture, QPoint(), QRegion(QRect(QPoint(), drawn)),
                        whole ? QWidget::DrawWindowBackground | QWidget::DrawChildren
                              : QWidget::DrawWindowBackground);
    });
    if (!whole)
        for (QWidget *inside : control->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            drawAhead(page, inside);
}

} // namespace perciva
