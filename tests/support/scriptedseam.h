#pragma once

#include "app/ui/seam.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <variant>

/**
 * Answers the program's dialogs from a queue and records every call. A dialog that finds no
 * queued answer of its kind fails the test and answers with the box's first button or a cancel; an answer that
 * no dialog took fails the test when the seam goes away.
 */
class ScriptedSeam final : public Seam::Interaction
{
public:
    struct Call {
        enum Kind { Message, Input, File, Color, OpenUrl, StartProgram } kind;
        Seam::MessageRequest message;
        Seam::InputRequest input;
        Seam::FileRequest file;
        QString address;
        QString program;
        QStringList arguments;
    };

    ScriptedSeam();
    ~ScriptedSeam() override;

    /** Queues the answer of the next message box. */
    void answerMessage(Seam::Button button);
    /** Queues the answer of the next input box; nothing means Cancel. */
    void answerInput(std::optional<QString> text);
    /** Queues the answer of the next file dialog; nothing means Cancel. */
    void answerFile(std::optional<QString> path);
    void answerColor(std::optional<QColor> color);
    /** Runs while the next message box is open (for example to click a control meanwhile). */
    void onNextMessage(std::function<void(const Seam::MessageRequest &)> action);

    const QList<Call> &calls() const { return m_calls; }
    QList<Seam::MessageRequest> messages() const;
    QStringList messageTexts() const;
    QStringList openedUrls() const;
    QList<Call> startedPrograms() const;
    void clear();
    bool allAnswersUsed() const;

    Seam::Button message(const Seam::MessageRequest &request) override;
    std::optional<QString> input(const Seam::InputRequest &request) override;
    std::optional<QString> file(const Seam::FileRequest &request) override;
    std::optional<QColor> color(const QColor &initial) override;
    bool openUrl(const QString &address) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;

    bool openUrlResult = true;
    bool startProgramResult = true;

private:
    QList<Call> m_calls;
    std::deque<Seam::Button> m_messageAnswers;
    std::deque<std::optional<QString>> m_inputAnswers;
    std::deque<std::optional<QString>> m_fileAnswers;
    std::deque<std::optional<QColor>> m_colorAnswers;
    std::deque<std::function<void(const Seam::MessageRequest &)>> m_messageActions;
};
