/*
 * Builds the step's fields once, in the constructor, and ties each to the wizard in both
 * directions. An edit goes out through the set lambda; the matching change signal of the wizard
 * brings its text back into the field. The lambdas hold the wizard by reference, which works
 * because the wizard is the sender or the context object of each connection, so Qt drops them when
 * it goes.
 */
#include "Views/Projects/CreateProjectAboutStep.h"

#include "ViewModels/Projects/CreateProjectViewModel.h"
#include "Views/Projects/CreateProjectFields.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace CreateProjectFields;

CreateProjectAboutStep::CreateProjectAboutStep(CreateProjectViewModel& wizard, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    m_name = new ThemedLineEdit(QStringLiteral("Project name \u2014 e.g. EU launch"),
                                AppFonts::system(16, QFont::DemiBold));
    m_name->setAccessibleName(QStringLiteral("Project name"));
    // Fills the field at once from the wizard, so a step built later still shows a name entered
    // earlier.
    bindLine(m_name, &wizard, &CreateProjectViewModel::labelChanged, [&wizard] { return wizard.label(); },
             [&wizard](const QString& text) { wizard.setLabel(text); });
    column->addWidget(m_name);
    column->addWidget(new OrvDivider(Theme::border, Qt::Horizontal));

    auto* websiteRow = new QHBoxLayout;
    websiteRow->setSpacing(9);
    auto* globe = new SymbolView(QStringLiteral("globe"), 12);
    globe->setColor(Theme::textFaint);
    websiteRow->addWidget(globe);
    m_website = new ThemedLineEdit(QStringLiteral("Website (optional) \u2014 ceramics-studio.com"),
                                   AppFonts::system(13.5, QFont::Medium));
    m_website->setAccessibleName(QStringLiteral("Project website"));
    bindLine(m_website, &wizard, &CreateProjectViewModel::websiteChanged, [&wizard] { return wizard.website(); },
             [&wizard](const QString& text) { wizard.setWebsite(text); });
    websiteRow->addWidget(m_website, 1);
    // Globe and website field have no parent until the row joins the column here; the tab order
    // below depends on that.
    column->addLayout(websiteRow);
    column->addWidget(new OrvDivider(Theme::border, Qt::Horizontal));

    m_description = editor(AppFonts::system(14, QFont::Medium), 4,
                           QStringLiteral("Short description (optional with a website) \u2014 what it does, who it is "
                                          "for, and what should change\u2026"),
                           QStringLiteral("Short project description"));
    bindText(m_description, &wizard, &CreateProjectViewModel::descriptionChanged,
             [&wizard] { return wizard.description(); },
             [&wizard](const QString& text) { wizard.setDescription(text); });
    column->addWidget(m_description);

    auto* hint = new ThemedLabel(hintText, AppFonts::inter(11.5), Theme::textFaint);
    hint->setWordWrap(true);
    column->addWidget(hint);

    // setTabOrder needs both widgets in the same window, so these calls stay after the layouts
    // have taken the fields in.
    setTabOrder(m_name, m_website);
    setTabOrder(m_website, m_description);
}
