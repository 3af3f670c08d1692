#include "tools/neues_format2.h"

#include "app/ui/controls.h"
#include "app/ui/seam.h"
#include "app/widgets/grid.h"
#include "app/widgets/progressbar.h"
#include "app/widgets/rolabel.h"
#include "app/widgets/sevtext.h"
#include "app/core/programfolder.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

neues_format2::neues_format2()
    : ConversionWindow(QStringLiteral("neues_format2"))
{
    setWindowTitle(QStringLiteral("Alte Dateien in neues Datenbankformat umwandeln"));
    setModal(true);
    resize(640, 520);
    buildHeader(QStyle::SP_FileDialogDetailedView, QStringLiteral("Datenbank umwandeln die vor der Version 2.5.0 gespeichert wurde"),
                QStringLiteral("Seit der Version 2.5.0 wird von der Datenbank ein neues Format verlangt. Dieses neue Format "
                                      "beseitigt viele Fehlerquellen, welche sich durch die Eingabe von HTML-Code einschleichen "
                                      "können. Aus diesem Grund müssen Datenbaken, die mit Versionen vor 2.5.0 gespeichert wurden, "
                                      "in das neue Format umgewandelt werden."),
                70);
    Label3 = makeLabel(this, QStringLiteral("Label3"), QStringLiteral("Datei auswählen (bitte rechts auf den Button klicken):"),
                       QRect(10, 154, 620, 20));
    sevText1 = new sevText(this);
    markControl(sevText1, QStringLiteral("sevText1"), QRect(10, 176, 620, 24));
    sevText1->SetButtonVisible(true);
    sevText1->SetButtonToolTip(QStringLiteral("Datei auswählen"));
    Label3->setBuddy(sevText1);
    Grid1->setAccessibleName(QStringLiteral("Nachrichten der Datei"));
    markControl(Grid1, QStringLiteral("Grid1"), QRect(10, 210, 620, 220));
    markControl(ProgressBar1, QStringLiteral("ProgressBar1"), QRect(10, 438, 620, 20));
    markControl(Command1, QStringLiteral("Command1"), QRect(280, 474, 110, 30));
    markControl(Command2, QStringLiteral("Command2"), QRect(520, 474, 110, 30));
    Command3 = new QPushButton(QStringLiteral("&Fertig!"), this);
    markControl(Command3, QStringLiteral("Command3"), QRect(400, 474, 110, 30));
    Command3->hide();
    // The list and the buttons were made before the file box; Tab goes down the window, the buttons left to right.
    // (Qt takes a pair that already follows each other round the chain as ordered, so the last button goes first.)
    QWidget *boxEnd = sevText1->editor();
    for (QWidget *w = boxEnd->nextInFocusChain(); sevText1->isAncestorOf(w); w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus)
            boxEnd = w;
    }
    QWidget::setTabOrder(Command3, Command2);
    QWidget::setTabOrder(boxEnd, Grid1);
    QWidget::setTabOrder(Grid1, Command1);
    QWidget::setTabOrder(Command1, Command3);
    connect(sevText1, &sevText::ButtonClick, this, &neues_format2::sevText1_ButtonClick);
    connect(sevText1, &sevText::Change, this, &neues_format2::sevText1_Change);
    connect(Command1, &QPushButton::clicked, this, &neues_format2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &neues_format2::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &neues_format2::Command3_Click);
    Form_Load();
}

void neues_format2::Form_Load()
{
    ProgressBar1->hide();
    ProgressBar1->SetValue(0);
    ProgressBar1->SetMax(100);
    Seam::FileRequest dialog;
    dialog.title = QStringLiteral("Datenbank öffnen");
    dialog.defaultExt = QStringLiteral(".kur");
    dialog.filter = QStringLiteral("Kuriando Datei (*.kur)|*.kur|Textdatei (*.txt)|*.txt|alle Dateien (*.*)|*.*");
    dialog.filterIndex = 1;
    dialog.flags = 0;
    dialog.initDir = ProgramFolder::path();
    sevText1->SetFileDialog([dialog] { return Seam::ui().file(dialog); });
}

void neues_format2::sevText1_ButtonClick()
{
    // The box shows its own file dialog (set up at load) and takes the chosen path as its text.
}

void neues_format2::sevText1_Change()
{
    if (running())
        return;
    // The rows shown always belong to the file the box names now; typing on loads that file or empties the list.
    const QString path = sevText1->Text();
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        m_loadedPath = LoadChosenLegacyFile() ? path : QString();
        return;
    }
    m_loadedPath.clear();
    if (Grid1->ColumnCount() > 0)
        Grid1->Clear();
}

bool neues_format2::LoadChosenLegacyFile()
{
    return loadLegacyFile(sevText1->Text());
}

void neues_format2::ConvertChosenFile()
{
    // Only the file whose rows are shown, and only while the box still names it.
    const QString path = sevText1->Text();
    if (path.isEmpty() || path != m_loadedPath || !QFileInfo(path).isFile()) {
        Seam::message(QStringLiteral("Bitte wählen Sie zuerst eine Datei aus."), Seam::Buttons::Ok, Seam::Icon::Information);
        return;
    }
    sevText1->setEnabled(false);
    const bool ok = convertInto(path);
    sevText1->setEnabled(true);
    if (!ok)
        return;
    Command1->hide();
    Command3->show();
}

void neues_format2::Command1_Click() { ConvertChosenFile(); }
void neues_format2::Command2_Click()
{
    if (!running())
        close();
}
void neues_format2::Command3_Click() { close(); }
