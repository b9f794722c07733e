/*
 * Chooses which card an employee page shows from the shared context, and creates the page's body
 * when it is first needed. Five context signals all lead to sync, which works out the state afresh
 * and then sets every widget's visibility from it. Showing the page asks the context to load.
 */
#include "Views/Settings/AgentScopedSection.h"

#include "ViewModels/Settings/SettingsAgentContext.h"
#include "Views/Settings/AgentScopedBody.h"
#include "Views/Settings/SettingsAgentPicker.h"
#include "Views/Settings/SettingsInfoCard.h"
#include "Views/Settings/SettingsLoadingCard.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QShowEvent>
#include <QVBoxLayout>

AgentScopedSection::AgentScopedSection(const QString& title, const std::optional<QString>& subtitle,
                                       SettingsAgentContext& context, MakeBody makeBody, QWidget* parent)
    : SettingsScaffold(title, subtitle, Qt::AlignLeft, parent)
    , m_context(context)
    , m_makeBody(std::move(makeBody))
{
    m_stateView = new QWidget;
    auto* states = new QVBoxLayout(m_stateView);
    states->setContentsMargins(0, 0, 0, 0);
    states->setSpacing(entrySpacing);
    m_signIn = new SettingsInfoCard(signInText);
    m_loading = new SettingsLoadingCard;
    m_hire = new SettingsInfoCard(hireText);
    m_picker = new SettingsAgentPicker(m_context);
    for (QWidget* view : {static_cast<QWidget*>(m_signIn), static_cast<QWidget*>(m_loading),
                          static_cast<QWidget*>(m_hire), static_cast<QWidget*>(m_picker)}) {
        view->hide();
        states->addWidget(view);
    }
    addContent(m_stateView);
    m_errorLine = new ThemedLabel(QString(), AppFonts::inter(12.5), Theme::danger);
    m_errorLine->setWordWrap(true);
    m_errorLine->hide();
    addContent(m_errorLine);

    for (auto change : {&SettingsAgentContext::agentsChanged, &SettingsAgentContext::selectedIdChanged,
                        &SettingsAgentContext::loadingChanged, &SettingsAgentContext::needsLoginChanged,
                        &SettingsAgentContext::errorChanged})
        connect(&m_context, change, this, &AgentScopedSection::sync);
    sync();
}

void AgentScopedSection::showEvent(QShowEvent* event)
{
    SettingsScaffold::showEvent(event);
    // Spontaneous events come from the window system, as when a minimised window is restored, and
    // start no load.
    if (!event->spontaneous())
        auto loading = m_context.load();
}

void AgentScopedSection::sync()
{
    const std::optional<Agent> picked = m_context.selected();
    // The order decides: a needed sign-in wins over a picked employee, and a picked employee wins
    // over loading, so a reload does not replace the body with the spinner.
    if (m_context.needsLogin())
        m_state = State::SignIn;
    else if (picked)
        m_state = State::Agent;
    else if (m_context.isLoading())
        m_state = State::Loading;
    else
        m_state = State::Hire;

    // The body is made at most once and afterwards only hidden. With no factory the picker stands
    // alone.
    if (m_state == State::Agent && !m_body && m_makeBody) {
        m_body = m_makeBody();
        static_cast<QVBoxLayout*>(m_stateView->layout())->addWidget(m_body);
    }
    m_signIn->setVisible(m_state == State::SignIn);
    m_loading->setVisible(m_state == State::Loading);
    m_hire->setVisible(m_state == State::Hire);
    m_picker->setVisible(m_state == State::Agent);
    if (m_body) {
        m_body->setVisible(m_state == State::Agent);
        // Runs on every sync in this state, even when only the error changed, so a body must
        // accept the same employee repeatedly. The dereference holds because this state requires a
        // picked employee.
        if (m_state == State::Agent)
            m_body->showAgent(*picked);
    }

    const std::optional<QString>& error = m_context.error();
    m_errorLine->setText(error.value_or(QString()));
    m_errorLine->setVisible(error.has_value());
}
