#pragma once

#include "app/feed/newsfile.h"

/** The older news-file layout: the 13 fields joined by ";". */
namespace LegacyNewsFile {

/** Reads a file of the older layout as row texts (every ";" starts a new field). */
inline NewsFile::ReadResult read(const QString &path)
{
    return NewsFile::readSeparated(path, QLatin1Char(';'));
}

} // namespace LegacyNewsFile
