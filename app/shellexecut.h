#pragma once

#include <QString>

namespace Shellexecut {

/** Starts a program; the show mode and the verb are accepted for the callers' sake, the program just starts. */
bool ShellExec(const QString &file, int showMode, const QString &verb);

} // namespace Shellexecut
