#include "ftp/ftpdaten1.h"

#include "app/ui/busycursor.h"
#include "app/ui/controls.h"
#include "app/ui/seam.h"
#include "app/ui/takeover.h"
#include "app/ui/uienvironment.h"
#include "app/widgets/coolbar.h"
#include "app/widgets/grid.h"
#include "app/widgets/rolabel.h"
#include "app/widgets/widgetutil.h"
#include "app/ftplib/ftpaccounts.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeySequence>
#include <QStyle>

namespace {

const QString kTakeOverTitle = QStringLiteral("Übernehmen");
constexpr int kDirectPublishButton = 7;
constexpr int kFtpClientButton = 8;
constexpr int kMaskedStyle = 128;

struct ProfileColumn {
    const char *key;
    const char *caption;
    int width;
    int alignment;
    int style;
};

const ProfileColumn kColumns[FtpProfileFile::kFieldCount] = {
    {"host", "Host", 1500, 0, 1},           {"benutzer", "Benutzer", 1300, 0, 1},
    {"passwort", "Passwort", 1300, 0, kMaskedStyle}, {"verzeichnis", "Verzeichnis", 1500, 0, 1},
    {"port", "Port", 500, 2, 1},            {"feedname", "Feedname", 1050, 0, 1},
};

constexpr int kFolderColumn = 4;
constexpr int kPortColumn = 5;

// The preset of a cell of a new profile.
QString presetOf(int column)
{
    if (column == kFolderColumn)
        return QStringLiteral("/");
    if (column == kPortColumn)
        return QStringLiteral("21");
    return {};
}

QString columnCaption(int column)
{
    return column >= 1 && column <= FtpProfileFile::kFieldCount ? QString::fromUtf8(kColumns[column - 1].caption)
                                                                 : QString();
}

void refuseField(int column)
{
    Seam::message(QStringLiteral("Das Feld \"%1\" darf kein Semikolon (;), keinen Tabulator und keinen "
                                 "Zeilenumbruch enthalten.\rDie Eingabe wurde nicht übernommen.")
                      .arg(columnCaption(column)),
                  Seam::Buttons::Ok, Seam::Icon::Warning, QStringLiteral("Ungültige Eingabe"));
}

void gridError(const QString &what, int number, const QString &text)
{
    Seam::message(what + QStringLiteral("\r\n") + QString::number(number) + QLatin1Char(' ') + text, Seam::Buttons::Ok,
                  Seam::Icon::Critical, QStringLiteral("Fehler!"));
}

QStringList cellsOf(const Grid *grid, int row)
{
    QStringList cells;
    for (int c = 1; c <= FtpProfileFile::kFieldCount; ++c)
        cells.append(grid->Cell(row, c));
    return cells;
}

} // namespace

