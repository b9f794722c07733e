#pragma once

#include <QHash>
#include <QList>
#include <QScrollArea>
#include <QUuid>

class QAbstractButton;
class QLineEdit;
class QVariantAnimation;
class QVBoxLayout;
class WorkerAiEditBar;
class WorkerBuilderModel;
class WorkerCreationBundleReview;
class WorkerErrorStrip;
class WorkerMarketplaceSwitch;
class WorkerStepCard;

// The worker builder's review screen: one scrolling page with the AI edit bar, what will be
// created, the marketplace switch, the pipeline's header, the worker's name, a card per step
// (kept by the step's id, so a card and the text being typed in it follow its step when it
// moves), "+ Add LLM step", and the model's failure. What is typed lands in the model at
// once; the page sends nothing itself. A card's "Edit with AI" targets its step, scrolls the
// bar to the top of the page (0.2 s, easing in and out) and puts the keyboard in it.
class WorkerReviewStage : public QScrollArea {
    Q_OBJECT
public:
    explicit WorkerReviewStage(WorkerBuilderModel& model, QWidget* parent = nullptr);

    static constexpr int aiEditScrollMs = 200;

    WorkerAiEditBar* aiEditBar() const { return m_aiEdit; }
    WorkerCreationBundleReview* bundleReview() const { return m_bundle; }
    WorkerMarketplaceSwitch* marketplaceSwitch() const { return m_marketplace; }
    QLineEdit* nameField() const { return m_name; }
    QAbstractButton* addStepButton() const { return m_add; }
    WorkerErrorStrip* errorStrip() const { return m_error; }
    // The cards in the steps' order.
    QList<WorkerStepCard*> cards() const;

    // Shows the model as it stands.
    void sync();
    // Scrolls the AI edit bar to the top and hands it the keyboard.
    void showAiEditBar();

Q_SIGNALS:
    // A card's "Edit with AI" (the step at this position is the revision's target).
    void aiEditRequested(qsizetype index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WorkerBuilderModel& m_model;
    WorkerAiEditBar* m_aiEdit = nullptr;
    WorkerCreationBundleReview* m_bundle = nullptr;
    WorkerMarketplaceSwitch* m_marketplace = nullptr;
    QVariantAnimation* m_scroll = nullptr;
    QLineEdit* m_name = nullptr;
    QVBoxLayout* m_cardColumn = nullptr;
    QAbstractButton* m_add = nullptr;
    WorkerErrorStrip* m_error = nullptr;
    QHash<QUuid, WorkerStepCard*> m_cards;
    QList<QUuid> m_order;
};
