/*
 * Shows a MachineModel as texts and as a picture of the plate, and finds the window's place on the
 * screen. showModel takes the whole model each time: it fills the labels, passes the trace to
 * showTrace and the job to showJob, then repaints the plate. The plate's pieces are children of a
 * hidden box, so changing them paints nothing on screen until ScaledPlate renders that box.
 * Placing starts in showBeside and runs through place, which records the frame margins it counted;
 * placeAgain repeats it while those margins still change. stayAbove has to come before showBeside.
 */
#include "simwindow.h"

#include "controls.h"
#include "machinelink.h"
#include "platemath.h"
#include "platepicture.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>
#include <QSaveFile>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace perciva::sim {

namespace {

constexpr int kMargin = 24; // around the plate, room for the tool at an edge
const QPoint kPlateCorner(kMargin, kMargin);
// In the box's own pixels: 270 mm at 2 pixels per millimetre is 540, and 150 mm is 300. With the
// margin on both sides the box is 588 x 348.
constexpr int kPlateWidth = plate::kPlateWidthMm * plate::kPixelsPerMm;
constexpr int kPlateHeight = plate::kPlateHeightMm * plate::kPixelsPerMm;

// The length is passed along, so the text needs no terminating null; bytes that are not valid
// UTF-8 come out as replacement characters.
QString text(const std::string &s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QString num(std::int64_t v)
{
    return QString::number(v);
}

QString slotText(const QString &name, const JobSlot &s)
{
    // A free function has no translation context of its own, so it borrows SimWindow's. One arg
    // call with all the strings fills the places in a single pass: a % sign inside `name` is not
    // taken for a place.
    return SimWindow::tr("%1: at X %2, Y %3 from the work area's corner, %4 x %5 mm, depth %6 mm")
        .arg(name, num(s.x), num(s.y), num(s.width), num(s.height), num(s.depth));
}

} // namespace

// The tool seen from above: a ring with a cross, filled red while on.
class ToolMarker : public QWidget {
public:
    // Odd, so that there is a middle pixel: 21 / 2 gives 10, with 10 pixels on each side of it.
    // centreOn and the cross rely on this.
    static constexpr int kSize = 21;
    explicit ToolMarker(QWidget *parent) : QWidget(parent)
    {
        resize(kSize, kSize);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setOn(bool on)
    {
        on_ = on;
        update();
    }
    // Centred on a pixel of the parent.
    void centreOn(QPoint p) { move(p - QPoint(kSize / 2, kSize / 2)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::red, 2));
        painter.setBrush(on_ ? QBrush(QColor(255, 64, 64, 200)) : QBrush(Qt::NoBrush));
        // Inset by 2 so that the 2-pixel pen, which reaches 1 pixel outside the ellipse, is not
        // cut at the widget's edge.
        painter.drawEllipse(QRectF(2, 2, kSize - 4, kSize - 4));
        painter.setPen(QPen(Qt::darkRed, 1));
        painter.drawLine(kSize / 2, 0, kSize / 2, kSize);
        painter.drawLine(0, kSize / 2, kSize, kSize / 2);
    }

private:
    bool on_ = false;
};

// The plate and what stands on it, laid out at 2 pixels per millimetre in a
// widget of its own that is never shown, drawn fitted whole into this one,
// centred, at the largest scale that shows all of it.
class ScaledPlate : public QWidget {
public:
    // box_ gets no parent, because a child of this widget would be shown with it at full size. It
    // therefore has to be deleted by hand in the destructor, which takes the plate's pieces with
    // it.
    explicit ScaledPlate(QWidget *parent) : QWidget(parent), box_(new QWidget)
    {
        box_->setFixedSize(kPlateWidth + 2 * kMargin, kPlateHeight + 2 * kMargin);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Without this flag in the policy the layout would not ask for heightForWidth.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    ~ScaledPlate() override { delete box_; }

    // What the plate's pieces stand on.
    QWidget *box() const { return box_; }

    QSize sizeHint() const override { return box_->size(); }
    QSize minimumSizeHint() const override { return box_->size() / 4; }
    bool hasHeightForWidth() const override { return true; }
    // Multiplies before dividing, since the integer ratio 348 / 588 alone would be 0. A width of
    // 294 gives a height of 174.
    int heightForWidth(int width) const override { return width * box_->height() / box_->width(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The smaller ratio lets both sides fit. A view of 294 x 300 gives min(0.5, 0.86) = 0.5:
        // the box is drawn 294 x 174, and the translation below leaves 63 pixels free above and
        // below it.
        const double scale = std::min(double(width()) / box_->width(), double(height()) / box_->height());
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate((width() - scale * box_->width()) / 2, (height() - scale * box_->height()) / 2);
        painter.scale(scale, scale);
        // render works on a widget that is not shown and leaves out children that were hidden
        // explicitly, which is how showJob's hide calls take effect. DrawChildren alone leaves out
        // the box's own background, so this widget's background shows around the plate.
        box_->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }

private:
    QWidget *box_;
};

SimWindow::SimWindow(const QString &device, QWidget *parent) : QWidget(parent)
{
    setWindowTitle(tr("Machine simulator - %1").arg(device));
    auto *column = new QVBoxLayout(this);

    // This label interprets markup, so the device name is escaped. The labels that show text from
    // the model are set to plain text instead, and what arrived on the line appears there as it
    // stands.
    auto *line = new QLabel(tr("Serial device: <b>%1</b>").arg(device.toHtmlEscaped()), this);
    line->setObjectName(QStringLiteral("device"));
    line->setWordWrap(true);
    column->addWidget(line);

    auto *status = new QHBoxLayout;
    position_ = new QLabel(this);
    position_->setObjectName(QStringLiteral("position"));
    position_->setWordWrap(true);
    onOff_ = new QLabel(this);
    onOff_->setObjectName(QStringLiteral("onoff"));
    onOff_->setAlignment(Qt::AlignCenter);
    onOff_->setMinimumWidth(60);
    onOff_->setAutoFillBackground(true);
    status->addWidget(position_, 1);
    status->addWidget(onOff_);
    column->addLayout(status);
    test_ = new QLabel(this);
    test_->setObjectName(QStringLiteral("test"));
    test_->setTextFormat(Qt::PlainText);
    test_->setWordWrap(true);
    column->addWidget(test_);

    // The plate and what stands on it, later ones over earlier ones.
    plateView_ = new ScaledPlate(this);
    plateView_->setObjectName(QStringLiteral("plate"));
    plateView_->setAccessibleName(tr("Plate"));
    plateBox_ = plateView_->box();
    plate_ = plate::plateShape(plateBox_, kPlateCorner);
    workArea_ = plate::workAreaShape(plateBox_, kPlateCorner);
    workArea_->hide();
    circle_ = plate::circleShape(plateBox_);
    holes_[0] = plate::holeMarker(plateBox_, 0);
    holes_[1] = plate::holeMarker(plateBox_, 1);
    circleDepth_ = new QLabel(plateBox_);
    circleDepth_->setAlignment(Qt::AlignCenter);
    circleDepth_->setAttribute(Qt::WA_TransparentForMouseEvents);
    circleDepth_->hide();
    trace_ = new TImage(plateBox_);
    trace_->setObjectName(QStringLiteral("trace"));
    // Covers the plate exactly, without the margin, so the trace's origin is the plate's top-left
    // corner.
    trace_->setGeometry(QRect(kPlateCorner, QSize(kPlateWidth, kPlateHeight)));
    trace_->setAttribute(Qt::WA_TransparentForMouseEvents);
    tool_ = new ToolMarker(plateBox_);
    column->addWidget(plateView_, 1);

    auto *scale = new QLabel(tr("Plate 270 x 150 mm, drawn whole at the window's size. "
                                "X grows to the right, Y downward; the tool starts "
                                "at the top-left corner."),
                             this);
    scale->setWordWrap(true);
    column->addWidget(scale);

    job_ = new QLabel(this);
    job_->setObjectName(QStringLiteral("job"));
    job_->setTextFormat(Qt::PlainText);
    job_->setWordWrap(true);
    // Keeps room for three lines, so that going from a one-line text to a short job's text does
    // not resize the plate above it.
    job_->setMinimumHeight(3 * fontMetrics().lineSpacing());
    job_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(job_);
    remark_ = new QLabel(this);
    remark_->setObjectName(QStringLiteral("remark"));
    remark_->setTextFormat(Qt::PlainText);
    remark_->setWordWrap(true);
    column->addWidget(remark_);
    setMinimumSize(kMinimumSize);
}

// Defined here because unique_ptr needs the complete QWindow to delete it, and the header only
// declares that class.
SimWindow::~SimWindow() = default;

void SimWindow::stayAbove(WId id)
{
    // fromWinId can return null, for instance where the platform does not support foreign windows;
    // the window then stays an ordinary one. The member keeps the wrapper alive for as long as it
    // is the transient parent.
    above_.reset(QWindow::fromWinId(id));
    if (!above_)
        return;
    // Only a dialog's kind of window names the window it belongs to (and a
    // window manager keeps it above that one); it keeps a window's buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    // windowHandle() is null until a native window exists; asking for winId creates it. It comes
    // after setWindowFlags, which may recreate the native window and hides one already shown.
    winId(); // the window's own handle, to be told
    windowHandle()->setTransientParent(above_.get());
}

void SimWindow::showBeside(const Perciva &perciva)
{
    perciva_ = perciva;
    // Set before show(), because event() and placeAgain do nothing without it and the first Move,
    // Resize and Show events already count.
    placing_ = true;
    place();
    show();
    // A window manager adds its frame once the window is up, and the frame's
    // size is known only then: the window is placed again with it, at its
    // first sign (a move) or a little later. After that the user may move it.
    for (const int ms : {200, 600, 1500})
        QTimer::singleShot(ms, this, &SimWindow::placeAgain);
    QTimer::singleShot(3000, this, [this] { placing_ = false; });
}

void SimWindow::placeAgain()
{
    // Equal margins end the cycle: place moves the window, the move's event calls this again, and
    // the margins now match placedWith_. They also mean that a move by the user is not undone
    // unless the frame changes.
    if (placing_ && windowHandle() && windowHandle()->frameMargins() != placedWith_)
        place();
}

void SimWindow::place()
{
    const Rect &w = perciva_.window;
    // The screen holding the middle of perciva's window is used. When perciva gave no window, or
    // its middle lies on no screen, the primary screen stands in.
    QScreen *screen = w.empty() ? nullptr : QGuiApplication::screenAt(QRect(w.x, w.y, w.width, w.height).center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    // The placement counts the frame; the window's own rectangle lies inside
    // it. Set so, the window manager keeps the window where it is asked to
    // be and puts its frame around it.
    placedWith_ = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize frame(placedWith_.left() + placedWith_.right(), placedWith_.top() + placedWith_.bottom());
    // A frame of 1 pixel at the left, right and bottom and 30 at the top adds 2 x 31, so the
    // minimum of 340 x 440 is passed on as 342 x 471.
    const QSize minimum = kMinimumSize + frame;
    const QSize preferred = sizeHint().expandedTo(kMinimumSize) + frame;
    const Rect placed = placeBeside(Rect{available.x(), available.y(), available.width(), available.height()},
                                    perciva_, Size{minimum.width(), minimum.height()},
                                    Size{preferred.width(), preferred.height()});
    const QRect inner = QRect(placed.x, placed.y, placed.width, placed.height).marginsRemoved(placedWith_);
    // placeBeside cuts the sizes to the screen, so the inner size can fall below the minimum. With
    // 400 pixels of height and the frame 31 high, 369 remain and are raised to 440; the top-left
    // corner stays and the window reaches past the bottom edge.
    setGeometry(QRect(inner.topLeft(), inner.size().expandedTo(kMinimumSize)));
}

void SimWindow::closeEvent(QCloseEvent *event)
{
    // Closing the window ends the simulator, also where it belongs to
    // perciva's window (which makes it no window of its own for Qt).
    event->accept();
    QCoreApplication::quit();
}

bool SimWindow::event(QEvent *event)
{
    // QWidget handles the event first. The new placing waits for the next turn of the event loop,
    // so that the geometry is not changed from inside the move or resize being delivered.
    const bool handled = QWidget::event(event);
    if (placing_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                     event->type() == QEvent::Show))
        QTimer::singleShot(0, this, &SimWindow::placeAgain);
    return handled;
}

void SimWindow::showModel(const MachineModel &model)
{
    const Point p = model.position();
    position_->setText(tr("Tool at X %1 mm, Y %2 mm, Z %3 mm")
                           .arg(num(p.x), num(p.y), num(model.z())));
    onOff_->setText(model.on() ? tr("ON") : tr("OFF"));
    // Changes a copy of the label's palette and sets it back; the colour shows because the
    // constructor turned on autoFillBackground for this label.
    QPalette pal = onOff_->palette();
    pal.setColor(QPalette::Window, model.on() ? QColor(255, 96, 96) : palette().color(QPalette::Mid));
    onOff_->setPalette(pal);

    if (const std::optional<TestRun> &t = model.test()) {
        // The test's name as perciva's TESTS box shows it, in its language.
        const std::string caption(testName(t->token));
        // Looks the caption up in the context of perciva's frame rather than this window's.
        // Without a translation, translate returns the caption itself.
        QString name = QCoreApplication::translate("perciva::TFrame2", caption.c_str());
        if (t->token == "t")
            name += QStringLiteral(" \"%1\"").arg(text(t->text));
        test_->setText((t->running ? tr("Test program: %1 (running)") : tr("Test program: %1 (done)"))
                           .arg(name));
    } else {
        test_->setText(tr("Test program: none"));
    }

    showTrace(model);
    tool_->setOn(model.on());
    // Millimetres from the plate's corner become box pixels: X 10, Y 5 gives 24 + 20 = 44 and 24 +
    // 10 = 34.
    tool_->centreOn(kPlateCorner + plate::kPixelsPerMm * QPoint(int(p.x), int(p.y)));
    showJob(model.job());
    remark_->setText(model.remark().empty() ? QString()
                                            : tr("Not understood: %1").arg(text(model.remark())));
    // The pieces changed above belong to the hidden box, so their own updates do not reach the
    // screen; the view has to be told to render them again.
    plateView_->update();
}

// The moves since the last CLEAR, drawn with perciva's jog-trace pen over
// the plate.
void SimWindow::showTrace(const MachineModel &model)
{
    const std::vector<Point> &corners = model.trace();
    // showModel also runs when only other things changed; an unchanged trace keeps its picture.
    if (corners == drawnTrace_)
        return;
    // Starts from an empty picture each time, so a trace that became shorter leaves no old lines.
    // It is transparent to let the plate and markers under it show, and is set before drawMove,
    // which draws onto trace_.
    QImage picture(trace_->size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    trace_->setPicture(picture);
    // Each pair of neighbouring corners is one move, given as its start and the difference: from
    // 10, 0 to 10, 5 is a step of 0, 5. No corner or a single one draws nothing.
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const Point &from = corners[i - 1];
        const Point &to = corners[i];
        machine::drawMove(*trace_, int(from.x), int(from.y),
                          machine::JogStep{int(to.x - from.x), int(to.y - from.y)});
    }
    drawnTrace_ = corners;
}

void SimWindow::showJob(const std::optional<Job> &job)
{
    // Everything is taken off the plate first, so each early return below leaves no marker of the
    // previous job. circle_ is shrunk to nothing instead of hidden, which is why setGeometry alone
    // brings it back while the others need show().
    workArea_->hide();
    holes_[0]->hide();
    holes_[1]->hide();
    circle_->resize(0, 0);
    circleDepth_->hide();
    const bool unreadable = job && job->state == Job::State::Unreadable;
    job_->setStyleSheet(unreadable ? QStringLiteral("color: #b00000") : QString());
    if (!job) {
        job_->setText(tr("Job: none yet. EXECUTE in perciva sends one."));
        return;
    }
    if (job->state == Job::State::Receiving) {
        job_->setText(tr("Job: receiving, %1 lines so far").arg(job->lines));
        return;
    }
    if (unreadable) {
        // The line number is filled in first, then token and problem together in one pass, so a
        // token such as "%3" is shown as received and not replaced by the problem.
        job_->setText(tr("Job: cannot be read. Reading stopped at line %1, \"%2\": %3")
                          .arg(job->stopLine)
                          .arg(text(job->stopToken), text(job->problem)));
        return;
    }

    QStringList lines{tr("Job: %1 lines, read").arg(job->lines)};
    if (!job->area) {
        lines << tr("No hole and no circle.");
        job_->setText(lines.join(QLatin1Char('\n')));
        return;
    }
    const JobArea &a = *job->area;
    lines << tr("Work area: from X %1, Y %2 to X %3, Y %4 (%5 x %6 mm), plate Z %7 mm")
                 .arg(num(a.originX), num(a.originY), num(a.farX), num(a.farY),
                      num(a.farX - a.originX), num(a.farY - a.originY), num(a.plateZ));
    // The work area's corner in box pixels, from which the holes and the circle are measured too.
    // An origin of X 67, Y 37 gives left 24 + 134 = 158 and top 24 + 74 = 98.
    const std::int64_t left = kPlateCorner.x() + plate::kPixelsPerMm * a.originX;
    const std::int64_t top = kPlateCorner.y() + plate::kPixelsPerMm * a.originY;
    const plate::Box area = plate::markerBox(left, top, 0, 0, a.farX - a.originX, a.farY - a.originY, false);
    workArea_->setGeometry(area.left, area.top, area.width, area.height);
    workArea_->show();

    // Pointers to the job's optionals, in the order of holes_: one * reaches the optional, a
    // second one the slot. A job with only hole 2 thus fills holes_[1] and is listed as "Hole 2".
    const std::optional<JobSlot> *holes[] = {&job->hole1, &job->hole2};
    for (int i = 0; i < 2; ++i) {
        if (!*holes[i])
            continue;
        const JobSlot &s = **holes[i];
        const plate::Box box = plate::markerBox(left, top, s.x, s.y, s.width, s.height, false);
        holes_[i]->setGeometry(box.left, box.top, box.width, box.height);
        holes_[i]->setText(num(s.depth));
        holes_[i]->show();
        lines << slotText(tr("Hole %1").arg(i + 1), s);
    }
    if (const std::optional<JobSlot> &c = job->circle) {
        const plate::Box box = plate::markerBox(left, top, c->x, c->y, c->width, c->height, true);
        circle_->setGeometry(box.left, box.top, box.width, box.height);
        // The label takes the circle's own box, so its centred text puts the depth in the circle's
        // middle.
        circleDepth_->setGeometry(box.left, box.top, box.width, box.height);
        circleDepth_->setText(num(c->depth));
        circleDepth_->show();
        lines << slotText(tr("Circle"), *c);
    }
    job_->setText(lines.join(QLatin1Char('\n')));
}

bool SimWindow::saveScreenshot(const QString &path)
{
    // QSaveFile writes to a temporary file and puts it in place of `path` only in commit. If the
    // file cannot be opened or the PNG cannot be written, a file already at `path` stays as it
    // was; commit's result also reports a write that failed late.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!grab().save(&file, "PNG")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace perciva::sim
