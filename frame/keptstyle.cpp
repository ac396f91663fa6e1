#include "keptstyle.h"

#include "ahead.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPointer>
#include <QtMath>

namespace perciva {

KeptIconsStyle::KeptIconsStyle(QStyle *base) : QProxyStyle(base) {}

namespace {

// An icon of the style's own pictures (where the icon theme has none) holds
// each of them decoded at every size the style has, up to 128 pixels: a
// megabyte for the icons the dialogs show, three quarters of it pictures
// larger than any a dialog draws. Of such an icon only the sizes up to
// `largest` pixels are kept; a theme's icon, which reads its pictures when
// they are drawn, is kept whole.
QIcon drawnSizesOnly(const QIcon &icon, int largest)
{
    if (!icon.name().isEmpty())
        return icon;
    QIcon kept;
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
        for (const QIcon::State state : {QIcon::Off, QIcon::On})
            for (const QSize size : icon.availableSizes(mode, state))
                if (size.width() <= largest && size.height() <= largest)
                    kept.addPixmap(icon.pixmap(size, 1.0, mode, state), mode, state);
    return kept.isNull() ? icon : kept;
}

} // namespace

QIcon KeptIconsStyle::standardIcon(StandardPixmap which, const QStyleOption *option,
                                   const QWidget *widget) const
{
    // An option may ask for another direction or state: looked up as asked.
    if (option)
        return QProxyStyle::standardIcon(which, option, widget);
    if (QIcon::themeName() != theme_) {
        kept_.clear();
        theme_ = QIcon::themeName();
    }
    const int key = int(which) * 2 + (QGuiApplication::isRightToLeft() ? 1 : 0);
    auto it = kept_.constFind(key);
    if (it == kept_.constEnd())
        // The largest a dialog draws is a message box's icon, on the screen
        // with the most pixels to a point.
        it = kept_.insert(key, drawnSizesOnly(QProxyStyle::standardIcon(which, nullptr, widget),
                                              pixelMetric(PM_MessageBoxIconSize)
                                                  * qCeil(qApp->devicePixelRatio())));
    return *it;
}

void KeptIconsStyle::keepAhead(Ahead &ahead)
{
    // The dialogs' buttons and message boxes first, then the file dialogs',
    // then the SLICER tab's buttons.
    static constexpr StandardPixmap kAhead[] = {
        SP_DialogOkButton, SP_DialogCancelButton, SP_DialogYesButton, SP_DialogNoButton,
        SP_DialogOpenButton, SP_DialogSaveButton, SP_DialogCloseButton,
        SP_MessageBoxInformation, SP_MessageBoxQuestion, SP_MessageBoxWarning,
        SP_MessageBoxCritical, SP_ArrowBack, SP_ArrowForward, SP_FileDialogToParent,
        SP_FileDialogNewFolder, SP_FileDialogListView, SP_FileDialogDetailedView,
        SP_FileDialogStart, SP_FileDialogEnd, SP_DirIcon, SP_DirOpenIcon, SP_DirClosedIcon,
        SP_DirLinkIcon, SP_FileIcon, SP_FileLinkIcon, SP_DriveHDIcon, SP_DriveFDIcon,
        SP_DriveCDIcon, SP_DriveDVDIcon, SP_DriveNetIcon, SP_ComputerIcon, SP_DesktopIcon,
        SP_DirHomeIcon, SP_TrashIcon,
    };
    for (const StandardPixmap which : kAhead)
        ahead.add([style = QPointer<KeptIconsStyle>(this), which] {
            // The style may be replaced, and so deleted, before this step's turn comes.
            if (style)
                style->standardIcon(which);
        });
}

void lookIconsUpInQtOnlyWithoutTheme()
{
    if (QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeSearchPaths({QStringLiteral(":/icons")}); // Qt's resources, last of its own list
}

void keepStandardIcons()
{
    lookIconsUpInQtOnlyWithoutTheme();
    if (!keptIconsStyle())
        QApplication::setStyle(new KeptIconsStyle); // the application takes it
}

KeptIconsStyle *keptIconsStyle()
{
    // The class has no Q_OBJECT, so qobject_cast could not tell it apart.
    return dynamic_cast<KeptIconsStyle *>(QApplication::style());
}

} // namespace perciva
