#pragma once
// The language perciva speaks: its own translation and Qt's (the buttons of
// Qt's file dialogs and input boxes) for the same language, or neither.

#include <QString>

class QCoreApplication;

namespace perciva {

// Installs perciva's translation for `language` ("fr", "en", ...; empty:
// the desktop's languages, QLocale().uiLanguages(), as LANGUAGE and LANG
// give them on Linux and the display language on Windows) and, with it,
// Qt's own translation for that language. Where perciva has no translation
// for the language (English, C, or any other), nothing is installed and
// every text stays as written in the program, Qt's dialogs included: one
// language in the whole window, never two. Returns the language installed
// ("fr"), or an empty text when none was.
QString installTranslations(QCoreApplication &application, const QString &language = QString());

// The folders searched for Qt's own translations (qtbase_fr.qm): the
// translations folder beside the program (the Windows program's bundle),
// then the one Qt was installed with (Debian's qt6-translations-l10n).
QStringList qtTranslationFolders();

} // namespace perciva
