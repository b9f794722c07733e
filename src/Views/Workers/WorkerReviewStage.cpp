/*
 * Lays out the builder's review page and mirrors the builder model into it. Name edits and added
 * steps go straight to the model, and sync() brings its state back to the page. There it first
 * matches the cards to the ids of the model's steps and then presents each step to its card, so a
 * card exists before it is filled. An "Edit with AI" press on a card passes through the stage's
 * own signal, which also starts the scroll to the edit bar.
 */
#include "Views/Workers/WorkerReviewStage.h"

#include "ViewModels/Workers/WorkerBuilderModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Motion.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThinScrollBar.h"
#include "Views/Workers/WorkerAiEditBar.h"
#include "Views/Workers/WorkerCreationBundleReview.h"
#include "Views/Workers/WorkerErrorStrip.h"
#include "Views/Workers/WorkerMarketplaceSwitch.h"
#include "Views/Workers/WorkerStepCard.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// "+ Add LLM step": the words in the accent inside a dashed outline.
class DashedButton : public QAbstractButton {
public:
    explicit DashedButton(const QString& text)
    {
        setText(text);
        setFont(AppFonts::inter(12, QFont::DemiBold));
        setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // Leaves 12 pixels on either side of the words and 8 above and below.
        return {metrics.horizontalAdvance(text()) + 24, metrics.height() + 16};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor outline = Theme::accent.on(this);
        outline.setAlphaF(0.5f);
        QPen pen(outline, 1);
        // Dash lengths count in pen widths, so with a pen of 1 this is 4 pixels drawn and 4 left
        // open.
        pen.setDashPattern({4, 4});
        painter.setPen(pen);
        // Half a pixel inwards, the 1 pixel stroke falls on whole pixels and is not cut off at the
        // widget's edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        painter.setPen(Theme::accent.on(this));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

WorkerReviewStage::WorkerReviewStage(WorkerBuilderModel& model, QWidget* parent)
    : QScrollArea(parent)
    , m_model(model)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new ThinScrollBar(Qt::Vertical));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setAutoFillBackground(false);

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("workerReviewPage"));
    page->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);

    m_aiEdit = new WorkerAiEditBar(model);
    column->addWidget(m_aiEdit);
    m_bundle = new WorkerCreationBundleReview;
    column->addWidget(m_bundle);
    m_marketplace = new WorkerMarketplaceSwitch(model);
    column->addWidget(m_marketplace);

    auto* header = new QVBoxLayout;
    header->setContentsMargins(0, 2, 0, 0);
    header->setSpacing(3);
    header->addWidget(new ThemedLabel(QStringLiteral("Pipeline steps"), AppFonts::inter(15, QFont::DemiBold),
                                      Theme::textPrimary));
    header->addWidget(new ThemedLabel(QStringLiteral("Edit fields directly, or target any stage with Edit with AI."),
                                      AppFonts::inter(11.5), Theme::textFaint));
    column->addLayout(header);

    auto* nameBlock = new QVBoxLayout;
    nameBlock->setSpacing(4);
    QFont caption = AppFonts::mono(9.5);
    caption.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    nameBlock->addWidget(new ThemedLabel(QStringLiteral("WORKER NAME"), caption, Theme::textFaint));
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("workerName"));
    m_name->setFont(AppFonts::inter(13.5, QFont::DemiBold));
    m_name->setPlaceholderText(QStringLiteral("Worker name"));
    nameBlock->addWidget(m_name);
    column->addLayout(nameBlock);

    m_cardColumn = new QVBoxLayout;
    m_cardColumn->setSpacing(14);
    column->addLayout(m_cardColumn);

    m_add = new DashedButton(QStringLiteral("+ Add LLM step"));
    m_add->setObjectName(QStringLiteral("addLlmStep"));
    column->addWidget(m_add, 0, Qt::AlignLeft);
    m_error = new WorkerErrorStrip;
    column->addWidget(m_error);
    // The stretch takes the spare height of a tall window, so the blocks above keep together at
    // the top.
    column->addStretch(1);
    setWidget(page);

    m_scroll = new QVariantAnimation(this);
    m_scroll->setDuration(aiEditScrollMs);
    QEasingCurve easing;
    easing.setCustomType(&Motion::easeInOut);
    m_scroll->setEasingCurve(easing);
    connect(m_scroll, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { verticalScrollBar()->setValue(value.toInt()); });
    // The stage listens to its own signal, so one emission serves outside listeners and the scroll
    // alike. The index is dropped here because the card has already set the model's target.
    connect(this, &WorkerReviewStage::aiEditRequested, this, &WorkerReviewStage::showAiEditBar);
    // textEdited fires for typing but not for setText(), so sync() can fill the field without
    // writing back to the model.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) { m_model.setName(text); });
    connect(m_add, &QAbstractButton::clicked, this, [this] { m_model.addLlmStep(); });
    sync();
}

