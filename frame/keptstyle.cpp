/*
 * Wraps another style so that a standard icon is fetched from it once and then handed out from a
 * hash until the icon theme's name changes. Setting up narrows the theme search where no theme is
 * named, then installs the style. Looking ahead only makes the ordinary look-up early, so it fills
 * the same hash that later calls read.
 */
#include "keptstyle.h"

#include "ahead.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QPointer>

namespace perciva {

KeptIconsStyle::KeptIconsStyle(QStyle *base) : QProxyStyle(base) {}

QIcon KeptIconsStyle::standardIcon(StandardPixmap which, const QStyleOption *option,
                                   const QWidget *widget) const
{
    // An option may ask for another direction or state: looked up as asked.
    if (option)
        return QProxyStyle::standardIcon(which, option, widget);
    // Compared at each call without an option, so icons of the former theme are dropped before one
    // could be returned.
    if (QIcon::themeName() != theme_) {
        kept_.clear();
        theme_ = QIcon::themeName();
    }
    // A pixmap numbered 9 gets key 18 left to right and 19 right to left, so the two directions
    // never share an entry.
    const int key = int(which) * 2 + (QGuiApplication::isRightToLeft() ? 1 : 0);
    // A null icon is kept like any other: being found is what counts, so a failed look-up is not
    // repeated.
    auto it = kept_.constFind(key);
    if (it == kept_.constEnd())
        it = kept_.insert(key, QProxyStyle::standardIcon(which, nullptr, widget));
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
