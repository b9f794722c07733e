/*
 * Shows one field of the project overview as an editable card with a marker for input still
 * needed. The key names the field in every call to the wizard, for reading, writing and the
 * marker. The text and the marker are refreshed separately: bindText handles the editor, while
 * sync handles the marker alone.
 */
#include "Views/Projects/CreateProjectReviewSection.h"

#include "ViewModels/Projects/CreateProjectViewModel.h"
#include "Views/Projects/CreateProjectFields.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

CreateProjectReviewSection::CreateProjectReviewSection(CreateProjectViewModel& wizard, const QString& key,
                                                       const QString& title, const QString& placeholder,
                                                       QWidget* parent)
    : CreateProjectSurface(card(), parent)
    , m_wizard(wizard)
    , m_key(key)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(15, 15, 15, 15);
    column->setSpacing(7);
    auto* header = new QHBoxLayout;
    header->setSpacing(7);
    header->addWidget(new ThemedLabel(title, AppFonts::system(13.5, QFont::Bold), Theme::textPrimary));
    auto* marker = new CreateProjectSurface({Theme::warning, 0.09, Theme::warning, 0, 100});
    auto* markerRow = new QHBoxLayout(marker);
    markerRow->setContentsMargins(7, 3, 7, 3);
    markerRow->addWidget(
        new ThemedLabel(QStringLiteral("Needs your input"), AppFonts::system(9.5, QFont::Bold), Theme::warning));
    m_marker = marker;
    header->addWidget(marker);
    header->addStretch(1);
    column->addLayout(header);

    // The title serves as the editor's accessible name too, as the visible label is a separate
    // widget.
    m_editor = CreateProjectFields::editor(AppFonts::system(12.5, QFont::Medium), 3, placeholder, title);
    CreateProjectFields::bindText(
        m_editor, &m_wizard, &CreateProjectViewModel::overviewChanged, [this] { return m_wizard.overviewField(m_key); },
        [this](const QString& text) { m_wizard.setOverviewField(m_key, text); });
    column->addWidget(m_editor);

    // The marker depends on both the text and the wizard's list of keys, so either signal has to
    // refresh it.
    connect(&m_wizard, &CreateProjectViewModel::overviewChanged, this, &CreateProjectReviewSection::sync);
    connect(&m_wizard, &CreateProjectViewModel::needsInputChanged, this, &CreateProjectReviewSection::sync);
    sync();
}

// Either reason is enough: a listed key shows the marker even with text in the field, and a field
// of spaces only trims to empty and shows it for an unlisted key.
bool CreateProjectReviewSection::needsMarker(const CreateProjectViewModel& wizard, const QString& key)
{
    return wizard.needsInput().contains(key) || wizard.overviewField(key).trimmed().isEmpty();
}

bool CreateProjectReviewSection::showsMarker() const
{
    // isHidden reads the marker's own flag; isVisible would be false whenever the section's window
    // is not shown.
    return !m_marker->isHidden();
}

void CreateProjectReviewSection::sync()
{
    m_marker->setVisible(needsMarker(m_wizard, m_key));
}
