#pragma once
// Dialogs answered by the test: each kind of dialog takes its answers from a
// queue, in order, and records what it was shown. A hook can run "while" a
// dialog is up, for tests that act during a handler (a pick's waits start
// right after its message). In the full edition they answer the machine
// link's port-settings dialog too.

#include "dialogs.h"
#if __has_include("portdialogs.h")
#include "portdialogs.h"
#define PERCIVA_SCRIPTED_PORT_DIALOGS
#endif

#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

namespace perciva::testing {

class ScriptedDialogs : public Dialogs
#ifdef PERCIVA_SCRIPTED_PORT_DIALOGS
    , public PortDialogs
#endif
{
public:
    struct Input {
        QString caption;
        QString prompt;
        QString defaultText;
    };

    // Answers. An input answer of nullopt is Cancel (the default text comes back).
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<std::optional<QString>> fileAnswers;
    std::deque<std::optional<QString>> folderAnswers;
    std::deque<std::optional<QString>> saveAnswers;
#ifdef PERCIVA_SCRIPTED_PORT_DIALOGS
    std::deque<std::optional<SerialSettings>> portAnswers;
#endif
    std::deque<ErrorChoice> errorAnswers;
    std::deque<bool> questionAnswers; // true: the first answer ("Send it")

    // Run when the dialog is shown, before it is answered.
    std::function<void(const QString &)> onMessage;
    std::function<void(const Input &)> onInput;
#ifdef PERCIVA_SCRIPTED_PORT_DIALOGS
    std::function<void()> onPortSettings;
#endif
    // Runs while the error box is up (a real one takes the focus).
    std::function<void()> onError;
#ifdef PERCIVA_SCRIPTED_PORT_DIALOGS
    // When set, answers the port settings instead of portAnswers: a test
    // that drives the real dialog.
    std::function<std::optional<SerialSettings>(const SerialSettings &)> portDialog;
#endif

    // What was shown.
    QStringList messages;
    QList<Input> inputs;
    QStringList fileFilters;
    QStringList fileDefaults;
    int folderDialogs = 0;
    QStringList folderFilters;
    QStringList saveFilters;
    QStringList saveSuggestions;
#ifdef PERCIVA_SCRIPTED_PORT_DIALOGS
    QList<SerialSettings> portDialogs;
#endif
    QStringList errors;
    QStringList errorTitles;
    QStringList questions; // the question, then its answers: "text|yes|no"
    int unanswered = 0; // dialogs shown with no answer queued (answered as Cancel)

    void showMessage(const QString &text) override
    {
        messages << text;
        if (onMessage)
            onMessage(text);
    }

    QString inputBox(const QString &caption, const QString &prompt,
                     const QString &defaultText) override
    {
        inputs << Input{caption, prompt, defaultText};
        if (onInput)
            onInput(inputs.back());
        const std::optional<QString> answer = take(inputAnswers);
        return answer ? *answer : defaultText;
    }

    std::optional<QString> openFile(const QString &filter, const QString &lastFileName) override
    {
        fileFilters << filter;
        fileDefaults << lastFileName;
        return take(fileAnswers);
    }

    std::optional<QString> selectDirectory(const QString &filter) override
    {
        ++folderDialogs;
        folderFilters << filter;
        return take(folderAnswers);
    }

    std::optional<QString> saveFile(const QString &filter, const QString &suggestedName) override
    {
        saveFilters << filter;
        saveSuggestions << suggestedName;
        return take(saveAnswers);
    }

#ifdef PERCIVA_SCRIPTED_PORT_DIALOGS
    std::optional<SerialSettings> portSettings(const SerialSettings &current) override
    {
        portDialogs << current;
        if (onPortSettings)
            onPortSettings();
        if (portDialog)
            return portDialog(current);
        return take(portAnswers);
    }
#endif

    ErrorChoice errorBox(const QString &title, const QString &message) override
    {
        errorTitles << title;
        errors << message;
        if (onError)
            onError();
        if (errorAnswers.empty())
            return ErrorChoice::Continue;
        const ErrorChoice choice = errorAnswers.front();
        errorAnswers.pop_front();
        return choice;
    }

    bool question(const QString &text, const QString &yes, const QString &no) override
    {
        questions << text + QLatin1Char('|') + yes + QLatin1Char('|') + no;
        if (questionAnswers.empty()) {
            ++unanswered;
            return false;
        }
        const bool answer = questionAnswers.front();
        questionAnswers.pop_front();
        return answer;
    }

private:
    template <class T>
    std::optional<T> take(std::deque<std::optional<T>> &queue)
    {
        if (queue.empty()) {
            ++unanswered;
            return std::nullopt;
        }
        const bool cancelled = !queue.front().has_value();
        T value = cancelled ? T{} : std::move(*queue.front());
        queue.pop_front();
        if (cancelled)
            return std::nullopt;
        return value;
    }
};

} // namespace perciva::testing
