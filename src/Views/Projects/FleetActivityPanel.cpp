#include "Views/Projects/FleetActivityPanel.h"

#include "ViewModels/Projects/FleetActivityModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int panelMinimumHeight = 90;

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

FleetActivityPanel::FleetActivityPanel(FleetActivityModel& model, QWidget* parent)
    : QWidget(parent), m_model(model)
{
    setMinimumHeight(panelMinimumHeight);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_spinner = new ThemedSpinner(Theme::green, 16);
    column->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_placeholder = new ThemedLabel({}, AppFonts::inter(12.5), Theme::textSecondary);
    m_placeholder->setAlignment(Qt::AlignHCenter);
    m_placeholder->setWordWrap(true);
    m_placeholder->setContentsMargins(24, 24, 24, 24);
    column->addWidget(m_placeholder);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(6);
    column->addLayout(m_rows);
    column->addStretch(1);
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
    m_spinner->setVisible(!m_model.needsLogin() && m_model.loading() && !state);
    m_placeholder->setText(notice);
    m_placeholder->setVisible(!notice.isEmpty());

    qDeleteAll(m_rowViews);
    m_rowViews.clear();
    m_rowTexts.clear();
    m_sectionTitles.clear();
    m_cards.clear();
    m_summaryText.clear();
    if (m_model.needsLogin() || busy.isEmpty())
        return;
    if (state->summary) {
        const FleetActivityState::Summary& counts = *state->summary;
        const std::pair<qint64, const char*> shown[] = {{counts.working, "working"},
                                                        {counts.waiting, "waiting"},
                                                        {counts.paused, "paused"},
                                                        {counts.scheduled, "scheduled"},
                                                        {counts.idle, "idle"}};
        QStringList parts;
        for (const auto& [count, label] : shown)
            if (count >= 1)
                parts.append(QString::number(count) + QLatin1Char(' ') + QLatin1String(label));
        m_summaryText = parts.join(QStringLiteral("   "));
        if (!m_summaryText.isEmpty()) {
            auto* summary = new ThemedLabel(m_summaryText, AppFonts::mono(9), Theme::textFaint);
            m_rows->addWidget(summary);
            m_rowViews.append(summary);
        }
    }
    QList<FleetActivityState::Row> inFlight;
    for (const FleetActivityState::Row& row : busy)
        if (!row.needsYou)
            inFlight.append(row);
    addSection(QStringLiteral("WAITING FOR YOU"), Theme::warning, state->needingYou());
    addSection(QStringLiteral("IN FLIGHT"), Theme::textFaint, inFlight);
}

void FleetActivityPanel::addSection(const QString& title, ThemeColor tone, const QList<FleetActivityState::Row>& rows)
{
    if (rows.isEmpty())
        return;
    auto* heading = new ThemedLabel(title, AppFonts::mono(9, QFont::Bold), tone);
    m_rows->addWidget(heading);
    m_rowViews.append(heading);
    m_sectionTitles.append(title);
    for (const FleetActivityState::Row& row : rows) {
        const QString name = m_model.nameOf(row);
        QString text = (name.isEmpty() ? QStringLiteral("Employee") : name) + QStringLiteral(" \u00B7 ") + row.stateLabel();
        if (!row.subject.isEmpty())
            text += QStringLiteral(" \u2014 ") + row.subject;
        if (const QString kind = row.kindLabel(); !kind.isEmpty())
            text += QStringLiteral(" \u00B7 ") + kind;
        auto* line = new ThemedLabel(text, AppFonts::inter(12), row.needsYou ? Theme::warning : Theme::textPrimary);
        line->setWordWrap(true);
        auto* card = new RowCard(line, row.needsYou);
        if (row.agentID && m_model.opensAgents()) {
            const QString agentID = *row.agentID;
            card->setCursor(Qt::PointingHandCursor);
            connect(card, &QAbstractButton::clicked, this, [this, agentID] { Q_EMIT agentChosen(agentID); });
        }
        m_rows->addWidget(card);
        m_rowViews.append(card);
        m_cards.append(card);
        m_rowTexts.append(text);
    }
}
