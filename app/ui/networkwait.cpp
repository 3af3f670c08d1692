#include "app/ui/networkwait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>

#include <vector>

namespace {

std::vector<const QWidget *> &waitingWindows()
{
    static std::vector<const QWidget *> windows;
    return windows;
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
        waitingWindows().push_back(m_window);
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
}

NetworkWait::~NetworkWait()
{
    QApplication::restoreOverrideCursor();
    auto &windows = waitingWindows();
    for (auto it = windows.end(); it != windows.begin();) {
        --it;
        if (*it == m_window.data()) {
            windows.erase(it);
            break;
        }
    }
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
        // After the handler that waited has returned.
        if (m_closing) {
            const QPointer<QWidget> window = m_window;
            QTimer::singleShot(0, window, [window] {
                if (window && !running(window))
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
    const auto &windows = waitingWindows();
    return std::find(windows.begin(), windows.end(), window) != windows.end();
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
