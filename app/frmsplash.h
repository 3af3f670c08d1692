#pragma once

#include "app/ui/sharedinstance.h"

#include <QDialog>

class QLabel;
class QTimer;

/** The start-up window: shows the version, then opens the main window or the first-start conversion. */
class frmSplash : public QDialog, public SharedInstance<frmSplash>
{
    Q_OBJECT
    friend class SharedInstance<frmSplash>;

public:
    static bool IsFilePath(const QString &path);

    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;

    void Timer1_Timer();
    void Timer2_Timer();

private:
    frmSplash();
    ~frmSplash() override;
    void Form_Load();
    bool m_busy = false;
};
