#include "app/ui/activationrule.h"

#include "app/ui/seam.h"
#include "app/widgets/sevtext.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

namespace {
// The text of the box's last load or save, kept on the box itself so it goes with the window.
constexpr char kStoredTextProperty[] = "kuriandoStoredText";
} // namespace

ActivationRule::ActivationRule(QWidget *window, std::function<void()> onActivate)
    : QObject(window), m_window(window), m_onActivate(std::move(onActivate))
{
    // Every window's activation is seen, so that the rule knows which window of the program was active before.
    qApp->installEventFilter(this);
}

bool ActivationRule::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::WindowActivate)
        return false;
    const auto *window = qobject_cast<QWidget *>(watched);
    if (!window || !window->isWindow())
        return false;
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Dialog)
        return false;
    if (window == m_window) {
        // Active again after itself (the user was in another application) or after a seam dialog: no activation.
        const bool counts = !m_activatedOnce || (!m_lastWasSelf && !m_lastWasSeamDialog);
        m_lastWasSelf = true;
        m_lastWasSeamDialog = false;
        if (counts) {
            m_activatedOnce = true;
            m_onActivate();
        }
        return false;
    }
    m_lastWasSelf = false;
    m_lastWasSeamDialog = window->property(Seam::kSeamDialogProperty).toBool();
    return false;
}

bool ActivationRule::changedSinceStored(const sevText *box)
{
    const QVariant stored = box->property(kStoredTextProperty);
    return stored.isValid() && stored.toString() != box->Text();
}

void ActivationRule::loadBox(sevText *box, const QString &stored)
{
    if (changedSinceStored(box))
        return;
    box->SetText(stored);
    // The box may normalise what it shows (line ends); that is its stored text from now on.
    markSaved(box);
}

void ActivationRule::markSaved(sevText *box)
{
    box->setProperty(kStoredTextProperty, box->Text());
}
