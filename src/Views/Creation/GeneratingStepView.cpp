/*
 * Shows either estimated progress or a busy panel, from what the view model reports. Its signals
 * and the show event lead to syncFace(), which picks the face, sets the texts and starts or stops
 * the timer. The timer calls redraw(), which turns the elapsed time into a percentage, a readout
 * and a current stage and hands them to the bar, the labels and the stage rows. No progress is
 * counted here, so a view that was hidden catches up from the clock when it is shown again.
 */
#include "Views/Creation/GeneratingStepView.h"

#include "ViewModels/Creation/CreateAgentViewModel.h"
#include "ViewModels/Creation/GenerationEstimate.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Creation/GeneratingLoader.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

using Kind = CreateAgentViewModel::Kind;

// The bar: a raised-surface capsule with the brand gradient over the share done.
class GeneratingStepView::ProgressBar : public QWidget {
public:
    ProgressBar() { setFixedHeight(6); }
    void setPercent(int percent)
    {
        // A redraw that brings the same number again costs no repaint.
        if (m_percent == percent)
            return;
        m_percent = percent;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QRectF track = rect();
        painter.setBrush(Theme::surfaceHi.on(this));
        painter.drawRoundedRect(track, 3, 3);
        // At 40 percent on a track 440 wide the fill is 176 wide; at 0 only the track is drawn.
        const QRectF done(0, 0, track.width() * m_percent / 100.0, track.height());
        if (done.width() > 0) {
            painter.setBrush(Theme::brandGradient(done));
            painter.drawRoundedRect(done, 3, 3);
        }
    }

private:
    int m_percent = 0;
};

// One stage: its mark (check, spinner or empty circle) in an 18-point box, the phase and,
// on the current stage, the detail.
class GeneratingStepView::StageRow : public QWidget {
public:
    StageRow()
        : m_check(new SymbolView(QStringLiteral("checkmark.circle.fill"), 15))
        , m_spinner(new ThemedSpinner(Theme::textSecondary, 14))
        , m_circle(new QWidget)
        , m_phase(new ThemedLabel({}, AppFonts::inter(13.5, QFont::Medium), Theme::textFaint))
        , m_detail(new ThemedLabel({}, AppFonts::inter(11.5), Theme::textSecondary))
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(11);
        auto* mark = new QWidget;
        mark->setFixedSize(18, 18);
        auto* marks = new QStackedLayout(mark);
        // StackAll keeps the three holders shown on top of one another, so that present() can show
        // and hide the marks inside them. In the default mode the layout itself would show one
        // holder and hide the others.
        marks->setStackingMode(QStackedLayout::StackAll);
        m_check->setColor(Theme::success);
        // The circle is a bare QWidget without a class of its own, so the row paints it from
        // eventFilter().
        m_circle->installEventFilter(this);
        for (QWidget* w : {static_cast<QWidget*>(m_check), static_cast<QWidget*>(m_spinner), m_circle}) {
            // A stacked layout gives its pages the whole area; the holder takes that, and the mark
            // keeps its own size in the middle.
            auto* holder = new QWidget;
            auto* centre = new QHBoxLayout(holder);
            centre->setContentsMargins(0, 0, 0, 0);
            centre->addWidget(w, 0, Qt::AlignCenter);
            marks->addWidget(holder);
        }
        m_circle->setFixedSize(15, 15);
        row->addWidget(mark, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(m_phase);
        m_detail->setWordWrap(true);
        texts->addWidget(m_detail);
        row->addLayout(texts, 1);
    }

    // Shows exactly one mark, by the row's place against the current stage: with current 2, rows 0
    // and 1 get the check, row 2 the spinner, rows 3 and 4 the circle. Everything is set on each
    // call, so a row can also change over to the other kind's stages.
    void present(const Stage& stage, int index, int current)
    {
        const bool finished = index < current, now = index == current;
        m_check->setVisible(finished);
        m_spinner->setVisible(now);
        m_circle->setVisible(index > current);
        m_phase->setText(stage.phase);
        QFont font = m_phase->font();
        font.setWeight(now ? QFont::DemiBold : QFont::Medium);
        m_phase->setFont(font);
        m_phase->setToken(index > current ? Theme::textFaint : Theme::textPrimary);
        m_detail->setText(stage.detail);
        m_detail->setVisible(now);
    }
    QString phase() const { return m_phase->text(); }
    // isHidden() asks for the label's own flag; isVisible() would also be false while the view
    // itself is off screen.
    bool detailShown() const { return !m_detail->isHidden(); }

protected:
    // Draws the empty circle in place of m_circle's own painting. Returning true ends the paint
    // event there; other events take the usual way.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_circle && event->type() == QEvent::Paint) {
            QPainter painter(m_circle);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Theme::border.on(m_circle), 1.5));
            // Inset by half the 1.5-point pen, so the stroke stays inside the 13-point square: the
            // path is 11.5 across, its outer edge 13.
            painter.drawEllipse(QRectF(1, 2, 13, 13).adjusted(0.75, 0.75, -0.75, -0.75));
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    SymbolView* m_check;
    ThemedSpinner* m_spinner;
    QWidget* m_circle;
    ThemedLabel* m_phase;
    ThemedLabel* m_detail;
};

