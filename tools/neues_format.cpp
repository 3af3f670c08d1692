#include "tools/neues_format.h"

#include "app/ui/controls.h"
#include "app/ui/takeover.h"
#include "app/widgets/grid.h"
#include "app/widgets/progressbar.h"
#include "app/widgets/rolabel.h"
#include "app/core/programfolder.h"

#include <QLabel>
#include <QPushButton>

namespace {

QString newsListPath()
{
    return ProgramFolder::file(QStringLiteral("\\news.txt"));
}
} // namespace

neues_format::neues_format()
    : ConversionWindow(QStringLiteral("neues_format"))
{
    setWindowTitle(QStringLiteral("Ändern des Nachrichtenformats"));
    resize(640, 470);
    buildHeader(QStyle::SP_MessageBoxInformation, QStringLiteral("Umwandlung Ihrer Daten in das neue Datenbankformat"),
                QStringLiteral("Seit der Version 2.5.0 wird von der Datenbank ein neues Format verlangt. Dieses neue Format "
                                      "beseitigt viele Fehlerquellen, welche sich durch die Eingabe von HTML-Code einschleichen "
                                      "können. Aus diesem Grund wird Ihre aktuelle Datenbank nun in das neue Format umgewandelt. "
                                      "Klicken Sie dazu bitte auf den Button \"Umwandeln\"."),
                80);
    markControl(Grid1, QStringLiteral("Grid1"), QRect(10, 166, 620, 220));
    markControl(ProgressBar1, QStringLiteral("ProgressBar1"), QRect(10, 394, 620, 20));
    markControl(Command1, QStringLiteral("Command1"), QRect(400, 426, 110, 30));
    markControl(Command2, QStringLiteral("Command2"), QRect(520, 426, 110, 30));
    connect(Command1, &QPushButton::clicked, this, &neues_format::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &neues_format::Command2_Click);
    Form_Load();
}

void neues_format::Form_Load()
{
    ProgressBar1->hide();
    ProgressBar1->SetValue(0);
    ProgressBar1->SetMax(100);
    LoadLegacyNewsFile();
}

void neues_format::LoadLegacyNewsFile()
{
    loadLegacyFile(newsListPath());
}

void neues_format::ConvertNewsFile()
{
    if (!convertInto(newsListPath()))
        return;
    MainWindow::show();
    close();
}

void neues_format::Command1_Click()
{
    ConvertNewsFile();
}

void neues_format::Command2_Click()
{
    if (running())
        return;
    MainWindow::show();
    close();
}
