/*
 * Shows the project's competitors in a card and keeps it in step with a model it is given by
 * reference. Clicks and typed text go straight to the model and change no widget here. The model's
 * changed signal leads to sync(), which copies the model's state into the widgets and calls
 * showRows() when the competitors or the archived state differ from what was last shown.
 * showRows() hands the row column the new identities, and competitorRow() builds the widgets of a
 * row. The constructor creates the widgets before its first sync(), which uses them without null
 * checks.
 */
#include "Views/Market/ProjectCompetitorsSection.h"

#include "ViewModels/Market/ProjectKnowledgeModel.h"
#include "Views/Market/ProjectKnowledgeCard.h"
#include "Views/Market/ProjectKnowledgeWidgets.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/KeyedRows.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/SyncWhenShown.h"
#include "Views/Widgets/Theme.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace ProjectKnowledgeWidgets;

ProjectCompetitorsSection::ProjectCompetitorsSection(ProjectKnowledgeModel& model, QWidget* parent)
    : QWidget(parent), m_model(model)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new ProjectKnowledgeCard(QStringLiteral("Competitors"), QStringLiteral("person.2.slash"));
    outer->addWidget(card);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    auto* subtitle = new ThemedLabel(QStringLiteral("Who your customers use instead \u2014 and what that costs them."),
                                     AppFonts::inter(11), Theme::textFaint);
    subtitle->setWordWrap(true);
    top->addWidget(subtitle, 1);
    m_find = smallButton(QStringLiteral("Find competitors"), CardButton::Look::bordered);
    connect(m_find, &QAbstractButton::clicked, this, [this] { auto finding = m_model.findCompetitors(); });
    top->addWidget(m_find);
    m_addToggle = smallButton(QStringLiteral("Add"), CardButton::Look::borderless);
    connect(m_addToggle, &QAbstractButton::clicked, this, [this] { m_model.toggleAddCompetitor(); });
    top->addWidget(m_addToggle);
    card->addContent(top);

    m_form = new FormPanel;
    auto* form = new QHBoxLayout(m_form);
    form->setContentsMargins(10, 10, 10, 10);
    form->setSpacing(8);
    m_name = new Field(QStringLiteral("Name"));
    m_name->setFixedWidth(180);
    // textEdited fires for the user's typing but not for setText(), so the text sync() writes into
    // the field is not sent back to the model.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) { m_model.setCompetitorName(text); });
    form->addWidget(m_name);
    m_site = new Field(QStringLiteral("https://competitor.example"));
    connect(m_site, &QLineEdit::textEdited, this, [this](const QString& text) { m_model.setCompetitorSite(text); });
    form->addWidget(m_site, 1);
    m_add = smallButton(QStringLiteral("Add"), CardButton::Look::prominent);
    connect(m_add, &QAbstractButton::clicked, this, [this] { auto adding = m_model.addCompetitor(); });
    form->addWidget(m_add);
    card->addContent(m_form);

    m_failure = new FailureRow([this] { m_model.retryCompetitors(); });
    card->addContent(m_failure);
    m_empty = noRowsLine(ProjectKnowledgeModel::noCompetitorsText);
    card->addContent(m_empty);

    // A row shows whether the project is archived too (its remove control).
    m_rows = new RowColumn(KeyedRows::source(
        m_shown, [this](const ProjectCompetitor& competitor) { return competitorRow(competitor); },
        [this](const ProjectCompetitor& competitor) { return std::pair(competitor, m_shownArchived); }));
    card->addContent(m_rows);

    // Made before the connection and the first sync(), since sync() asks it first whether to go
    // on.
    m_whenShown = new SyncWhenShown(*this, [this] { sync(); });
    connect(&m_model, &ProjectKnowledgeModel::changed, this, &ProjectCompetitorsSection::sync);
    // Called outright because sync() may put its work off, and because an empty list in an active
    // project equals the initial m_shown and m_shownArchived, so sync() would find nothing to
    // renew.
    showRows();
    sync();
}

// Gives null for an index outside rows() and for a row built while the project is archived, which
// has no such button. The index counts the row widgets that exist now.
SymbolButton* ProjectCompetitorsSection::removeButton(int row) const
{
    const QWidget* view = rows().value(row);
    return view ? view->findChild<SymbolButton*>(QStringLiteral("competitorRemove")) : nullptr;
}

