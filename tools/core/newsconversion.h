#pragma once

#include "app/core/error.h"

#include <QString>

#include <functional>

/** The conversion of a news file to the current layout, row by row. */
namespace NewsConversion {

/**
 * Writes rowCount rows (row texts, fields joined by TAB, from 0) as a news file (fields joined by "~", UTF-8, CR LF),
 * replacing path only when every row is written. After each row afterRow gets the percent done (rounded).
 * The error's message is the system's reason.
 */
Result write(const QString &path, int rowCount, const std::function<QString(int)> &rowAt,
             const std::function<void(int percent)> &afterRow = {});

} // namespace NewsConversion
