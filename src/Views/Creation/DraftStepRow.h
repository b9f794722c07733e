#pragma once

#include "Models/Creation/DraftStep.h"

#include <QWidget>

// One step of a worker's pipeline on the review: its number, its name with its kind, and
// what it works on.
class DraftStepRow : public QWidget {
    Q_OBJECT
public:
    explicit DraftStepRow(const DraftStep& step, QWidget* parent = nullptr);

    const DraftStep& step() const { return m_step; }

private:
    DraftStep m_step;
};
