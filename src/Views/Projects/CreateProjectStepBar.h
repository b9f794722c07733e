#pragma once

#include "Models/Projects/ProjectIntakeStep.h"

#include <QWidget>

// The new-project wizard's four steps in a row: a numbered badge and the title of each,
// joined by short lines. Steps done show a check mark, the current one its number, both in
// the accent colour on a tinted badge; the steps ahead are faint. One accessibility element,
// "Project creation step 3 of 4: review".
class CreateProjectStepBar : public QWidget {
    Q_OBJECT
public:
    explicit CreateProjectStepBar(QWidget* parent = nullptr);

    ProjectIntakeStep step() const { return m_step; }
    void setStep(ProjectIntakeStep step);

    static QString accessibilityLabel(ProjectIntakeStep step);
    static const QStringList& titles();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ProjectIntakeStep m_step = ProjectIntakeStep::About;
};
