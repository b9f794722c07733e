#include "Views/Projects/FleetActivityPanel.h"

#include "ViewModels/Projects/FleetActivityModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/ColorDot.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int panelMinimumHeight = 90;
constexpr int placeholderInset = 24;
constexpr int listInset = 14;
constexpr int listSpacing = 10;

// One busy employee: a card on the surface colour, or on the action colours when the
// employee waits for the owner; the whole rectangle takes the click.
class RowCard : public QAbstractButton {
public:
    RowCard(QWidget* content, bool needsYou) : m_needsYou(needsYou)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(10, 10, 10, 10);
        column->addWidget(content);
        content->setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 11, 11);
        painter.fillPath(shape, (m_needsYou ? Theme::actionSurface : Theme::surface).on(this));
        painter.setPen(QPen((m_needsYou ? Theme::actionBorder : Theme::borderSoft).on(this), 1));
        painter.drawPath(shape);
    }

private:
    const bool m_needsYou;
};

} // namespace

FleetActivityPanel::FleetActivityPanel(FleetActivityModel& model, Fit fit, QWidget* parent)
    : QWidget(parent), m_model(model)
{
    setMinimumHeight(panelMinimumHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_spinnerRow = new QWidget;
    auto* spinnerLine = new QHBoxLayout(m_spinnerRow);
    spinnerLine->setContentsMargins(placeholderInset, placeholderInset, placeholderInset, placeholderInset);
    m_spinner = new ThemedSpinner(Theme::green, 16);
    spinnerLine->addStretch(1);
    spinnerLine->addWidget(m_spinner);
    spinnerLine->addStretch(1);
    column->addWidget(m_spinnerRow);

    m_placeholder = new ThemedLabel({}, AppFonts::inter(12.5), Theme::textSecondary);
    m_placeholder->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_placeholder->setWordWrap(true);
    m_placeholder->setContentsMargins(placeholderInset, placeholderInset, placeholderInset, placeholderInset);
    column->addWidget(m_placeholder);

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("fleetList"));
    m_rows = new QVBoxLayout(body);
    m_rows->setContentsMargins(listInset, listInset, listInset, listInset);
    m_rows->setSpacing(listSpacing);
    m_rows->setAlignment(Qt::AlignTop);
    if (fit == Fit::scroll) {
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->viewport()->setAutoFillBackground(false);
        body->setAutoFillBackground(false);
        scroll->setWidget(body);
        m_list = scroll;
        column->addWidget(scroll, 1);
        column->addStretch(0); // keeps the spinner and the notices at the top while the list is hidden
    } else {
        m_list = body;
        column->addWidget(body);
        column->addStretch(1);
    }
    connect(&m_model, &FleetActivityModel::changed, this, &FleetActivityPanel::sync);
    sync();
}

void FleetActivityPanel::cameOnScreen()
{
    if (!std::exchange(m_appeared, true))
        m_model.appear();
}

void FleetActivityPanel::sync()
{
    const std::optional<FleetActivityState>& state = m_model.state();
    const QList<FleetActivityState::Row> busy = state ? state->busy() : QList<FleetActivityState::Row>();
    QString notice;
    if (m_model.needsLogin())
        notice = FleetActivityModel::signInText;
    else if (state && busy.isEmpty())
        notice = m_model.idleNotice();
    m_spinnerRow->setVisible(!m_model.needsLogin() && m_model.loading() && !state);
    m_placeholder->setText(notice);
    m_placeholder->setVisible(!notice.isEmpty());
    const bool listed = !m_model.needsLogin() && !busy.isEmpty();
    m_list->setVisible(listed);
    if (!listed) {
        m_builtState.reset();
        m_built = false;
    }
    // The same snapshot under the same names is the list already shown.
    if (listed && m_built && m_builtState == state && m_builtNames == m_model.names())
        return;

    qDeleteAll(m_rowViews);
    m_rowViews.clear();
    m_rowTexts.clear();
    m_sectionTitles.clear();
    m_cards.clear();
    m_summaryText.clear();
    if (!listed)
        return;
    m_built = true;
    m_builtState = state;
    m_builtNames = m_model.names();
    if (state->summary)
        addSummary(*state->summary);
    QList<FleetActivityState::Row> inFlight;
    for (const FleetActivityState::Row& row : busy)
        if (!row.needsYou)
            inFlight.append(row);
    addSection(QStringLiteral("WAITING FOR YOU"), Theme::warning, state->needingYou());
    addSection(QStringLiteral("IN FLIGHT"), Theme::textFaint, inFlight);
}

