#include "app/activationrule.h"

#include "app/seam.h"
#include "app/widgets/sevtext.h"

#include <QApplication>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace {
// The text of the box's last load or save, kept on the box itself so it goes with the window.
constexpr char kStoredTextProperty[] = "kuriandoStoredText";
} // namespace

ActivationRule::ActivationRule(QWidget *window, std::function<void()> onActivate)
    : QObject(window), m_window(window), m_onActivate(std::move(onActivate))
{
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &ActivationRule::applicationStateChanged);
    // Every window's activation is seen, so that the closing of a seam dialog can be told from a return.
    qApp->installEventFilter(this);
}

bool ActivationRule::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::WindowActivate)
        return false;
    if (watched == m_window) {
        const bool fromOutside = m_activatedOnce && (m_fromOtherApplication || m_backFromSeamDialog);
        m_backFromSeamDialog = false;
        if (!fromOutside) {
            m_activatedOnce = true;
            m_onActivate();
        }
        return false;
    }
    const auto *window = qobject_cast<QWidget *>(watched);
    if (window && window->isWindow())
        m_backFromSeamDialog = window->property(Seam::kSeamDialogProperty).toBool();
    return false;
}

void ActivationRule::applicationStateChanged(Qt::ApplicationState state)
{
    if (state != Qt::ApplicationActive) {
        m_fromOtherApplication = true;
        return;
    }
    // The window activated together with the application came from outside; later ones do not.
    QTimer::singleShot(0, this, [this] { m_fromOtherApplication = false; });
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
