#pragma once

#include "Models/Projects/ProjectHealthPresentation.h"
#include "Views/Widgets/Theme.h"

#include <QWidget>

class ProjectHealthModel;
class QHBoxLayout;
class QVBoxLayout;
class ThemedLabel;
class ClampedLabel;

// The one-glance health of a project on its overview, under the brief: goals running and
// achieved, open and stuck tasks, spend against the ceiling and the last delivered result.
// It reads its summary once each time the overview shows it (the overview builds a new card
// for each showing and says when it is on screen) and shows nothing, taking no room, until a
// summary is at hand. Its texts can be selected and copied.
class ProjectHealthCard : public QWidget {
    Q_OBJECT
public:
    explicit ProjectHealthCard(ProjectHealthModel& model, QWidget* parent = nullptr);

    ProjectHealthModel& model() const { return m_model; }
    // The overview shows the card: the first call reads the summary, later ones do nothing.
    void cameOnScreen();

    // ---- Widgets (tests read them) ---------------------------------------------------------
    // The figures as shown, "<value> <label>" each.
    QStringList figureTexts() const;
    ThemedLabel* spentLabel() const { return m_spent; }
    ThemedLabel* ceilingLabel() const { return m_ceiling; }
    ThemedLabel* stateLabel() const { return m_state; }
    QWidget* spendRow() const { return m_spendRow; }
    QWidget* lastResultBlock() const { return m_lastResult; }
    ClampedLabel* lastResultText() const { return m_lastResultText; }

    static const ThemeColor& color(ProjectHealthPresentation::Tone tone);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void sync();

    ProjectHealthModel& m_model;
    QHBoxLayout* m_figures = nullptr;
    QList<QWidget*> m_figureViews;
    QStringList m_figureTexts;
    QWidget* m_spendRow = nullptr;
    ThemedLabel* m_spent = nullptr;
    ThemedLabel* m_ceiling = nullptr;
    ThemedLabel* m_state = nullptr;
    QWidget* m_lastResult = nullptr;
    ClampedLabel* m_lastResultText = nullptr;
    bool m_appeared = false;
};
