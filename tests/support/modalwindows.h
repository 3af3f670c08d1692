#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

/**
 * Handles modal windows as a user would: each queued action receives the next modal window
 * that opens (and should close it). A modal window without a queued action fails the test and is closed.
 */
class ModalWindows
{
public:
    using Action = std::function<void(QDialog *)>;

    ModalWindows()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { poll(); });
        m_timer.start();
    }

    void then(Action action) { m_actions.push_back(std::move(action)); }
    bool allHandled() const { return m_actions.empty(); }
    /** objectNames of the modal windows met, in order. */
    QStringList seen;

private:
    void poll()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialog == m_last)
            return;
        m_last = dialog;
        seen.append(dialog->objectName());
        if (m_actions.empty()) {
            ADD_FAILURE() << "unexpected modal window " << dialog->objectName().toStdString();
            dialog->close();
            return;
        }
        Action action = std::move(m_actions.front());
        m_actions.pop_front();
        action(dialog);
    }

    QTimer m_timer;
    std::deque<Action> m_actions;
    QPointer<QDialog> m_last;
};
