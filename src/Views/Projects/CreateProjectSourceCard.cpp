/*
 * Shows the result of the website reading as a card that is rebuilt from nothing on each change.
 * Both the reading and the website address lead to sync(), which empties the layout, decides
 * through shows() whether the card appears, and then adds the heading row, the facts and the
 * warning. While it builds, it records the heading and lines as text, so heading() and lines()
 * report what was last put on the card.
 */
#include "Views/Projects/CreateProjectSourceCard.h"

#include "ViewModels/Projects/CreateProjectViewModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardText.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// An upper limit: a reading with five facts shows the first three, one with two shows both.
constexpr qsizetype shownFacts = 3;

} // namespace

CreateProjectSourceCard::CreateProjectSourceCard(CreateProjectViewModel& wizard, QWidget* parent)
    : CreateProjectSurface({}, parent)
    , m_wizard(wizard)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(13, 13, 13, 13);
    m_column->setSpacing(7);
    connect(&m_wizard, &CreateProjectViewModel::sourceChanged, this, &CreateProjectSourceCard::sync);
    connect(&m_wizard, &CreateProjectViewModel::websiteChanged, this, &CreateProjectSourceCard::sync);
    sync();
}

// The comparison is case-sensitive, and an empty or unknown status counts as not usable.
bool CreateProjectSourceCard::isUsable(const QString& status)
{
    return status == QLatin1String("analyzed") || status == QLatin1String("partial");
}

bool CreateProjectSourceCard::shows() const
{
    return m_wizard.source() && !m_wizard.website().trimmed().isEmpty();
}

QString CreateProjectSourceCard::heading() const
{
    return m_heading;
}

QStringList CreateProjectSourceCard::lines() const
{
    return m_lines;
}

void CreateProjectSourceCard::sync()
{
    // The heading row is a nested layout, and deleting a layout does not delete the widgets it
    // placed, which belong to the card. Its widgets are therefore deleted first, or they would
    // stay on the card under the new ones.
    while (QLayoutItem* old = m_column->takeAt(0)) {
        if (QLayout* row = old->layout())
            while (QLayoutItem* inner = row->takeAt(0)) {
                delete inner->widget();
                delete inner;
            }
        delete old->widget();
        delete old;
    }
    // Cleared before the early return, so a hidden card reports no heading and no lines.
    m_heading.clear();
    m_lines.clear();
    setVisible(shows());
    if (!shows())
        return;
    // The dereference relies on shows() having just confirmed that there is a source.
    const ProjectIntakeSource& source = *m_wizard.source();
    const bool usable = isUsable(source.status);
    setLook(usable ? Look{Theme::accent, 0.055, Theme::accent, 0.25, 14}
                   : Look{Theme::warning, 0.07, Theme::warning, 0.25, 14});
    m_heading = usable ? QStringLiteral("Website analyzed") : QStringLiteral("Website needs your help");

    auto* top = new QHBoxLayout;
    top->setSpacing(7);
    auto* mark = new SymbolView(usable ? QStringLiteral("checkmark.circle.fill")
                                       : QStringLiteral("exclamationmark.triangle.fill"),
                                12.5);
    mark->setColor(usable ? Theme::green : Theme::warning);
    top->addWidget(mark);
    top->addWidget(new ThemedLabel(m_heading, AppFonts::system(12.5, QFont::Bold), Theme::textPrimary));
    if (!source.title.isEmpty()) {
        auto* title = new CardText(QStringLiteral("\u00B7 ") + source.title, AppFonts::inter(11.5), Theme::textFaint);
        title->setOneLine();
        // Either the title or an empty stretch takes the spare width, which keeps the symbol and
        // heading at the left.
        top->addWidget(title, 1);
    } else {
        top->addStretch(1);
    }
    m_column->addLayout(top);
    for (const QString& fact : source.facts.mid(0, shownFacts)) {
        m_lines.append(QStringLiteral("\u2022 ") + fact);
        m_column->addWidget(new CardText(m_lines.last(), AppFonts::inter(11.5), Theme::textSecondary));
    }
    // The warning does not depend on the status: a usable reading can carry one too, and it then
    // follows the facts.
    if (!source.warning.isEmpty()) {
        m_lines.append(source.warning);
        m_column->addWidget(new CardText(source.warning, AppFonts::inter(11.5, QFont::DemiBold), Theme::warning));
    }
}
