#include "app/ui/newsgrid.h"

#include "app/feed/newsfile.h"
#include "app/widgets/grid.h"

namespace NewsGrid {

void setUpColumns(Grid &grid, QLatin1StringView keyPrefix)
{
    const NewsFile::Column *columns = NewsFile::columns();
    const QLatin1StringView ownPrefix("rss_");
    for (int i = grid.ColumnCount(); i < NewsFile::kFieldCount; ++i) {
        const QLatin1StringView field = QLatin1StringView(columns[i].key).sliced(ownPrefix.size());
        grid.AddColumn(keyPrefix + field, QString::fromLatin1(columns[i].caption), columns[i].widthTwips, 0, true, 1);
    }
    grid.SetAllowEdit(false);
}

void showRows(Grid &grid, QList<QByteArray> &&rows)
{
    grid.AddUtf8Rows(std::move(rows));
    grid.LockUpdate(false);
    grid.Refresh();
    grid.SetRow(1);
    grid.Refresh();
}

} // namespace NewsGrid
