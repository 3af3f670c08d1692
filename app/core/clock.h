#pragma once

#include <QDateTime>

/** The program's one source of the current moment; tests fix it. */
namespace Clock {

/** The current moment, or the fixed one while a test has set it. */
QDateTime now();

/** Makes now() return this moment until reset(). */
void setFixed(const QDateTime &moment);

/** Back to the system clock. */
void reset();

} // namespace Clock
