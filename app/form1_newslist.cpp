#include "app/form1.h"

#include "app/ui/busycursor.h"
#include "app/ui/newsgrid.h"
#include "app/ui/seam.h"
#include "app/widgets/grid.h"
#include "app/core/programfolder.h"
#include "app/feed/newsfile.h"

#include <QDir>
#include <QLabel>

namespace {
QString newsListPath()
{
    return ProgramFolder::file(QStringLiteral("\\news.txt"));
}

const QString kNewsFilter = QStringLiteral("Kuriando Nachrichten (*.kur)|*.kur");
} // namespace

TextFile::WriteResult Form1::writeRows(const QString &path) const
{
    return NewsFile::writeUtf8Rows(path, Grid1->RowCount(), [this](int i) { return Grid1->RowUtf8(i + 1); });
}

void Form1::LoadNewsList()
{
    BusyCursor busy;
    Grid1->LockUpdate(true);
    NewsGrid::setUpColumns(*Grid1);
    // A missing or unreadable working list gives an empty list; the next save creates the file.
    NewsFile::Utf8RowsResult file = NewsFile::readUtf8Rows(newsListPath());
    NewsGrid::showRows(*Grid1, file ? std::move(file.value()) : QList<QByteArray>());
    QDir().mkpath(ProgramFolder::file(QStringLiteral("\\report")));
}

void Form1::ToggleDetailColumns()
{
    for (int c = 2; c <= 13; ++c)
        Grid1->SetColumnVisible(c, !Grid1->ColumnVisible(c));
}

bool Form1::SaveNewsList()
{
    TextFile::WriteResult result;
    {
        BusyCursor busy;
        result = writeRows(newsListPath());
    }
    Grid1->Refresh();
    if (!result) {
        Seam::message(QStringLiteral("Die Nachrichten konnten nicht gespeichert werden.\r") + result.error().message(),
                      Seam::Buttons::Ok, Seam::Icon::Critical);
    }
    return result.has_value();
}

void Form1::SaveNewsFileAs()
{
    Dialog1.save = true;
    Dialog1.title = QStringLiteral("Kuriando Nachrichten speichern unter...");
    Dialog1.defaultExt = QStringLiteral(".kur");
    Dialog1.initDir = ProgramFolder::path();
    Dialog1.filterIndex = 1;
    Dialog1.filter = kNewsFilter;
    const std::optional<QString> chosen = Seam::ui().file(Dialog1);
    if (!chosen)
        return;
    TextFile::WriteResult result;
    {
        BusyCursor busy;
        result = writeRows(*chosen);
    }
    Grid1->Refresh();
    if (!result) {
        Seam::message(QStringLiteral("Die Nachrichten konnten nicht gespeichert werden.\r") + result.error().message(),
                      Seam::Buttons::Ok, Seam::Icon::Critical);
    }
}

void Form1::OpenNewsFile()
{
    Dialog1.save = false;
    Dialog1.title = QStringLiteral("Kuriando Nachrichten öffnen");
    Dialog1.filter = kNewsFilter;
    Dialog1.initDir = QString();
    Dialog1.flags = 0x80200;
    const std::optional<QString> chosen = Seam::ui().file(Dialog1);
    if (!chosen)
        return;
    // The whole file is read before the list changes, so a failed read loses nothing.
    NewsFile::Utf8RowsResult file = [&chosen] {
        BusyCursor busy;
        return NewsFile::readUtf8Rows(*chosen);
    }();
    if (!file) {
        Seam::message(QStringLiteral("Die Nachrichtendatei konnte nicht geöffnet werden.\r") + file.error().message(),
                      Seam::Buttons::Ok, Seam::Icon::Critical);
        return;
    }
    Grid1->Clear();
    {
        BusyCursor busy;
        Grid1->LockUpdate(true);
        NewsGrid::setUpColumns(*Grid1);
        NewsGrid::showRows(*Grid1, std::move(file.value()));
    }
    Label5->setText(QString::number(Grid1->RowCount()));
    SaveNewsList();
}
