#pragma once

#include <QString>

/** The most news items the list may hold (settings section "Einstellungen"); "0" means no limit. */
struct ItemLimit {
    /** Decimal text, as the limit dialog shows it. */
    QString text = QStringLiteral("0");

    /** The text as a 16-bit whole number; 0 (no limit) when it is none. */
    int maximum() const;

    static ItemLimit load();
    void save() const;
};
