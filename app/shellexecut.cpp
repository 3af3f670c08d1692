#include "app/shellexecut.h"

#include "app/ui/seam.h"

namespace Shellexecut {

bool ShellExec(const QString &file, int, const QString &)
{
    return Seam::ui().startProgram(file, {});
}

} // namespace Shellexecut