void FleetActivityPanel::addSummary(const FleetActivityState::Summary& counts)
{
    struct Count {
        qint64 value;
        const char* label;
        ThemeColor tone;
    };
    const Count shown[] = {{counts.working, "working", Theme::success},
                           {counts.waiting, "waiting", Theme::warning},
                           {counts.paused, "paused", Theme::textSecondary},
                           {counts.scheduled, "scheduled", Theme::textSecondary},
                           {counts.idle, "idle", Theme::textFaint}};
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("fleetSummary"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    QStringList parts;
    for (const Count& count : shown) {
        if (count.value < 1)
            continue;
        parts.append(QString::number(count.value) + QLatin1Char(' ') + QLatin1String(count.label));
        auto* pair = new QHBoxLayout;
        pair->setSpacing(4);
        pair->addWidget(new ThemedLabel(QString::number(count.value), AppFonts::mono(12.5, QFont::DemiBold), count.tone));
        pair->addWidget(new ThemedLabel(QLatin1String(count.label), AppFonts::mono(9), Theme::textFaint));
        line->addLayout(pair);
    }
    line->addStretch(1);
    m_summaryText = parts.join(QStringLiteral("   "));
    if (parts.isEmpty()) {
        delete row;
        return;
    }
    m_rows->addWidget(row);
    m_rowViews.append(row);
}

void FleetActivityPanel::addSection(const QString& title, ThemeColor tone, const QList<FleetActivityState::Row>& rows)
{
    if (rows.isEmpty())
        return;
    auto* section = new QWidget;
    auto* stack = new QVBoxLayout(section);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(6);
    stack->addWidget(new ThemedLabel(title, AppFonts::mono(9, QFont::Bold), tone));
    m_sectionTitles.append(title);
    for (const FleetActivityState::Row& row : rows)
        stack->addWidget(makeCard(row));
    m_rows->addWidget(section);
    m_rowViews.append(section);
}

QWidget* FleetActivityPanel::makeCard(const FleetActivityState::Row& row)
{
    const QString name = m_model.displayName(row);
    const QString state = row.stateLabel();
    const QString next = FleetActivityModel::nextRunText(row);
    const QString kind = row.kindLabel();

    auto* content = new QWidget;
    auto* lines = new QVBoxLayout(content);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(3);
    auto* first = new QHBoxLayout;
    first->setSpacing(7);
    const ThemeColor dotTone = row.needsYou ? Theme::warning
                             : row.key == QLatin1String("working") ? Theme::success
                                                                   : Theme::textFaint;
    auto* dot = new ColorDot(7, dotTone);
    dot->setObjectName(QStringLiteral("stateDot"));
    first->addWidget(dot);
    auto* nameLabel = new ClampedLabel(name, AppFonts::inter(12.5, QFont::DemiBold), Theme::textPrimary, 1);
    nameLabel->setObjectName(QStringLiteral("name"));
    first->addWidget(nameLabel, 0);
    auto* stateLabel = new ThemedLabel(state, AppFonts::mono(9), row.needsYou ? Theme::warning : Theme::textFaint);
    stateLabel->setObjectName(QStringLiteral("state"));
    first->addWidget(stateLabel);
    first->addSpacerItem(new QSpacerItem(6, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    if (!next.isEmpty()) {
        auto* nextLabel = new ThemedLabel(next, AppFonts::mono(9), Theme::textFaint);
        nextLabel->setObjectName(QStringLiteral("nextRun"));
        first->addWidget(nextLabel);
    }
    lines->addLayout(first);
    if (!row.subject.isEmpty()) {
        auto* subject = new ClampedLabel(row.subject, AppFonts::inter(11), Theme::textSecondary, 2);
        subject->setObjectName(QStringLiteral("subject"));
        lines->addWidget(subject);
    }
    if (!kind.isEmpty()) {
        auto* kindLabel = new ThemedLabel(kind, AppFonts::mono(9), Theme::textFaint);
        kindLabel->setObjectName(QStringLiteral("kind"));
        lines->addWidget(kindLabel);
    }

    auto* card = new RowCard(content, row.needsYou);
    if (row.agentID && m_model.opensAgents()) {
        const QString agentID = *row.agentID;
        card->setCursor(Qt::PointingHandCursor);
        connect(card, &QAbstractButton::clicked, this, [this, agentID] { Q_EMIT agentChosen(agentID); });
    }
    m_cards.append(card);
    QString text = name + QStringLiteral(" \u00B7 ") + state;
    if (!row.subject.isEmpty())
        text += QStringLiteral(" \u2014 ") + row.subject;
    if (!kind.isEmpty())
        text += QStringLiteral(" \u00B7 ") + kind;
    if (!next.isEmpty())
        text += QStringLiteral(" \u00B7 ") + next;
    m_rowTexts.append(text);
    return card;
}
