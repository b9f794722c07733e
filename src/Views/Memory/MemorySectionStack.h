#pragma once

#include <QStackedWidget>

// The sections of a memory panel, one shown at a time: the stack takes the height of the
// section shown, not of the tallest one.
class MemorySectionStack : public QStackedWidget {
    Q_OBJECT
public:
    explicit MemorySectionStack(QWidget* parent = nullptr);

    // Shows `section`, one of the stack's.
    void showOnly(QWidget* section);
};
