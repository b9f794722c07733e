#pragma once

#include <QHash>
#include <QList>
#include <QScrollArea>
#include <QUuid>

class QAbstractButton;
class QLineEdit;
class QVBoxLayout;
class WorkerBuilderModel;
class WorkerErrorStrip;
class WorkerStepCard;

// The worker builder's review screen: one scrolling page with the pipeline's header, the
// worker's name, a card per step (kept by the step's id, so a card and the text being typed
// in it follow its step when it moves), "+ Add LLM step", and the model's failure. What is
// typed lands in the model at once; the page sends nothing itself.
class WorkerReviewStage : public QScrollArea {
    Q_OBJECT
public:
    explicit WorkerReviewStage(WorkerBuilderModel& model, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return m_name; }
    QAbstractButton* addStepButton() const { return m_add; }
    WorkerErrorStrip* errorStrip() const { return m_error; }
    // The cards in the steps' order.
    QList<WorkerStepCard*> cards() const;

    // Shows the model as it stands.
    void sync();

Q_SIGNALS:
    // A card's "Edit with AI" (the step at this position is the revision's target).
    void aiEditRequested(qsizetype index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WorkerBuilderModel& m_model;
    QLineEdit* m_name = nullptr;
    QVBoxLayout* m_cardColumn = nullptr;
    QAbstractButton* m_add = nullptr;
    WorkerErrorStrip* m_error = nullptr;
    QHash<QUuid, WorkerStepCard*> m_cards;
    QList<QUuid> m_order;
};
