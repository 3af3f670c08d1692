#pragma once

#include "app/feed/newsfile.h"

/** The older news-file layout: the 13 fields joined by ";". */
namespace LegacyNewsFile {

/** Reads a file of the older layout as the news list holds its rows (every ";" starts a new field). */
inline NewsFile::Utf8RowsResult read(const QString &path)
{
    return NewsFile::readUtf8Rows(path, ';');
}

} // namespace LegacyNewsFile
