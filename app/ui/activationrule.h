#pragma once

#include <QObject>

#include <functional>

class QWidget;
class sevText;

/**
 * When a window reloads its boxes on activation: only when it becomes active among the program's own
 * windows, not when a dialog of the seam closes or the user comes back from another application.
 * A box the user changed since its last load or save keeps its text through such a reload.
 */
class ActivationRule : public QObject
{
public:
    /** Installed on one window; onActivate runs at each of its activations that count. */
    ActivationRule(QWidget *window, std::function<void()> onActivate);

    /** Puts the stored value into the box unless the user changed the box since its last load or save. */
    static void loadBox(sevText *box, const QString &stored);
    /** The box's text is now the stored one. */
    static void markSaved(sevText *box);
    /** Whether the box's text differs from what was last loaded or saved. */
    static bool changedSinceStored(const sevText *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    std::function<void()> m_onActivate;
    bool m_activatedOnce = false;
    // What became active last among the program's windows before this one.
    bool m_lastWasSelf = false;
    bool m_lastWasSeamDialog = false;
};
