#pragma once
// The school's settings: the choices a teacher makes once for every pupil,
// in the system-wide settings file, which pupils may read but not change.
// On Linux that is perciva/perciva.conf in the first folder of
// XDG_CONFIG_DIRS (/etc/xdg when it is not set), on Windows
// %PROGRAMDATA%\perciva\perciva.ini: Qt's system scope. perciva only reads
// it, once at start; nothing is ever written for a user.
//
//   [school]
//   device=/dev/ttyACM0    the device the port dialog offers (and Cancel
//                          opens); "virtual" for the virtual machine
//   folder=/srv/class      where the file dialogs open
//   language=fr            en or fr; unset follows the desktop

#include <QString>

namespace perciva {

class SchoolSettings {
public:
    // Nothing set: the built-in defaults, nothing to say.
    SchoolSettings() = default;

    // Reads the system's file through QSettings' system scope.
    static SchoolSettings fromSystem();
    // The file fromSystem reads.
    static QString systemFile();

    // The device the port-settings dialog is filled in with: a path, or
    // "virtual" (school::kVirtualMachine) for the virtual machine.
    const QString &device() const { return device_; }
    // The folder the first file dialog opens in; empty for the working folder.
    const QString &folder() const { return folder_; }
    // "en", "fr", or empty to follow the desktop.
    const QString &language() const { return language_; }
    // What could not be used and what was used instead, for the status line
    // at start; empty when everything could.
    const QString &problems() const { return problems_; }

private:
    QString device_ = QStringLiteral("/dev/ttyUSB0");
    QString folder_;
    QString language_;
    QString problems_;
};

} // namespace perciva