// Built on the first call and kept until the program ends, so the reference stays valid. An
// entry's position is its stage number, and redraw() reads one for each row: the table needs at
// least GenerationEstimate::stageCount entries.
const QList<GeneratingStepView::Stage>& GeneratingStepView::soloStages()
{
    static const QList<Stage> stages{
        {QStringLiteral("Reading your brief\u2026"), QStringLiteral("Goals, constraints and tone \u2014 parsed from your words")},
        {QStringLiteral("Designing the role and scope\u2026"), QStringLiteral("What it owns, how it decides, where it stops")},
        {QStringLiteral("Writing skills & procedures\u2026"), QStringLiteral("Step-by-step procedures it loads per task")},
        {QStringLiteral("Preparing the knowledge base\u2026"),
         QStringLiteral("Your brief and links distilled into working context")},
        {QStringLiteral("Polishing the draft\u2026"), QStringLiteral("Name, avatar and guardrails \u2014 final pass")},
    };
    return stages;
}

// Follows the same rule of length and order as soloStages(), so a change of kind swaps the texts
// and leaves the estimate alone.
const QList<GeneratingStepView::Stage>& GeneratingStepView::teamStages()
{
    static const QList<Stage> stages{
        {QStringLiteral("Reading your brief\u2026"), QStringLiteral("Goals, constraints and tone \u2014 parsed from your words")},
        {QStringLiteral("Splitting the goal into roles\u2026"), QStringLiteral("2\u20136 specialists, each with its own scope")},
        {QStringLiteral("Assigning outputs & boundaries\u2026"),
         QStringLiteral("Who delivers what \u2014 and what is not their job")},
        {QStringLiteral("Writing per-member skills\u2026"), QStringLiteral("Named procedures for every teammate")},
        {QStringLiteral("Wiring the team pipeline\u2026"), QStringLiteral("Group chat, task board and hand-offs")},
    };
    return stages;
}

