#include "scriptedseam.h"

#include <gtest/gtest.h>

ScriptedSeam::ScriptedSeam()
{
    Seam::install(this);
}

ScriptedSeam::~ScriptedSeam()
{
    Seam::install(nullptr);
    // An answer that no dialog took means the test scripted a dialog the window never showed.
    if (!allAnswersUsed()) {
        ADD_FAILURE() << "scripted answers that no dialog took: " << m_messageAnswers.size() << " message, "
                      << m_inputAnswers.size() << " input, " << m_fileAnswers.size() << " file, "
                      << m_colorAnswers.size() << " colour, " << m_messageActions.size() << " message action";
    }
}

void ScriptedSeam::answerMessage(Seam::Button button) { m_messageAnswers.push_back(button); }
void ScriptedSeam::answerInput(std::optional<QString> text) { m_inputAnswers.push_back(std::move(text)); }
void ScriptedSeam::answerFile(std::optional<QString> path) { m_fileAnswers.push_back(std::move(path)); }
void ScriptedSeam::answerColor(std::optional<QColor> color) { m_colorAnswers.push_back(color); }
void ScriptedSeam::onNextMessage(std::function<void(const Seam::MessageRequest &)> action)
{
    m_messageActions.push_back(std::move(action));
}

QList<Seam::MessageRequest> ScriptedSeam::messages() const
{
    QList<Seam::MessageRequest> out;
    for (const Call &c : m_calls) {
        if (c.kind == Call::Message)
            out.append(c.message);
    }
    return out;
}

QStringList ScriptedSeam::messageTexts() const
{
    QStringList out;
    for (const auto &m : messages())
        out.append(m.text);
    return out;
}

QStringList ScriptedSeam::openedUrls() const
{
    QStringList out;
    for (const Call &c : m_calls) {
        if (c.kind == Call::OpenUrl)
            out.append(c.address);
    }
    return out;
}

QList<ScriptedSeam::Call> ScriptedSeam::startedPrograms() const
{
    QList<Call> out;
    for (const Call &c : m_calls) {
        if (c.kind == Call::StartProgram)
            out.append(c);
    }
    return out;
}

void ScriptedSeam::clear()
{
    m_calls.clear();
}

bool ScriptedSeam::allAnswersUsed() const
{
    return m_messageAnswers.empty() && m_inputAnswers.empty() && m_fileAnswers.empty() && m_colorAnswers.empty()
           && m_messageActions.empty();
}

Seam::Button ScriptedSeam::message(const Seam::MessageRequest &request)
{
    Call call{Call::Message, request, {}, {}, {}, {}, {}};
    m_calls.append(call);
    if (!m_messageActions.empty()) {
        auto action = std::move(m_messageActions.front());
        m_messageActions.pop_front();
        action(request);
    }
    if (m_messageAnswers.empty()) {
        // An unexpected box with only OK is answered OK; any other needs a scripted answer.
        if (request.buttons != Seam::Buttons::Ok && request.buttons != Seam::Buttons::OkHelp)
            ADD_FAILURE() << "unexpected message box: " << request.text.toStdString();
        switch (request.buttons) {
        case Seam::Buttons::Ok:
        case Seam::Buttons::OkHelp:
        case Seam::Buttons::OkCancel: return Seam::Button::Ok;
        case Seam::Buttons::YesNo:
        case Seam::Buttons::YesNoCancel: return Seam::Button::Yes;
        case Seam::Buttons::RetryCancel: return Seam::Button::Cancel;
        case Seam::Buttons::AbortRetryIgnore: return Seam::Button::Abort;
        }
    }
    const Seam::Button b = m_messageAnswers.front();
    m_messageAnswers.pop_front();
    return b;
}

std::optional<QString> ScriptedSeam::input(const Seam::InputRequest &request)
{
    Call call{Call::Input, {}, request, {}, {}, {}, {}};
    m_calls.append(call);
    if (m_inputAnswers.empty()) {
        ADD_FAILURE() << "unexpected input box: " << request.prompt.toStdString();
        return std::nullopt;
    }
    const bool given = m_inputAnswers.front().has_value();
    const QString text = given ? *m_inputAnswers.front() : QString();
    m_inputAnswers.pop_front();
    return given ? std::optional<QString>(text) : std::nullopt;
}

std::optional<QString> ScriptedSeam::file(const Seam::FileRequest &request)
{
    Call call{Call::File, {}, {}, request, {}, {}, {}};
    m_calls.append(call);
    if (m_fileAnswers.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << request.title.toStdString();
        return std::nullopt;
    }
    const bool given = m_fileAnswers.front().has_value();
    const QString text = given ? *m_fileAnswers.front() : QString();
    m_fileAnswers.pop_front();
    return given ? std::optional<QString>(text) : std::nullopt;
}

std::optional<QColor> ScriptedSeam::color(const QColor &)
{
    Call call{Call::Color, {}, {}, {}, {}, {}, {}};
    m_calls.append(call);
    if (m_colorAnswers.empty()) {
        ADD_FAILURE() << "unexpected colour dialog";
        return std::nullopt;
    }
    auto a = m_colorAnswers.front();
    m_colorAnswers.pop_front();
    return a;
}

bool ScriptedSeam::openUrl(const QString &address)
{
    Call call{Call::OpenUrl, {}, {}, {}, address, {}, {}};
    m_calls.append(call);
    return openUrlResult;
}

bool ScriptedSeam::startProgram(const QString &program, const QStringList &arguments)
{
    Call call{Call::StartProgram, {}, {}, {}, {}, program, arguments};
    m_calls.append(call);
    return startProgramResult;
}
