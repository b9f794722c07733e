#pragma once

#include "Models/Transcript/ReasoningCardModel.h"
#include "Views/Widgets/RowViewState.h"

#include <QWidget>

class QLabel;
class QVariantAnimation;
class QVBoxLayout;

// A reasoning card of the transcript: a header saying where the work stands (status dot,
// title, objective, current action, step count, chevron), and below it the stages grouped
// by who did them. A running card lists its highlighted stages (and "+N more"); a finished
// card folds to its header and opens on a click to show every stage. The card draws its
// model as it is and never changes it; `expanded` is its only state and starts false.
// Opening and closing take 0.15 s (ease-in-out): the card's height moves from the old to
// the new one and the chevron turns a quarter towards pointing down or back.
class ChatReasoningCardView : public QWidget, public RowViewState {
    Q_OBJECT
public:
    // The reader's unfolding outlives a rebuild of the row.
    QVariant rowViewState() const override;
    void restoreRowViewState(const QVariant& state) override;

    explicit ChatReasoningCardView(ReasoningCardModel model, QWidget* parent = nullptr);

    const ReasoningCardModel& model() const { return m_model; }
    bool isExpanded() const { return m_expanded; }
    // Whether the header reacts to clicks: a card that is not running, hides stages, or
    // shows fewer blocks collapsed than expanded.
    bool canToggle() const;
    // Flips `expanded` when the card can toggle (the header's click).
    void toggle();
    // "Show the full chain of 5 steps" / "Hide the full chain of 1 step".
    QString toggleHint() const;
    // Whether the stage list shows: while running, or expanded.
    bool showsStages() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    static constexpr int motionMs = 150;
    // The chevron's turn: 0 pointing right (collapsed) … 90 pointing down (expanded).
    qreal chevronAngle() const;
    bool isMoving() const;

    // Parts, for tests.
    QWidget* header() const { return m_header; }
    QWidget* chevron() const { return m_chevron; }
    QLabel* moreLabel() const { return m_more; }
    QWidget* stageList() const { return m_stages; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildStages();
    void applyColors();
    int naturalHeight(int width) const;
    void contentChanged();

    ReasoningCardModel m_model;
    bool m_expanded = false;
    QWidget* m_content = nullptr;
    QWidget* m_header = nullptr;
    QWidget* m_chevron = nullptr;
    QWidget* m_stages = nullptr;
    QVBoxLayout* m_stagesLayout = nullptr;
    QLabel* m_more = nullptr;
    mutable QHash<int, int> m_heights;
    QVariantAnimation* m_motion = nullptr;
    qreal m_progress = 1;   // 0 … 1 through the running open or close
    int m_fromHeight = 0;   // the height the running motion started from
    qreal m_fromAngle = 0;
};
