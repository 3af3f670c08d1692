#include "app/frmsplash.h"

#include "app/ui/controls.h"
#include "app/form1.h"
#include "app/ui/uienvironment.h"
#include "app/core/programfolder.h"
#include "app/core/textfile.h"
#include "tools/neues_format.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QStyle>
#include <QTimer>

bool frmSplash::IsFilePath(const QString &path)
{
    return QFileInfo::exists(path);
}

frmSplash::frmSplash()
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kuriando"));
    setFixedSize(420, 220);

    Image1 = new QLabel(this);
    markControl(Image1, QStringLiteral("Image1"), QRect(20, 24, 64, 64));
    Image1->setPixmap(UiEnvironment::programIcon().pixmap(Image1->size()));
    auto *name = makeLabel(this, QStringLiteral("lbl_Name"), QStringLiteral("Kuriando"), QRect(100, 20, 300, 40));
    QFont big = name->font();
    big.setPointSize(big.pointSize() + 12);
    big.setBold(true);
    name->setFont(big);
    Label1 = makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Version"), QRect(100, 66, 300, 20));
    Label2 = makeLabel(this, QStringLiteral("Label2"), QStringLiteral("Programm wird gestartet..."), QRect(20, 120, 380, 20));
    Label3 = makeLabel(this, QStringLiteral("Label3"),
                       QStringLiteral("© Kuriando. Alle Rechte vorbehalten."), QRect(20, 180, 380, 20));

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, &frmSplash::Timer2_Timer);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
    Timer1->start();
    Form_Load();
}

frmSplash::~frmSplash()
{
    if (m_busy)
        QApplication::restoreOverrideCursor();
}

void frmSplash::Form_Load()
{
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    m_busy = true;
    Label1->setText(QStringLiteral("Version " KURIANDO_VERSION));
    Timer2->start();
}

void frmSplash::Timer2_Timer()
{
    Label2->setText(QStringLiteral("Nachrichten werden eingelesen und verarbeitet..."));
}

void frmSplash::Timer1_Timer()
{
    Timer1->stop();
    Timer2->stop();
    const QString marker = ProgramFolder::file(QStringLiteral("\\umwandlung.dat"));
    if (IsFilePath(marker)) {
        Form1::showMain();
    } else {
        // Without a marker the conversion still opens; it leads to the main window either way.
        TextFile::writeLines(marker, {QStringLiteral("Umwandlung gestartet am: ")
                                      + QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat)});
        neues_format::instance()->show();
    }
    if (m_busy) {
        QApplication::restoreOverrideCursor();
        m_busy = false;
    }
    close();
}