// Builds both faces once; from then on only texts, visibility and the timer change. The widgets
// are made without a parent and get one through the layouts they are added to.
GeneratingStepView::GeneratingStepView(CreateAgentViewModel& vm, QWidget* parent)
    : QWidget(parent)
    , m_vm(vm)
    , m_faces(new QStackedLayout(this))
    , m_title(new ThemedLabel({}, AppFonts::inter(18, QFont::DemiBold), Theme::textPrimary))
    , m_bar(new ProgressBar)
    , m_percentLabel(new ThemedLabel({}, AppFonts::mono(10.5), Theme::textFaint))
    , m_readout(new ThemedLabel({}, AppFonts::mono(10.5), Theme::textFaint))
    , m_loader(new GeneratingLoader)
    , m_busyLine(new ThemedLabel({}, AppFonts::inter(15, QFont::Medium), Theme::textPrimary))
    , m_redraw(*this, int(GenerationEstimate::redrawInterval.count()), [this] { redraw(); })
{
    // The staged progress: a column at most 440 wide in the middle of the area.
    auto* staged = new QWidget;
    auto* outer = new QHBoxLayout(staged);
    outer->setContentsMargins(40, 40, 40, 40);
    auto* column = new QWidget;
    column->setMaximumWidth(440);
    outer->addStretch(1);
    // With a stretch of 20 against 1 on either side the column takes most of the width until it
    // reaches its maximum; the side stretches share what is left and keep it centred.
    outer->addWidget(column, 20);
    outer->addStretch(1);
    auto* content = new QVBoxLayout(column);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(26);
    content->addStretch(1);

    auto* heading = new QVBoxLayout;
    heading->setSpacing(8);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    heading->addWidget(m_title);
    auto* subtitle = new ThemedLabel(QStringLiteral("Usually takes 1\u20135 minutes \u2014 keep this window open"),
                                     AppFonts::inter(12.5), Theme::textSecondary);
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setWordWrap(true);
    heading->addWidget(subtitle);
    content->addLayout(heading);

    auto* progress = new QVBoxLayout;
    progress->setSpacing(8);
    progress->addWidget(m_bar);
    auto* numbers = new QHBoxLayout;
    numbers->addWidget(m_percentLabel);
    numbers->addStretch();
    numbers->addWidget(m_readout);
    progress->addLayout(numbers);
    content->addLayout(progress);

    auto* stages = new QVBoxLayout;
    stages->setSpacing(14);
    // The rows start without texts; the syncFace() call at the end of the constructor fills them.
    for (int i = 0; i < GenerationEstimate::stageCount; ++i) {
        m_rows << new StageRow;
        stages->addWidget(m_rows.last());
    }
    content->addLayout(stages);
    content->addStretch(1);
    // Added first, so this face has index 0 and the busy panel index 1; syncFace() and
    // showsBusyPanel() rely on that order.
    m_faces->addWidget(staged);

    // The busy panel.
    auto* busy = new QWidget;
    auto* busyColumn = new QVBoxLayout(busy);
    busyColumn->setContentsMargins(40, 40, 40, 40);
    busyColumn->setSpacing(22);
    busyColumn->addStretch();
    busyColumn->addWidget(m_loader, 0, Qt::AlignHCenter);
    m_busyLine->setAlignment(Qt::AlignCenter);
    busyColumn->addWidget(m_busyLine);
    busyColumn->addStretch();
    m_faces->addWidget(busy);

    // The list takes a single type for its entries, so the signals in it must share one signature;
    // a signal with other arguments needs a connect of its own.
    for (auto changed : {&CreateAgentViewModel::creatingChanged, &CreateAgentViewModel::statusNoteChanged,
                         &CreateAgentViewModel::kindChanged, &CreateAgentViewModel::generationStartedAtChanged})
        connect(&m_vm, changed, this, &GeneratingStepView::syncFace);
    syncFace();
}

bool GeneratingStepView::showsBusyPanel() const
{
    return m_faces->currentIndex() == 1;
}

QString GeneratingStepView::title() const
{
    return m_title->text();
}

QString GeneratingStepView::percentText() const
{
    return m_percentLabel->text();
}

QString GeneratingStepView::readoutText() const
{
    return m_readout->text();
}

QString GeneratingStepView::busyLine() const
{
    return m_busyLine->text();
}

// value() gives null for a stage out of range, negative ones included, and the answer is then an
// empty string.
QString GeneratingStepView::phaseText(int stage) const
{
    return m_rows.value(stage) ? m_rows[stage]->phase() : QString();
}

bool GeneratingStepView::detailShown(int stage) const
{
    return m_rows.value(stage) && m_rows[stage]->detailShown();
}

void GeneratingStepView::syncFace()
{
    const bool creating = m_vm.creating();
    m_faces->setCurrentIndex(creating ? 1 : 0);
    m_busyLine->setText(m_vm.statusNote().isEmpty() ? QStringLiteral("Working\u2026") : m_vm.statusNote());
    m_title->setText(m_vm.kind() == Kind::Team ? QStringLiteral("Assembling your team\u2026")
                                               : QStringLiteral("Building your employee\u2026"));
    // Drawn even when the timer stays off, so that a new kind or start time shows at once.
    redraw();
    // The constructor's call finds the view not yet visible and leaves the timer off; by the time
    // showEvent() calls, isVisible() is true.
    if (isVisible() && !creating)
        m_redraw.start();
    else
        m_redraw.stop();
}

// Works everything out anew from the view model's start time and clock, so a late or missed tick
// loses nothing. The stage and percentage are kept for currentStage() and percent().
void GeneratingStepView::redraw()
{
    const double elapsed = GenerationEstimate::elapsedSeconds(m_vm.generationStartedAt(), m_vm.now());
    m_current = GenerationEstimate::currentStage(elapsed);
    m_percent = GenerationEstimate::percent(elapsed);
    m_bar->setPercent(m_percent);
    m_percentLabel->setText(QString::number(m_percent) + QLatin1Char('%'));
    m_readout->setText(GenerationEstimate::readout(elapsed));
    const QList<Stage>& stages = m_vm.kind() == Kind::Team ? teamStages() : soloStages();
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows[i]->present(stages[i], i, m_current);
}

void GeneratingStepView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    syncFace();
}

void GeneratingStepView::hideEvent(QHideEvent* event)
{
    m_redraw.stop();
    QWidget::hideEvent(event);
}
