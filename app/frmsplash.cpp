#include "app/frmsplash.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {
frmSplash *g_instance = nullptr;
}

frmSplash *frmSplash::instance()
{
    if (!g_instance)
        g_instance = new frmSplash;
    return g_instance;
}

bool frmSplash::exists() { return g_instance != nullptr; }

bool frmSplash::IsFilePath(const QString &path) { return QFileInfo::exists(path); }

frmSplash::frmSplash()
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kuriando"));
    auto *layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Version"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1);
    Form_Load();
}

frmSplash::~frmSplash()
{
    g_instance = nullptr;
}

void frmSplash::Form_Load()
{
    Label1->setText(QStringLiteral("Version " KURIANDO_VERSION));
}

void frmSplash::Timer1_Timer() {}
void frmSplash::Timer2_Timer() {}
void frmSplash::closeEvent(QCloseEvent *event) { event->accept(); }
