/*
 * Shows the result of creating the project and offers the two ways on. Everything is read from the
 * wizard once, in the constructor, and no wizard signal is followed, so the step has to be built
 * when the project and its warnings are already known. The buttons call the wizard directly, and
 * the step itself keeps only what its accessors report.
 */
#include "Views/Projects/CreateProjectPeopleStep.h"

#include "ViewModels/Projects/CreateProjectViewModel.h"
#include "Views/Projects/CreateProjectButton.h"
#include "Views/Projects/CreateProjectSurface.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardText.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

CreateProjectPeopleStep::CreateProjectPeopleStep(CreateProjectViewModel& wizard, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* badge = new CreateProjectSurface({Theme::green, 0.11, Theme::green, 0, 21});
    badge->setFixedSize(42, 42);
    auto* badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(0, 0, 0, 0);
    auto* folder = new SymbolView(QStringLiteral("folder.fill.badge.plus"), 18);
    folder->setColor(Theme::green);
    badgeRow->addWidget(folder, 0, Qt::AlignCenter);
    header->addWidget(badge);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    // The created project's own label comes first; the name typed in the wizard stands in while
    // there is no created project.
    const QString name = wizard.createdProject() ? wizard.createdProject()->label : wizard.label();
    m_title = new CardText(name, AppFonts::system(16, QFont::Bold), Theme::textPrimary);
    titles->addWidget(m_title);
    titles->addWidget(new ThemedLabel(QStringLiteral("Shared profile, memory and materials are ready."),
                                      AppFonts::inter(12), Theme::textSecondary));
    // The titles take all the width beside the badge.
    header->addLayout(titles, 1);
    column->addLayout(header);

    const QStringList& warnings = wizard.warnings();
    // Without warnings no box is made at all, so m_warnings stays null and m_warningLines empty.
    if (!warnings.isEmpty()) {
        auto* box = new CreateProjectSurface({Theme::warning, 0.07, Theme::warning, 0.24, 12});
        auto* lines = new QVBoxLayout(box);
        lines->setContentsMargins(12, 12, 12, 12);
        lines->setSpacing(5);
        // The lines are gathered before any label is made, so warningLines returns the same
        // strings the box was given, bullets included.
        m_warningLines.append(QStringLiteral("The project was created, but some materials did not land:"));
        for (const QString& warning : warnings)
            m_warningLines.append(QStringLiteral("\u2022 ") + warning);
        m_warningLines.append(QStringLiteral("Add them again from the project page."));
        for (qsizetype i = 0; i < m_warningLines.size(); ++i) {
            // The first and last lines frame the list and are set heavier: two warnings make four
            // lines, with 0 and 3 semibold and 1 and 2 normal.
            const bool framing = i == 0 || i == m_warningLines.size() - 1;
            lines->addWidget(new CardText(m_warningLines.at(i),
                                          AppFonts::inter(11.5, framing ? QFont::DemiBold : QFont::Normal),
                                          Theme::warning));
        }
        m_warnings = box;
        column->addWidget(box);
    }

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    m_open = new CreateProjectButton(CreateProjectButton::Look::Primary, QStringLiteral("Open the project"),
                                     QStringLiteral("arrow.right"));
    // The wizard is the receiver, so the connection ends with whichever of button and wizard goes
    // first.
    connect(m_open, &QAbstractButton::clicked, &wizard, &CreateProjectViewModel::openCreatedProject);
    buttons->addWidget(m_open);
    m_createEmployee = new CreateProjectButton(CreateProjectButton::Look::Secondary,
                                               QStringLiteral("Create an employee"), QStringLiteral("sparkles"));
    connect(m_createEmployee, &QAbstractButton::clicked, &wizard, &CreateProjectViewModel::createEmployeeForProject);
    buttons->addWidget(m_createEmployee);
    // Takes up the spare width, so the two buttons stay together at the leading edge.
    buttons->addStretch(1);
    column->addLayout(buttons);

    column->addWidget(new CardText(QStringLiteral("People are a next step, not a condition: you can open the empty "
                                                  "project now and staff it whenever you are ready."),
                                   AppFonts::inter(11.5), Theme::textFaint));
}

QString CreateProjectPeopleStep::title() const
{
    // Reads the label, not the wizard, so it gives the name as it was when the step was built.
    return m_title->text();
}

bool CreateProjectPeopleStep::showsWarnings() const
{
    // Tells whether a box was made, which holds even while the step itself is not on screen.
    return m_warnings != nullptr;
}
