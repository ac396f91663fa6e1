#pragma once
// The machine simulator's window: the 270 x 150 mm plate to scale (2 pixels
// per millimetre, as on perciva's SLICER tab), the tool where the jogs put it,
// the trace of its moves since the last CLEAR, on/off, the test program and
// the last job with its work area, holes, circle and depths, or why it could
// not be read.

#include "machinemodel.h"

#include <QWidget>

class QLabel;

namespace perciva {
class TImage;
class TPanel;
class TShape;
} // namespace perciva

namespace perciva::sim {

class ToolMarker;

class SimWindow : public QWidget {
    Q_OBJECT
public:
    // `device`: the serial device perciva connects to, shown in the window.
    explicit SimWindow(const QString &device, QWidget *parent = nullptr);

    // Draw the machine as the model has it.
    void showModel(const MachineModel &model);

    // The window as a PNG file, replaced whole (never half written).
    bool saveScreenshot(const QString &path);

private:
    void showJob(const std::optional<Job> &job);
    void showTrace(const MachineModel &model);

    QLabel *position_;
    QLabel *onOff_;
    QLabel *test_;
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
};

} // namespace perciva::sim
