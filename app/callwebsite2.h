#pragma once

#include <QString>

namespace CallWebsite2 {

/** Result of OpenWebsite when the address was handed to its default program. */
inline constexpr int Opened = 33;
/** Result of OpenWebsite when no program could open the address. */
inline constexpr int NotOpened = 31;

/** Opens a web address or a local file with its default program; Opened or NotOpened. */
int OpenWebsite(const QString &address);

} // namespace CallWebsite2
