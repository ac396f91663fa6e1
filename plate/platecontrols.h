#pragma once
// The controls of the plate editor that the frames of both editions hold,
// under the names its handlers use: the "TROU" box with the two hole rows and
// their buttons, the origin, and the plate view.

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace perciva {

class TGroupBox;
class TImage;
class TPanel;
class TShape;
namespace plate {
class TTrackBar;
}

struct PlateEditorControls {
    // "TROU".
    TGroupBox *GroupBox1;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    QLineEdit *xtrou, *ytrou, *xtroufin, *ytroufin, *ztrou;
    QLineEdit *xtrou1, *ytrou1, *xtroufin1, *ytroufin1, *ztrou1;
    QPushButton *ok;
    QPushButton *new_; // "NEW" (object name "new")
    QPushButton *del;
    TGroupBox *GroupBox3;
    QLabel *Xoriginlabel, *Yoriginlabel;
    QLineEdit *xorigin, *yorigin;
    QPushButton *center;

    // "SLICER", the plate view.
    TGroupBox *GroupBox2;
    TShape *Shape2;
    TShape *Shape1;
    plate::TTrackBar *TrackBar1;
    plate::TTrackBar *TrackBar2;
    QLabel *X, *Y, *Z;
    QLineEdit *Edit1, *Edit2, *zedit;
    TPanel *trou1, *trou2;
    TImage *Image1;
    // "Pick point 40, 25 mm" while a pick waits for the keyboard's press;
    // the work area tells it instead of itself.
    QString pickPoint;
};

} // namespace perciva
