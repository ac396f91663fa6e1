#pragma once
// Every modal dialog the program shows goes through this interface, so that
// tests can answer them. QtDialogs is the real one.

#include "serialsettings.h"

#include <QString>
#include <optional>

class QWidget;

namespace perciva {

enum class ErrorChoice { Continue, Abort };

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A message with an OK button.
    virtual void showMessage(const QString &text) = 0;
    // The typed text on OK, defaultText on Cancel.
    virtual QString inputBox(const QString &caption, const QString &prompt,
                             const QString &defaultText) = 0;
    // The chosen file, or nothing when cancelled. filter is "Description|*.ext".
    virtual std::optional<QString> openFile(const QString &filter, const QString &lastFileName) = 0;
    // The chosen folder, or nothing when cancelled.
    virtual std::optional<QString> selectDirectory() = 0;
    // The settings chosen with OK, or nothing when cancelled.
    virtual std::optional<SerialSettings> portSettings(const SerialSettings &current) = 0;
    // The error box: title, message, Continue or Abort.
    virtual ErrorChoice errorBox(const QString &title, const QString &message) = 0;
};

// The dialogs of Qt, parented to a window set after construction. The port
// settings belong to the machine link; this base has none to offer.
class QtDialogs : public Dialogs {
public:
    void setParent(QWidget *parent) { parent_ = parent; }
    QWidget *parent() const { return parent_; }

    void showMessage(const QString &text) override;
    QString inputBox(const QString &caption, const QString &prompt,
                     const QString &defaultText) override;
    std::optional<QString> openFile(const QString &filter, const QString &lastFileName) override;
    std::optional<QString> selectDirectory() override;
    std::optional<SerialSettings> portSettings(const SerialSettings &current) override;
    ErrorChoice errorBox(const QString &title, const QString &message) override;

    // Qt's non-native file dialogs; for tests that drive the real widgets.
    void setNativeFileDialogs(bool native) { native_ = native; }

private:
    QWidget *parent_ = nullptr;
    bool native_ = true;
};

// "Description (*.ext)|*.ext" as Qt's name filter "Description (*.ext)".
QString qtNameFilter(const QString &filter);

} // namespace perciva
