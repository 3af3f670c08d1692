#pragma once

#include <QString>

/** What the installation records about itself (settings section "Benutzer"); the program only reads it. */
struct InstallationInfo {
    QString company;
    QString user;
    QString date;

    static InstallationInfo load();
};
