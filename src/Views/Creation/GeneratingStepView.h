#pragma once

#include "Views/Widgets/OnScreenTimer.h"

#include <QList>
#include <QString>
#include <QWidget>

class CreateAgentViewModel;
class GeneratingLoader;
class QStackedLayout;
class ThemedLabel;

// What the creation wizard shows while the service works. While a draft is generated: the
// title, a progress bar with the percentage and the elapsed time, and the five stages of the
// kind, the finished ones checked, the current one with a spinner and its detail line; all
// estimated from the time since the generation started (GenerationEstimate) and drawn anew
// every 0.5 s while on screen. While the employee or team is created: the busy emblem and
// the flow's status note ("Working…" when it has none). It changes nothing in the flow.
class GeneratingStepView : public QWidget {
    Q_OBJECT
public:
    struct Stage {
        QString phase;
        QString detail;
    };
    static const QList<Stage>& soloStages();
    static const QList<Stage>& teamStages();

    explicit GeneratingStepView(CreateAgentViewModel& vm, QWidget* parent = nullptr);

    bool showsBusyPanel() const;
    QString title() const;
    QString percentText() const;
    QString readoutText() const;
    QString busyLine() const;
    // The stage shown as current, and each stage's phase and whether its detail shows.
    int currentStage() const { return m_current; }
    QString phaseText(int stage) const;
    bool detailShown(int stage) const;
    int percent() const { return m_percent; }
    // The readout runs on (every half second) while the step is on screen.
    bool isRedrawing() const { return m_redraw.isActive(); }

    // Draws the progress again for the flow's clock now.
    void redraw();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class StageRow;
    class ProgressBar;
    void syncFace();

    CreateAgentViewModel& m_vm;
    QStackedLayout* m_faces;
    ThemedLabel* m_title;
    ProgressBar* m_bar;
    ThemedLabel* m_percentLabel;
    ThemedLabel* m_readout;
    QList<StageRow*> m_rows;
    GeneratingLoader* m_loader;
    ThemedLabel* m_busyLine;
    OnScreenTimer m_redraw;
    int m_current = 0;
    int m_percent = 0;
};
