#include "Views/Projects/FleetActivityPanel.h"

#include "ViewModels/Projects/FleetActivityModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int panelMinimumHeight = 90;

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
        notice = FleetActivityModel::idleText;
    m_spinner->setVisible(!m_model.needsLogin() && m_model.loading() && !state);
    m_placeholder->setText(notice);
    m_placeholder->setVisible(!notice.isEmpty());

    qDeleteAll(m_rowViews);
    m_rowViews.clear();
    m_rowTexts.clear();
    if (m_model.needsLogin())
        return;
    for (const FleetActivityState::Row& row : busy) {
        const QString name = m_model.nameOf(row);
        QString text = (name.isEmpty() ? QStringLiteral("Someone") : name) + QStringLiteral(" \u00B7 ") + row.stateLabel();
        if (!row.subject.isEmpty())
            text += QStringLiteral(" \u2014 ") + row.subject;
        auto* line = new ThemedLabel(text, AppFonts::inter(12), row.needsYou ? Theme::warning : Theme::textPrimary);
        line->setWordWrap(true);
        m_rows->addWidget(line);
        m_rowViews.append(line);
        m_rowTexts.append(text);
    }
}
