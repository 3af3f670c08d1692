#include "app/callwebsite2.h"

#include "app/ui/seam.h"

namespace CallWebsite2 {

int OpenWebsite(const QString &address)
{
    return Seam::ui().openUrl(address) ? Opened : NotOpened;
}

} // namespace CallWebsite2
