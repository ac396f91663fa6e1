#include "schoolsettings.h"

#include "schoolchoices.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace perciva {

namespace {

QString qText(const std::string &text)
{
    return QString::fromStdString(text);
}

// What the status line says of a value that cannot be used, with what is
// used instead.
QString worded(const school::Problem &problem)
{
    const QString value = qText(problem.value);
    switch (problem.key) {
    case school::Key::Device:
        return QCoreApplication::translate("SchoolSettings",
                                           "device \"%1\" is neither a full path nor \"virtual\", %2 used")
            .arg(value, qText(std::string(school::kDefaultDevice)));
    case school::Key::Folder:
        return QCoreApplication::translate("SchoolSettings",
                                           "folder \"%1\" is no folder, the working folder used")
            .arg(value);
    case school::Key::Language:
        return QCoreApplication::translate("SchoolSettings",
                                           "language \"%1\" is not en or fr, the desktop's used")
            .arg(value);
    case school::Key::Unknown:
        break;
    }
    return QCoreApplication::translate("SchoolSettings",
                                       "[school] has no key \"%1\" (device, folder, language), ignored")
        .arg(value);
}

// An INI value as written: Qt reads an unquoted value with commas as a list.
std::optional<std::string> written(const QSettings &settings, const QString &key)
{
    if (!settings.contains(key))
        return std::nullopt;
    const QVariant value = settings.value(key);
    const QString text = value.userType() == QMetaType::QStringList
                           ? value.toStringList().join(QLatin1Char(','))
                           : value.toString();
    return text.toStdString();
}

} // namespace

// An INI file in both systems: Qt's native one on Linux
// (perciva/perciva.conf); on Windows the INI one (perciva\perciva.ini in the
// ProgramData folder), a text file as on Linux rather than the registry.
#ifdef Q_OS_WIN
constexpr QSettings::Format kFormat = QSettings::IniFormat;
#else
constexpr QSettings::Format kFormat = QSettings::NativeFormat;
#endif

QString SchoolSettings::systemFile()
{
    return QSettings(kFormat, QSettings::SystemScope, QStringLiteral("perciva"), QStringLiteral("perciva"))
        .fileName();
}

SchoolSettings SchoolSettings::fromSystem()
{
    // The application's own file only, not the organisation's beside it.
    QSettings file(kFormat, QSettings::SystemScope, QStringLiteral("perciva"), QStringLiteral("perciva"));
    file.setFallbacksEnabled(false);
    SchoolSettings settings;
    const QFileInfo info(file.fileName());
    if (info.exists() && (!info.isReadable() || file.status() != QSettings::NoError)) {
        settings.problems_ =
            QCoreApplication::translate("SchoolSettings", "School settings: %1 could not be read, the defaults used")
                .arg(file.fileName());
        return settings;
    }

    school::Written values;
    file.beginGroup(QStringLiteral("school"));
    values.device = written(file, QStringLiteral("device"));
    values.folder = written(file, QStringLiteral("folder"));
    values.language = written(file, QStringLiteral("language"));
    // Qt's INI comments start with ";"; a line a teacher put out of use
    // with "#" is one too.
    for (const QString &key : file.childKeys())
        if (!key.startsWith(QLatin1Char('#')) && key != QLatin1String("device") && key != QLatin1String("folder") && key != QLatin1String("language"))
            values.unknownKeys.push_back(key.toStdString());
    file.endGroup();

    const school::Choices choices =
        school::choose(values, [](const std::string &path) { return QFileInfo(qText(path)).isDir(); });
    settings.device_ = qText(choices.device);
    settings.folder_ = qText(choices.folder);
    settings.language_ = qText(choices.language);
    QStringList problems;
    for (const school::Problem &problem : choices.problems)
        problems << worded(problem);
    if (!problems.isEmpty())
        settings.problems_ = QCoreApplication::translate("SchoolSettings", "School settings: %1")
                                 .arg(problems.join(QStringLiteral("; ")));
    return settings;
}

} // namespace perciva
