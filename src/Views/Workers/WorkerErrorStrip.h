#pragma once

#include "Views/Widgets/ErrorStrip.h"

// The worker builder's failure line: the text in the danger colour, semibold and
// selectable for copying, on a rounded danger surface across the width. Hidden while there
// is no text.
class WorkerErrorStrip : public ErrorStrip {
    Q_OBJECT
public:
    explicit WorkerErrorStrip(QWidget* parent = nullptr);
};
