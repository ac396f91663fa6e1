#include "translations.h"

#include "words.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// Outside any namespace, as Q_INIT_RESOURCE asks: the translations' resource
// lies in a static library, and naming it here keeps the linker from leaving
// it out.
static void initTranslationResource()
{
    Q_INIT_RESOURCE(perciva_translations);
}

namespace perciva {

QStringList qtTranslationFolders()
{
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

QString installTranslations(QCoreApplication &application, const QString &language)
{
    initTranslationResource();
    // The messages made away from Qt look their words up here too.
    setWordsLookup([](const char *context, const char *pattern) {
        return QCoreApplication::translate(context, pattern).toStdString();
    });
    // perciva's translations are built into the program (translations/*.ts,
    // compiled by lrelease into the resource folder :/i18n).
    const QLocale locale = language.isEmpty() ? QLocale() : QLocale(language);
    auto *own = new QTranslator(&application);
    if (!own->load(locale, QStringLiteral("perciva"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        delete own;
        return QString();
    }
    application.installTranslator(own);
    // Qt's own texts in the language perciva found (fr, not fr_CA that the
    // desktop may have asked for and Qt may lack), from the first folder that
    // has them. A Qt without its translations keeps English buttons; what
    // perciva says is still French.
    const QString found = own->language().section(QLatin1Char('_'), 0, 0);
    auto *qt = new QTranslator(&application);
    bool loaded = false;
    for (const QString &folder : qtTranslationFolders()) {
        if (qt->load(QStringLiteral("qtbase_") + found, folder)) {
            loaded = true;
            break;
        }
    }
    if (loaded)
        application.installTranslator(qt);
    else
        delete qt;
    return found;
}

} // namespace perciva
