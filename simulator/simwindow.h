#pragma once
// The machine simulator's window: the 270 x 150 mm plate to scale (drawn as
// on perciva's SLICER tab, at 2 pixels per millimetre, then fitted whole into
// the window, whatever its size), the tool where the jogs put it, the trace
// of its moves since the last CLEAR, on/off, the test program and the last
// job with its work area, holes, circle and depths, or why it could not be
// read. The window can be made as small as kMinimumSize, which fits beside
// perciva's controls on a 1366 x 768 screen; its texts wrap.

#include "machinemodel.h"
#include "placement.h"

#include <QMargins>
#include <QSize>
#include <QRect>
#include <QWidget>

#include <memory>

class QWindow;

class QLabel;

namespace perciva {
class TImage;
class TPanel;
class TShape;
} // namespace perciva

namespace perciva::sim {

class ToolMarker;
class ScaledPlate;

class SimWindow : public QWidget {
    Q_OBJECT
public:
    // `device`: the serial device perciva connects to, shown in the window.
    explicit SimWindow(const QString &device, QWidget *parent = nullptr);
    ~SimWindow() override;

    // Draw the machine as the model has it.
    void showModel(const MachineModel &model);

    // The window as a PNG file, replaced whole (never half written).
    bool saveScreenshot(const QString &path);

    static constexpr QSize kMinimumSize{340, 440};

    // Opens the window where it hides the least of perciva, which stands as
    // `perciva` says (nothing known: the screen's top-right corner).
    void showBeside(const Perciva &perciva);
    // Before it is shown: the window stays above perciva's window `id` (a
    // window manager keeps it there as it keeps a dialog above its window,
    // so that a click in perciva does not hide it).
    void stayAbove(WId id);

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Puts the window, its frame counted, where it hides the least of
    // perciva (the frame as the window manager has told it so far).
    void place();
    // place() again where the frame's margins have changed since.
    void placeAgain();

    void showJob(const std::optional<Job> &job);
    void showTrace(const MachineModel &model);

    QLabel *position_;
    QLabel *onOff_;
    QLabel *test_;
    ScaledPlate *plateView_;
    QWidget *plateBox_;
    TShape *plate_;
    TShape *workArea_;
    TShape *circle_;
    TPanel *holes_[2];
    QLabel *circleDepth_;
    TImage *trace_;
    ToolMarker *tool_;
    QLabel *job_;
    QLabel *remark_;
    std::vector<Point> drawnTrace_;
    std::unique_ptr<QWindow> above_; // perciva's window, when it said which
    Perciva perciva_;         // where perciva stands, as it said
    QMargins placedWith_;     // the frame's margins place() counted
    bool placing_ = false;    // the window manager may still add its frame
};

} // namespace perciva::sim
