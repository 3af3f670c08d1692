#include "app/ui/networkwait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

// Innermost last: a wait may start inside another of the same window (a listing after a connect).
std::vector<NetworkWait *> &runningWaits()
{
    static std::vector<NetworkWait *> waits;
    return waits;
}

} // namespace

NetworkWait::NetworkWait(QWidget *window, const QList<QWidget *> &commands, std::function<void()> cancel,
                         QWidget *cancelButton)
    : m_window(window ? window->window() : nullptr)
    , m_cancelButton(cancelButton)
    , m_cancel(std::move(cancel))
{
    for (QWidget *command : commands) {
        if (!command)
            continue;
        m_commands.append(command);
        m_wasEnabled.append(command->isEnabled());
        command->setEnabled(false);
    }
    if (m_cancelButton) {
        m_cancelButtonWasVisible = m_cancelButton->isVisibleTo(m_cancelButton->parentWidget());
        m_cancelButtonWasEnabled = m_cancelButton->isEnabled();
        m_cancelButton->setEnabled(true);
        m_cancelButton->show();
        if (auto *button = qobject_cast<QAbstractButton *>(m_cancelButton.data()))
            connect(button, &QAbstractButton::clicked, this, &NetworkWait::cancel);
    }
    if (m_window) {
        m_window->installEventFilter(this);
        runningWaits().push_back(this);
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
}

NetworkWait::~NetworkWait()
{
    QApplication::restoreOverrideCursor();
    auto &waits = runningWaits();
    waits.erase(std::remove(waits.begin(), waits.end(), this), waits.end());
    for (qsizetype i = 0; i < m_commands.size(); ++i) {
        if (m_commands[i])
            m_commands[i]->setEnabled(m_wasEnabled[i]);
    }
    if (m_cancelButton) {
        m_cancelButton->setEnabled(m_cancelButtonWasEnabled);
        m_cancelButton->setVisible(m_cancelButtonWasVisible);
    }
    if (m_window) {
        m_window->removeEventFilter(this);
        NetworkWait *outer = nullptr;
        for (NetworkWait *w : waits) {
            if (w->m_window == m_window)
                outer = w;
        }
        if (m_closing && outer) {
            // The wait around this one ends first; the close follows it.
            outer->m_closing = true;
            outer->cancel();
        } else if (m_closing) {
            // After the handler that waited has returned.
            const QPointer<QWidget> window = m_window;
            QTimer::singleShot(0, window, [window] {
                if (!window)
                    return;
                // The handler went on into another wait: that one ends first, and the close follows it.
                for (NetworkWait *w : runningWaits()) {
                    if (w->m_window == window) {
                        w->m_closing = true;
                        w->cancel();
                        return;
                    }
                }
                window->close();
            });
        }
    }
}

void NetworkWait::cancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    if (m_cancel)
        m_cancel();
}

bool NetworkWait::running(const QWidget *window)
{
    const auto &waits = runningWaits();
    return std::any_of(waits.begin(), waits.end(), [window](const NetworkWait *w) { return w->m_window == window; });
}

bool NetworkWait::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        const bool escape = event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
            && m_window->isWindow() && m_window->inherits("QDialog");
        if (event->type() == QEvent::Close || escape) {
            event->ignore();
            m_closing = true;
            cancel();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
