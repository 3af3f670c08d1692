#pragma once

#include <QProgressBar>

class ProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit ProgressBar(QWidget *parent = nullptr);
    void SetValue(int v) { setValue(v); }
    int Max() const { return maximum(); }
    void SetMax(int m) { setMaximum(m); }
};