void ProjectCompetitorsSection::sync()
{
    // A deferred pass leaves m_shown alone, so the next full one still compares with what the rows
    // were last given.
    if (m_whenShown->defer())
        return;
    const bool archived = m_model.isArchived();
    // The archived state counts as well, because it decides whether a row has its remove button
    // even when the competitors are the same.
    if (m_model.competitors() != m_shown || archived != m_shownArchived)
        showRows();
    m_find->setVisible(!archived);
    m_find->setText(m_model.busy() ? QStringLiteral("Starting\u2026") : QStringLiteral("Find competitors"));
    m_find->setEnabled(m_model.canFindCompetitors());
    m_addToggle->setVisible(!archived);
    m_addToggle->setText(m_model.addCompetitorVisible() ? QStringLiteral("Cancel") : QStringLiteral("Add"));
    m_form->setVisible(m_model.addCompetitorVisible());
    // setText() moves the caret to the end, so it is skipped when the texts agree: if "Ame"
    // becomes "Acme" by typing in mid-word and the model already holds "Acme", the caret stays
    // after the c.
    if (m_name->text() != m_model.competitorName())
        m_name->setText(m_model.competitorName());
    if (m_site->text() != m_model.competitorSite())
        m_site->setText(m_model.competitorSite());
    m_add->setEnabled(m_model.canAddCompetitor());
    m_failure->setFailure(m_model.competitorsFailure());
    m_empty->setVisible(m_model.showsNoCompetitors());
}

QList<QWidget*> ProjectCompetitorsSection::rows() const
{
    return m_rows->rows();
}

void ProjectCompetitorsSection::showRows()
{
    // Both copies are taken before setRows(), because the row source works from them.
    m_shown = m_model.competitors();
    m_shownArchived = m_model.isArchived();
    m_rows->setRows(KeyedRows::identities(m_shown, [](const ProjectCompetitor& competitor) { return competitor.id; }));
}

QWidget* ProjectCompetitorsSection::competitorRow(const ProjectCompetitor& competitor)
{
    QVBoxLayout* column = nullptr;
    QWidget* row = stackedRow(column);
    auto* first = new QHBoxLayout;
    first->setSpacing(7);
    // The name and the site take what the row leaves them, cut at their end: a long one
    // never widens the row past the card.
    first->addWidget(new ClampedLabel(competitor.name, AppFonts::inter(12.5, QFont::DemiBold), Theme::textPrimary, 1));
    if (const auto site = ProjectKnowledgeModel::website(competitor))
        first->addWidget(new LinkText(site->label, site->address, AppFonts::inter(10.5), Theme::accent));
    // An unset watch counts as not watched, so the badge needs an explicit true.
    if (competitor.watch.value_or(false))
        first->addWidget(new ThemedLabel(QStringLiteral("WATCHED"), AppFonts::mono(8.5, QFont::Bold), Theme::success));
    first->addStretch(1);
    first->addSpacing(6);
    if (!m_model.isArchived()) {
        auto* remove = new SymbolButton(QStringLiteral("minus.circle"), 10, QSize(18, 18));
        remove->setObjectName(QStringLiteral("competitorRemove"));
        remove->setColor(Theme::textFaint);
        remove->setAccessibleName(QStringLiteral("Remove from the project's knowledge"));
        PlainToolTip::set(*remove, QStringLiteral("Remove from the project's knowledge"));
        // The competitor is captured by value: the reference need not outlast this call, and
        // showRows() replaces m_shown while the button may live on.
        connect(remove, &QAbstractButton::clicked, this,
                [this, competitor] { auto removing = m_model.removeCompetitor(competitor); });
        first->addWidget(remove);
    }
    column->addLayout(first);
    // Unset and empty are treated alike, so no blank line takes up room in the row.
    if (competitor.positioning && !competitor.positioning->isEmpty()) {
        auto* positioning = new ThemedLabel(*competitor.positioning, AppFonts::inter(11), Theme::textSecondary);
        positioning->setWordWrap(true);
        column->addWidget(positioning);
    }
    if (competitor.pricingNote && !competitor.pricingNote->isEmpty()) {
        auto* pricing = new ThemedLabel(*competitor.pricingNote, AppFonts::inter(10.5), Theme::textFaint);
        pricing->setWordWrap(true);
        column->addWidget(pricing);
    }
    return row;
}
