#pragma once

#include "ViewModels/Projects/CreateProjectWorkingText.h"

#include <QWidget>

class QBoxLayout;
class QLabel;

// What the new-project wizard's card shows while the service analyses: the phase's title
// and detail beside an "In progress" badge, a running bar, the three steps of the work, the
// sources used and what comes next (side by side where they fit, else stacked), and that
// nothing is created before the review is confirmed. It has no controls and changes nothing.
class CreateProjectWorkingView : public QWidget {
    Q_OBJECT
public:
    explicit CreateProjectWorkingView(const CreateProjectWorkingText& text, QWidget* parent = nullptr);

    const CreateProjectWorkingText& text() const { return m_text; }
    // The "Using" and "Next" chips stand side by side (else one above the other).
    bool chipsSideBySide() const;
    // Whether two chips of these natural widths stand side by side in `width`.
    static bool fitsSideBySide(int width, int first, int second);
    // The number badges as they read.
    QStringList badgeTexts() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void syncChips();

    CreateProjectWorkingText m_text;
    QBoxLayout* m_chips = nullptr;
    QList<QWidget*> m_chipWidgets;
    QStringList m_badges;
};
