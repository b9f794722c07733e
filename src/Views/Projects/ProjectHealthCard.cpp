/*
 * Shows the health summary held by ProjectHealthModel as a row of figures, a spend line and the
 * last result. The constructor builds the fixed frame of widgets, and sync fills it at once and
 * again on each changed signal. ProjectHealthPresentation turns the summary into texts and tones,
 * and color maps a tone to a theme colour. Loading is separate: the card asks the model to appear
 * only when cameOnScreen is first called.
 */
#include "Views/Projects/ProjectHealthCard.h"

#include "ViewModels/Projects/ProjectHealthModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr qreal frameRadius = 11;

// Hands back the same label, so that the call can wrap a new label right where it is added to a
// layout.
ThemedLabel* selectable(ThemedLabel* label)
{
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// One figure: the value above its label.
QWidget* figure(const ProjectHealthPresentation::Figure& shown)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    column->addWidget(selectable(new ThemedLabel(shown.value, AppFonts::mono(16, QFont::DemiBold),
                                                 ProjectHealthCard::color(shown.tone))));
    column->addWidget(selectable(new ThemedLabel(shown.label, AppFonts::mono(8.5), Theme::textFaint)));
    return box;
}

} // namespace

ProjectHealthCard::ProjectHealthCard(ProjectHealthModel& model, QWidget* parent)
    : QWidget(parent), m_model(model)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(9);

    m_figures = new QHBoxLayout;
    m_figures->setContentsMargins(0, 0, 0, 0);
    m_figures->setSpacing(14);
    // This stretch stays the last item: sync inserts the figures at indexes from 0 up, in front of
    // it, so they keep to the left.
    m_figures->addStretch(1);
    column->addLayout(m_figures);

    m_spendRow = new QWidget;
    auto* spend = new QHBoxLayout(m_spendRow);
    spend->setContentsMargins(0, 0, 0, 0);
    spend->setSpacing(6);
    // These three start empty, and sync gives them their texts. The amount and the state also get
    // their colours there, replacing the ones passed here.
    m_spent = selectable(new ThemedLabel({}, AppFonts::mono(11.5, QFont::DemiBold), Theme::textPrimary));
    m_ceiling = selectable(new ThemedLabel({}, AppFonts::mono(10), Theme::textFaint));
    m_state = selectable(new ThemedLabel({}, AppFonts::mono(9.5), Theme::warning));
    spend->addWidget(m_spent, 0, Qt::AlignVCenter);
    spend->addWidget(m_ceiling, 0, Qt::AlignVCenter);
    spend->addWidget(m_state, 0, Qt::AlignVCenter);
    spend->addStretch(1);
    column->addWidget(m_spendRow);

    m_lastResult = new QWidget;
    auto* result = new QVBoxLayout(m_lastResult);
    result->setContentsMargins(0, 0, 0, 0);
    result->setSpacing(2);
    result->addWidget(selectable(new ThemedLabel(QStringLiteral("LAST RESULT"), AppFonts::mono(8.5, QFont::Bold),
                                                 Theme::textFaint)));
    m_lastResultText = new ClampedLabel({}, AppFonts::inter(11.5), Theme::textSecondary, 4);
    result->addWidget(m_lastResultText);
    column->addWidget(m_lastResult);

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(&m_model, &ProjectHealthModel::changed, this, &ProjectHealthCard::sync);
    // The model may already hold a summary, in which case no changed signal need follow; without
    // one this call hides the card.
    sync();
}

const ThemeColor& ProjectHealthCard::color(ProjectHealthPresentation::Tone tone)
{
    // There is no default label, so compilers that check enum switches can point out a tone added
    // later. Primary, and a value outside the enum, fall through to the primary text colour.
    switch (tone) {
    case ProjectHealthPresentation::Tone::Warning:
        return Theme::warning;
    case ProjectHealthPresentation::Tone::Danger:
        return Theme::danger;
    case ProjectHealthPresentation::Tone::Primary:
        break;
    }
    return Theme::textPrimary;
}

QStringList ProjectHealthCard::figureTexts() const
{
    return m_figureTexts;
}

void ProjectHealthCard::sync()
{
    const std::optional<ProjectHealth>& health = m_model.health();
    // Without a summary the card takes no room at all.
    setVisible(health.has_value());
    // The old figures and texts stay in the hidden widgets; the next summary overwrites them
    // before they are read from.
    if (!health)
        return;

    // The figures are rebuilt rather than updated, as their number may change. Deleting a view
    // also removes it from the row, leaving just the stretch, so the indexes below start from 0
    // again. The view list must be cleared with it, or the next sync would delete the same
    // pointers twice.
    qDeleteAll(m_figureViews);
    m_figureViews.clear();
    m_figureTexts.clear();
    const QList<ProjectHealthPresentation::Figure> figures = ProjectHealthPresentation::figures(*health);
    for (qsizetype i = 0; i < figures.size(); ++i) {
        QWidget* view = figure(figures[i]);
        // Index i puts figure i after the earlier ones and before the stretch.
        m_figures->insertWidget(int(i), view, 0, Qt::AlignVCenter);
        m_figureViews.append(view);
        // Joined with one space: value "3" and label "open" are kept as "3 open".
        m_figureTexts.append(figures[i].value + QLatin1Char(' ') + figures[i].label);
    }

    // A summary without spend hides the whole row; its labels keep their former texts until spend
    // comes back.
    m_spendRow->setVisible(health->spend.has_value());
    if (health->spend) {
        const ProjectHealthPresentation::SpendLine line = ProjectHealthPresentation::spendLine(*health->spend);
        m_spent->setText(line.amount);
        m_spent->setToken(color(line.amountTone));
        m_ceiling->setText(line.ceiling);
        m_state->setText(line.state);
        m_state->setToken(color(line.stateTone));
        // An empty state is hidden so that it leaves no extra spacing in the row.
        m_state->setVisible(!line.state.isEmpty());
    }

    const QString result = ProjectHealthPresentation::lastResult(*health);
    m_lastResultText->setText(result);
    // Hides the heading along with the text, so that "LAST RESULT" never stands above nothing.
    m_lastResult->setVisible(!result.isEmpty());
}

void ProjectHealthCard::cameOnScreen()
{
    // std::exchange returns the old flag while setting the new one: the first call sees false and
    // loads, later calls see true. The flag is set before appear runs, so a nested call would not
    // load again.
    if (!std::exchange(m_appeared, true))
        m_model.appear();
}

void ProjectHealthCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    // The 1 px pen is centred on the path, so half a pixel of inset keeps the border whole and
    // inside the widget: at width 200 the path runs from 0.5 to 199.5 and the stroke covers 0 to
    // 200.
    frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), frameRadius, frameRadius);
    painter.fillPath(frame, Theme::surface.on(this));
    painter.setPen(QPen(Theme::borderSoft.on(this), 1));
    painter.drawPath(frame);
}
