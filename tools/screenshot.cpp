// Renders the main window's tabs to PNG files without a display, for the
// README and for checking the layout by eye:
//     QT_QPA_PLATFORM=offscreen perciva-screenshot OUTPUT_FOLDER
// The SLICER picture shows a small job laid out on the plate: the work area
// centred, two holes and a circle.

#include "edition.h"
#include "unit1.h"
#include "unit2.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace perciva;

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);

    EditionDialogs dialogs;
    TForm1 form(dialogs);
    form.show();
    TFrame2 &f = *form.Frame21;

    f.center->click();
    f.new_->click();
    f.xtrou->setText(QStringLiteral("10"));
    f.ytrou->setText(QStringLiteral("10"));
    f.xtroufin->setText(QStringLiteral("40"));
    f.ytroufin->setText(QStringLiteral("25"));
    f.ztrou->setText(QStringLiteral("3"));
    f.new_->click();
    f.xtrou1->setText(QStringLiteral("70"));
    f.ytrou1->setText(QStringLiteral("35"));
    f.xtroufin1->setText(QStringLiteral("50"));
    f.ytroufin1->setText(QStringLiteral("30"));
    f.ztrou1->setText(QStringLiteral("5"));
    f.ok->click();
    // A circle, as DRAW A CIRCLE leaves it once both points are picked.
    f.openCircle();
    f.xtrou2->setText(QStringLiteral("20"));
    f.ytrou2->setText(QStringLiteral("42"));
    f.xtroufin2->setText(QStringLiteral("26"));
    f.ytroufin2->setText(QStringLiteral("26"));
    f.ztrou2->setText(QStringLiteral("2"));
    f.ok->click();

    const QList<QWidget *> tabs{f.TabSheet4, f.TabSheet1, f.TabSheet2, f.TabSheet3};
    for (QWidget *tab : tabs) {
        f.PageControl1->setCurrentWidget(tab);
        QApplication::processEvents();
        const QString name = f.PageControl1->tabText(f.PageControl1->indexOf(tab)).toLower();
        form.grab().save(folder + QStringLiteral("/") + name + QStringLiteral(".png"));
    }
    return 0;
}
