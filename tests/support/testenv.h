#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace TestEnv {

/** Points the program folder and the settings of this test process below a fresh temporary folder. */
void prepareProcess(const QString &root);
void setRoot(const QString &root);
/** The temporary folder of this test process (program folder and settings live below it). */
QString root();
/** A fresh empty folder below the root. */
QString makeDir(const QString &name);

QByteArray readBytes(const QString &path);
void writeBytes(const QString &path, const QByteArray &bytes);

/** A fixture file below tests/fixtures. */
QString fixture(const QString &name);

/** What iconv itself makes of each character alone: its bytes, or "&#N;" when the set lacks it. */
QByteArray iconvOwnBytes(const char *charset, QStringView text);

} // namespace TestEnv