ftpdaten1::ftpdaten1()
{
    setObjectName(QStringLiteral("ftpdaten1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Mehrere FTP-Zugangsdaten"));

    Coolbar1 = new Coolbar(this);
    Coolbar1->setObjectName(QStringLiteral("Coolbar1"));
    Coolbar1->setAccessibleName(QStringLiteral("Befehle für die Profile"));
    QStyle *s = style();
    Coolbar1->AddButton(QStringLiteral("save_grid"), QString(), QStringLiteral("Datensatz speichern"), false,
                        UiEnvironment::themeIcon(QStringLiteral("document-save")), false);
    Coolbar1->AddSeparator();
    Coolbar1->AddButton(QStringLiteral("neu_grid"), QString(), QStringLiteral("Datensatz hinzufügen"), false,
                        UiEnvironment::themeIcon(QStringLiteral("list-add")), false);
    Coolbar1->AddButton(QStringLiteral("grid_edit"), QString(), QStringLiteral("Datensatz bearbeiten"), false,
                        UiEnvironment::themeIcon(QStringLiteral("accessories-text-editor")), false);
    Coolbar1->AddButton(QStringLiteral("grid_weg"), QString(), QStringLiteral("Datensatz löschen"), false,
                        UiEnvironment::themeIcon(QStringLiteral("user-trash")), false);
    Coolbar1->AddSeparator();
    Coolbar1->AddButton(QStringLiteral("hinzu_bar"), kTakeOverTitle,
                        WidgetUtil::toolTip(kTakeOverTitle, QStringLiteral("Daten werden im Direkt-FTP übernommen.")),
                        false, s->standardIcon(QStyle::SP_DialogApplyButton));
    Coolbar1->AddButton(QStringLiteral("ueber_ftp"), kTakeOverTitle,
                        WidgetUtil::toolTip(kTakeOverTitle, QStringLiteral("Die Zugangsdaten werden übernommen.")),
                        false, s->standardIcon(QStyle::SP_DialogApplyButton));
    Coolbar1->AddSeparator();
    Coolbar1->AddButton(QStringLiteral("schlie_bar"), QString(), QStringLiteral("Fenster schließen"), false,
                        s->standardIcon(QStyle::SP_DialogCloseButton), false);
    connect(Coolbar1, &Coolbar::ButtonClick, this, &ftpdaten1::Coolbar1_ButtonClick);
    // Every command by keyboard as well; the tooltips name the keys. The grid removes its current row by Entf and
    // edits a cell by F2 itself; Esc closes the window.
    Coolbar1->SetShortcut(QStringLiteral("save_grid"), QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Strg+S"));
    Coolbar1->SetShortcut(QStringLiteral("neu_grid"), QKeySequence(Qt::CTRL | Qt::Key_N), QStringLiteral("Strg+N"));
    for (const char *key : {"hinzu_bar", "ueber_ftp"})
        Coolbar1->SetShortcut(QString::fromLatin1(key), QKeySequence(Qt::ALT | Qt::Key_Udiaeresis), QStringLiteral("Alt+Ü"));
    const std::pair<const char *, const char *> shownKeys[] = {
        {"grid_edit", "F2"}, {"grid_weg", "Entf"}, {"schlie_bar", "Esc"}};
    for (const auto &[key, shown] : shownKeys) {
        QAction *button = Coolbar1->ButtonByKey(QString::fromLatin1(key));
        button->setToolTip(button->toolTip() + QStringLiteral(" (") + QString::fromUtf8(shown) + QLatin1Char(')'));
    }

    roLabel4 = new roLabel(QStringLiteral("Daten anlegen, bearbeiten und übernehmen"), this);
    roLabel4->setObjectName(QStringLiteral("roLabel4"));
    roLabel4->setProperty("kuriandoControl", true);
    roLabel4->setTextFormat(Qt::PlainText);
    roLabel4->setWordWrap(true);
    roLabel4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The narrow band's margin is room enough on its left.
    roLabel4->setMargin(6);
    roLabel4->setIndent(0);
    roLabel4->SetColors(QColor(0x9D, 0xBD, 0xE6), QColor(0xEE, 0xF3, 0xFB));
    QFont bold = roLabel4->font();
    bold.setBold(true);
    roLabel4->setFont(bold);

    Grid2 = new Grid(this);
    Grid2->setObjectName(QStringLiteral("Grid2"));
    Grid2->setAccessibleName(QStringLiteral("FTP-Profile"));
    Grid2->setProperty("kuriandoControl", true);
    connect(Grid2, &Grid::AfterAddRow, this, &ftpdaten1::Grid2_AfterAddRow);
    connect(Grid2, &Grid::AfterEditCell, this, &ftpdaten1::Grid2_AfterEditCell);
    connect(Grid2, &Grid::BeforeDeleteRow, this, &ftpdaten1::Grid2_BeforeDeleteRow);
    connect(Grid2, &Grid::AfterDeleteRow, this, &ftpdaten1::Grid2_AfterDeleteRow);
    connect(Grid2, &Grid::KeyPress, this, &ftpdaten1::Grid2_KeyPress);
    connect(Grid2, &Grid::AddRowError, this, &ftpdaten1::Grid2_AddRowError);
    connect(Grid2, &Grid::SaveRowError, this, &ftpdaten1::Grid2_SaveRowError);
    connect(Grid2, &Grid::DeleteRowError, this, &ftpdaten1::Grid2_DeleteRowError);
    connect(Grid2, &Grid::CellToolTip, this, &ftpdaten1::Grid2_CellToolTip);
    connect(Grid2, &Grid::CellQuery, this, &ftpdaten1::Grid2_CellQuery);

    // Room for the columns of the sample profile beside the band.
    resize(700, 320);
    layOut();
    Form_Load();
}

void ftpdaten1::openFromMainWindow()
{
    const bool open = exists() && instance()->isVisible();
    ftpdaten1 *w = instance();
    w->Coolbar1->Buttons(kFtpClientButton)->setVisible(false);
    if (open) {
        // Open modeless beside the FTP client: it cannot turn modal, so it comes to the front for this opener.
        w->Coolbar1->Buttons(kDirectPublishButton)->setVisible(true);
        w->raise();
        w->activateWindow();
        return;
    }
    w->exec();
}

void ftpdaten1::openFromFtpClient()
{
    const bool open = exists() && instance()->isVisible();
    ftpdaten1 *w = instance();
    w->Coolbar1->Buttons(kDirectPublishButton)->setVisible(false);
    if (open)
        w->Coolbar1->Buttons(kFtpClientButton)->setVisible(true);
    w->show();
    w->raise();
    w->activateWindow();
}

void ftpdaten1::setFtpClientTarget(FtpClientTarget target)
{
    s_ftpClientTarget = std::move(target);
}

void ftpdaten1::Form_Load()
{
    BusyCursor busy;
    Grid2->LockUpdate(true);
    for (const ProfileColumn &c : kColumns)
        Grid2->AddColumn(QString::fromLatin1(c.key), QString::fromUtf8(c.caption), c.width, c.alignment, true, c.style);
    Grid2->setAlternatingRowColors(true);
    Grid2->setShowGrid(true);
    Grid2->verticalHeader()->show();
    Grid2->horizontalHeader()->setHighlightSections(true);
    // Tab leaves the grid (the arrow keys move between its cells).
    Grid2->setTabKeyNavigation(false);
    Grid2->SetAllowEdit(true);
    Grid2->SetAllowDelete(true);

    const QString path = FtpProfileFile::path();
    Expected<QList<FtpProfile>> read = FtpProfileFile::read(path);
    if (!read && read.error().cause() == Error::Cause::FileNotFound) {
        Seam::message(QStringLiteral("Die Datei, in welche die Daten gespeichert werden,\rwurde noch nicht angelegt.\r\r"
                                     "Die Datei wird nun angelegt. Bitte rufen Sie das \rFenster anschließend erneut auf."),
                      Seam::Buttons::Ok, Seam::Icon::Warning, QStringLiteral("Datei fehlt"));
        BusyCursor writing;
        const Expected<FtpProfileFile::Written> written = FtpProfileFile::write(path, {FtpProfileFile::sampleProfile()});
        if (written) {
            // The window shows the new file at once.
            read = FtpProfileFile::read(path);
        } else {
            Seam::message(QStringLiteral("Fehler Nr: 75\r\r") + written.error().message(), Seam::Buttons::Ok,
                          Seam::Icon::Critical, QStringLiteral("Fehler / Error"));
        }
    }
    if (!read) {
        // The file was not read: this instance stays empty and never writes it, so nothing in it is lost.
        Grid2->SetAllowEdit(false);
        Grid2->SetAllowDelete(false);
        Grid2->LockUpdate(false);
        if (read.error().cause() != Error::Cause::FileNotFound)
            Seam::message(QStringLiteral("Fehler Nr: ") + QString::number(read.error().number()) + QStringLiteral("\r\r")
                              + read.error().message(),
                          Seam::Buttons::Ok, Seam::Icon::Critical, QStringLiteral("Fehler / Error"));
        return;
    }
    m_fileLoaded = true;
    m_profiles = *read;
    for (const FtpProfile &p : *read)
        Grid2->AddItem(p.fields().join(QLatin1Char('\t')));
    Grid2->LockUpdate(false);
    Grid2->Refresh();
    Grid2->FitColumnsToContents();
    Grid2->SetRow(1);
    Grid2->Refresh();
    SaveFtpProfiles();
}

void ftpdaten1::SaveFtpProfiles()
{
    if (!m_fileLoaded)
        return;
    BusyCursor busy;
    QList<FtpProfile> profiles;
    const int rows = Grid2->RowCount();
    for (int r = 1; r <= rows; ++r) {
        FtpProfile p = FtpProfile::fromFields(cellsOf(Grid2, r));
        if (r <= m_profiles.size()) {
            p.storedPasswort = m_profiles.at(r - 1).storedPasswort;
            p.moreFields = m_profiles.at(r - 1).moreFields;
        }
        profiles.append(p);
    }
    const Expected<FtpProfileFile::Written> written = FtpProfileFile::write(FtpProfileFile::path(), profiles);
    if (!written) {
        // The rows stay in the grid; the next save tries again.
        Seam::message(QStringLiteral("Die FTP-Profile konnten nicht gespeichert werden.\r\r") + written.error().message(),
                      Seam::Buttons::Ok, Seam::Icon::Critical, QStringLiteral("Fehler / Error"));
        return;
    }
    for (qsizetype i = 0; i < profiles.size(); ++i)
        profiles[i].storedPasswort = written->storedPasswords.at(i);
    m_profiles = profiles;
    if (written->passwordNotProtected)
        Seam::message(QStringLiteral("Ein geändertes Passwort konnte nicht geschützt werden und wurde nicht gespeichert.\r"
                                     "Die Datei enthält weiter das bisherige Passwort."),
                      Seam::Buttons::Ok, Seam::Icon::Warning, QStringLiteral("Fehler / Error"));
}

void ftpdaten1::Coolbar1_ButtonClick(int, const QString &key)
{
    if (key == QLatin1String("save_grid")) {
        finishPendingEdits();
        SaveFtpProfiles();
    } else if (key == QLatin1String("neu_grid")) {
        if (!m_fileLoaded)
            return;
        Grid2->AddNew(QStringLiteral("host"));
        Grid2->SetNewRowCell(kFolderColumn, presetOf(kFolderColumn));
        Grid2->SetNewRowCell(kPortColumn, presetOf(kPortColumn));
        Grid2->Refresh();
    } else if (key == QLatin1String("grid_weg")) {
        Grid2->EndEdit();
        const int row = Grid2->Row();
        if (row > 0 && confirmDelete(row))
            Grid2->RemoveItem(row);
    } else if (key == QLatin1String("grid_edit")) {
        Seam::message(QStringLiteral("Um einen Eintrag zu editieren, klicken Sie mit der Maus\r2 Mal in das entsprechende Feld."),
                      Seam::Buttons::Ok, Seam::Icon::Information, QStringLiteral("Editieren"));
    } else if (key == QLatin1String("hinzu_bar")) {
        takeOverIntoDirectPublish();
    } else if (key == QLatin1String("ueber_ftp")) {
        takeOverIntoFtpClient();
    } else if (key == QLatin1String("schlie_bar")) {
        finishPendingEdits();
        SaveFtpProfiles();
        close();
    }
}

FtpProfile ftpdaten1::rowProfile(int row) const
{
    return FtpProfile::fromFields(cellsOf(Grid2, row));
}

void ftpdaten1::takeOverIntoDirectPublish()
{
    Grid2->EndEdit();
    const int row = Grid2->Row();
    if (row == 0)
        return;
    const FtpProfile p = rowProfile(row);
    DirectFtpAccount account{p.host, p.benutzer, p.passwort, p.verzeichnis, p.port, p.feedname};
    if (DirectAccountTakeOver *main = MainWindow::directAccount())
        main->takeOverDirectAccount(account);
    account.saveProfileValues();
}

void ftpdaten1::takeOverIntoFtpClient()
{
    Grid2->EndEdit();
    const int row = Grid2->Row();
    if (row == 0)
        return;
    const FtpProfile p = rowProfile(row);
    if (s_ftpClientTarget)
        s_ftpClientTarget(p);
    FtpClientAccount{p.host, p.benutzer, p.passwort, p.port}.save();
}

void ftpdaten1::Grid2_AfterAddRow(int row)
{
    QStringList cells = cellsOf(Grid2, row);
    for (int c = 1; c <= FtpProfileFile::kFieldCount; ++c) {
        if (!FtpProfileFile::fieldFits(c, cells.at(c - 1))) {
            cells[c - 1] = presetOf(c);
            Grid2->SetCell(row, c, cells.at(c - 1));
            refuseField(c);
        }
    }
    if (row >= 1 && row <= m_profiles.size() + 1)
        m_profiles.insert(row - 1, FtpProfile::fromFields(cells));
    Grid2->FitColumnsToContents();
    SaveFtpProfiles();
}

void ftpdaten1::Grid2_AfterEditCell(int row, int column)
{
    if (row < 1 || row > m_profiles.size() || column < 1 || column > FtpProfileFile::kFieldCount)
        return;
    QStringList accepted = m_profiles.at(row - 1).fields();
    const QString text = Grid2->Cell(row, column);
    if (!FtpProfileFile::fieldFits(column, text)) {
        Grid2->SetCell(row, column, accepted.at(column - 1));
        refuseField(column);
        return;
    }
    accepted[column - 1] = text;
    FtpProfile updated = FtpProfile::fromFields(accepted);
    updated.storedPasswort = m_profiles.at(row - 1).storedPasswort;
    updated.moreFields = m_profiles.at(row - 1).moreFields;
    m_profiles[row - 1] = updated;
    Grid2->FitColumnsToContents();
    SaveFtpProfiles();
}

bool ftpdaten1::confirmDelete(int row)
{
    const QString name = Grid2->Cell(row, 1);
    return Seam::message(QStringLiteral("Soll das Profil '%1' gelöscht werden?").arg(name), Seam::Buttons::YesNo,
                         Seam::Icon::Question)
        == Seam::Button::Yes;
}

void ftpdaten1::Grid2_BeforeDeleteRow(int row, bool *cancel)
{
    *cancel = !confirmDelete(row);
}

void ftpdaten1::Grid2_AfterDeleteRow(int row)
{
    if (row >= 1 && row <= m_profiles.size())
        m_profiles.removeAt(row - 1);
    SaveFtpProfiles();
}

void ftpdaten1::Grid2_KeyPress(int *keyCode)
{
    if (Grid2->EditState() == 1 && *keyCode == 13)
        *keyCode = 0;
}

void ftpdaten1::Grid2_AddRowError(int number, const QString &text)
{
    gridError(QStringLiteral("Fehler beim Hinzufügen der neuen Datenzeile"), number, text);
}

void ftpdaten1::Grid2_SaveRowError(int number, const QString &text)
{
    gridError(QStringLiteral("Fehler beim Speichern der Datenzeile"), number, text);
}

void ftpdaten1::Grid2_DeleteRowError(int number, const QString &text)
{
    gridError(QStringLiteral("Fehler beim Löschen der Datenzeile"), number, text);
}

void ftpdaten1::Grid2_CellToolTip(int row, int column, QString *toolTip)
{
    if (Grid2->Cell(row, column).isEmpty())
        return;
    const int flags = Grid2->ColumnFlags(column);
    if (flags & Grid::LinkDocument)
        *toolTip = QStringLiteral("Linksklick öffnet das Dokument.");
    else if (flags & Grid::LinkMail)
        *toolTip = QStringLiteral("Linksklick öffnet das Standard-Mailprogramm.");
    else if (flags & Grid::LinkBrowser)
        *toolTip = QStringLiteral("Linksklick öffnet den Standard-Browser.");
}

void ftpdaten1::Grid2_CellQuery(int *row, int *column, QString *)
{
    Grid2->ClampCell(*row, *column);
}

void ftpdaten1::finishPendingEdits()
{
    Grid2->EndEdit();
    if (Grid2->HasNewRow() && Grid2->NewRowEdited())
        Grid2->CommitNewRow();
}

void ftpdaten1::done(int result)
{
    finishPendingEdits();
    QDialog::done(result);
}

void ftpdaten1::closeEvent(QCloseEvent *event)
{
    finishPendingEdits();
    QDialog::closeEvent(event);
}

void ftpdaten1::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layOut();
}

void ftpdaten1::layOut()
{
    const int bar = Coolbar1->sizeHint().height();
    Coolbar1->setGeometry(0, 0, width(), bar);
    constexpr int band = 120;
    roLabel4->setGeometry(0, bar, band, height() - bar);
    Grid2->setGeometry(band + 6, bar + 6, width() - band - 12, height() - bar - 12);
}