// The hash has no order of its own, so the list is read through m_order, which sync() keeps in the
// order of the steps.
QList<WorkerStepCard*> WorkerReviewStage::cards() const
{
    QList<WorkerStepCard*> out;
    for (const QUuid& id : m_order)
        out.append(m_cards.value(id));
    return out;
}

void WorkerReviewStage::showAiEditBar()
{
    // A scroll still under way is stopped first, and the new one starts from where the bar stands
    // now.
    m_scroll->stop();
    // The target must lie within the scroll range. With the bar at y 20 and a range of 0 to 600
    // the page scrolls to 20; when the whole page fits, the range is 0 to 0 and the target is 0.
    const int top = std::clamp(m_aiEdit->y(), verticalScrollBar()->minimum(), verticalScrollBar()->maximum());
    m_scroll->setStartValue(verticalScrollBar()->value());
    m_scroll->setEndValue(top);
    m_scroll->start();
    m_aiEdit->focusInstruction();
}

void WorkerReviewStage::sync()
{
    m_aiEdit->sync();
    m_bundle->present(m_model.name(), m_model.reviewSnapshot());
    m_marketplace->sync();
    // Setting equal text would still move the cursor to the end, which would disturb someone
    // typing in the middle of the name.
    if (m_name->text() != m_model.name())
        m_name->setText(m_model.name());
    const QList<WorkerStepDraft>& steps = m_model.steps();
    QList<QUuid> order;
    order.reserve(steps.size());
    for (const WorkerStepDraft& step : steps)
        order.append(step.id);
    // Comparing the id lists catches added, removed and moved steps at once; when only the
    // contents changed, the layout is left alone.
    if (order != m_order) {
        // Cards of steps that went are dropped; the others keep their widgets (and what is
        // being typed in them) and take their new places.
        for (auto it = m_cards.begin(); it != m_cards.end();) {
            if (!order.contains(it.key())) {
                // Deleting a widget also takes it out of its layout. erase() returns the next
                // entry, so the iterator advances only in the other branch.
                delete it.value();
                it = m_cards.erase(it);
            } else {
                ++it;
            }
        }
        for (qsizetype i = 0; i < order.size(); ++i) {
            // For a new id operator[] adds a null entry, and the reference lets the new card be
            // stored straight into it.
            WorkerStepCard*& card = m_cards[order.at(i)];
            if (!card) {
                card = new WorkerStepCard(m_model);
                connect(card, &WorkerStepCard::aiEditRequested, this, &WorkerReviewStage::aiEditRequested);
            }
            // Going from the front, places 0 to i - 1 are already right when card i is put in.
            // From A, B, C to C, A, B, the first pass moves C to the front and the later ones put
            // A and B back where they are. For a new card the removal does nothing.
            m_cardColumn->removeWidget(card);
            m_cardColumn->insertWidget(int(i), card);
        }
        m_order = order;
    }
    // Runs on every sync, even with the order unchanged, because the text, the type or the number
    // of steps may differ. Each id has its card by now, so the lookup finds one.
    for (qsizetype i = 0; i < steps.size(); ++i)
        m_cards.value(steps.at(i).id)->present(i, steps.at(i), steps.size());
    m_error->setError(m_model.error());
}

void WorkerReviewStage::paintEvent(QPaintEvent*)
{
    // A scroll area's paint events are for its viewport, so the painter has to be opened on that
    // and not on the stage itself.
    QPainter painter(viewport());
    QColor wash = Theme::surface.on(this);
    wash.setAlphaF(0.35f);
    painter.fillRect(viewport()->rect(), wash);
}
