#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QList>

class Grid;

/** The set-up every grid of the news list shares: the main window's, the conversion's and the import's. */
namespace NewsGrid {

/** Adds the 13 columns of the news fields the grid lacks (keys keyPrefix + field, "rss_titel" ...); not editable. */
void setUpColumns(Grid &grid, QLatin1StringView keyPrefix = QLatin1StringView("rss_"));

/** Appends the rows (UTF-8, fields joined by TAB), resumes drawing and selects the first row. */
void showRows(Grid &grid, QList<QByteArray> &&rows);

} // namespace NewsGrid
