/*
 * Lays out the review form and ties its fields to the wizard's view model, which stays the owner
 * of the data. The constructor stacks the name block, one card for each entry of sections(), and
 * the materials card. Text fields are bound through a change signal, a getter and a setter, while
 * the address hint, the website note and the drop zone's busy state are set once at build time and
 * again on their signals. The file rows are the exception: syncFiles() throws them away and builds
 * them anew whenever the selection changes.
 */
#include "Views/Projects/CreateProjectReviewStep.h"

#include "Models/Projects/ProjectSlug.h"
#include "Models/Text/OutsideName.h"
#include "ViewModels/Projects/CreateProjectViewModel.h"
#include "Views/Projects/CreateProjectFields.h"
#include "Views/Projects/CreateProjectReviewSection.h"
#include "Views/Projects/CreateProjectSurface.h"
#include "Views/Projects/ProjectFileDropZone.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardText.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace CreateProjectFields;

// Built once, on the first call, so the returned reference stays valid for the life of the
// program. The keys are more than labels: the constructor hands them to the cards, and
// sectionCard() finds a card by them.
const QList<CreateProjectReviewStep::Section>& CreateProjectReviewStep::sections()
{
    static const QList<Section> all{
        {QStringLiteral("description"), QStringLiteral("Description"),
         QStringLiteral("A short plain-language summary of what the project is.")},
        {QStringLiteral("product_audience"), QStringLiteral("Product & audience"),
         QStringLiteral("What it offers, who it serves, and the problem worth solving.")},
        {QStringLiteral("desired_result"), QStringLiteral("Desired result"),
         QStringLiteral("The outcome this project should create and how success looks.")},
        {QStringLiteral("competitors"), QStringLiteral("Competitors & alternatives"),
         QStringLiteral("What people use today and how this project is different.")},
        {QStringLiteral("constraints"), QStringLiteral("Constraints"),
         QStringLiteral("Limits, risks, deadlines, budget, technology, and non-negotiables.")}};
    return all;
}

QString CreateProjectReviewStep::addressHint(const QString& label)
{
    // The name is trimmed before the slug is made, so spaces around it play no part. The result is
    // tested rather than the name, because a name can hold text and still give an empty slug,
    // which would leave a bare "/project/".
    const QString slug = ProjectSlug::from(label.trimmed());
    if (slug.isEmpty())
        return QStringLiteral("Add a letter or digit \u2014 the address is built from the name.");
    return QStringLiteral("Address: /project/") + slug;
}

CreateProjectReviewStep::CreateProjectReviewStep(CreateProjectViewModel& wizard, QWidget* parent)
    : QWidget(parent)
    , m_wizard(wizard)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(nameBlock());
    for (const Section& section : sections()) {
        auto* card = new CreateProjectReviewSection(m_wizard, section.key, section.title, section.placeholder);
        // m_sections only points at the cards, in the order shown; the layout makes them children
        // of this step, which deletes them.
        m_sections.append(card);
        column->addWidget(card);
    }
    column->addWidget(materialsCard());
}

QWidget* CreateProjectReviewStep::nameBlock()
{
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new ThemedLabel(QStringLiteral("Project name"), AppFonts::system(13, QFont::Bold),
                                      Theme::textPrimary));
    auto* box = new CreateProjectSurface({Theme::surface, 1, Theme::border, 1, 10});
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(12, 10, 12, 10);
    m_name = new ThemedLineEdit(QStringLiteral("EU launch"), AppFonts::inter(13, QFont::DemiBold));
    m_name->setAccessibleName(QStringLiteral("Project name"));
    boxRow->addWidget(m_name);
    column->addWidget(box);
    // The hint is computed here as well as in the handler below, since labelChanged tells only of
    // later changes and a restored name would otherwise show no address.
    m_hint = new ThemedLabel(addressHint(m_wizard.label()), AppFonts::inter(11), Theme::textFaint);
    column->addWidget(m_hint);
    bindLine(m_name, &m_wizard, &CreateProjectViewModel::labelChanged, [this] { return m_wizard.label(); },
             [this](const QString& text) { m_wizard.setLabel(text); });
    // The label is the context object of the connection, so the handler cannot run after the label
    // is gone.
    connect(&m_wizard, &CreateProjectViewModel::labelChanged, m_hint,
            [this] { m_hint->setText(addressHint(m_wizard.label())); });
    return block;
}

QWidget* CreateProjectReviewStep::materialsCard()
{
    auto* card = new CreateProjectSurface(CreateProjectSurface::card());
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(15, 15, 15, 15);
    column->setSpacing(11);
    column->addWidget(
        new ThemedLabel(QStringLiteral("Materials"), AppFonts::system(13.5, QFont::Bold), Theme::textPrimary));
    m_websiteNote = new SymbolLabel(QStringLiteral("link"), QStringLiteral("The project website will be saved as a shared link."),
                                    AppFonts::inter(11.5), Theme::textSecondary, true);
    column->addWidget(m_websiteNote);
    // A website of nothing but spaces counts as none: "   " trims to an empty string and the note
    // is hidden.
    const auto syncNote = [this] { m_websiteNote->setVisible(!m_wizard.website().trimmed().isEmpty()); };
    connect(&m_wizard, &CreateProjectViewModel::websiteChanged, m_websiteNote, syncNote);
    // Runs after the note has joined the card's layout. Showing a widget that has no parent yet
    // would open it as a window of its own.
    syncNote();

    m_links = editor(AppFonts::system(12.5, QFont::Medium), 3, QStringLiteral("Additional links \u2014 one per line"),
                     QStringLiteral("Additional project links"));
    bindText(m_links, &m_wizard, &CreateProjectViewModel::linksChanged, [this] { return m_wizard.links(); },
             [this](const QString& text) { m_wizard.setLinks(text); });
    column->addWidget(m_links);

    m_dropZone = new ProjectFileDropZone([this](const QList<QUrl>& urls) { m_wizard.addSelectedFiles(urls); });
    // The step can be built while the wizard is already busy, so the present state is passed on
    // before the signal is relied on.
    m_dropZone->setBusy(m_wizard.busy());
    connect(&m_wizard, &CreateProjectViewModel::busyChanged, m_dropZone, [this] { m_dropZone->setBusy(m_wizard.busy()); });
    column->addWidget(m_dropZone);

    m_fileList = new QWidget;
    m_fileRows = new QVBoxLayout(m_fileList);
    m_fileRows->setContentsMargins(0, 0, 0, 0);
    m_fileRows->setSpacing(6);
    column->addWidget(m_fileList);
    connect(&m_wizard, &CreateProjectViewModel::filesChanged, this, &CreateProjectReviewStep::syncFiles);
    // The first fill, for files chosen before this step was built. m_fileList is already inside
    // the card by now, which syncFiles() needs because it may show it.
    syncFiles();
    return card;
}

void CreateProjectReviewStep::syncFiles()
{
    // A pressed remove button may be the one that changed the list: it goes once its click
    // is over.
    while (QLayoutItem* old = m_fileRows->takeAt(0)) {
        // takeAt() hands over the layout item but not the row in it, so the two are disposed of
        // separately: the item at once, the row later.
        if (QWidget* row = old->widget()) {
            // Until its deferred deletion the row is still a child of m_fileList, so it is hidden
            // now to keep it from being drawn under the new rows.
            row->hide();
            row->deleteLater();
        }
        delete old;
    }
    // Both lists are emptied with the rows, as the button pointers would soon dangle. They are
    // refilled in step, so one index means the same file in both.
    m_fileNames.clear();
    m_removeButtons.clear();
    for (const QUrl& file : m_wizard.files()) {
        const QString name = QFileInfo(file.toLocalFile()).fileName();
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        auto* doc = new SymbolView(QStringLiteral("doc"), 10);
        doc->setColor(Theme::textFaint);
        line->addWidget(doc);
        // The visible text goes through OutsideName::shown(), while m_fileNames keeps the name as
        // it came from the path.
        auto* label = new CardText(OutsideName::shown(name), AppFonts::inter(11.5), Theme::textPrimary);
        label->setOneLine();
        line->addWidget(label, 1);
        auto* remove = new SymbolButton(QStringLiteral("xmark.circle.fill"), 11, QSize(18, 18));
        remove->setColor(Theme::textFaint);
        remove->setAccessibleName(QStringLiteral("Remove ") + name);
        // The URL is captured by value, because the loop's reference does not outlive the loop.
        // Removing by URL rather than by row or name keeps apart two files of the same name in
        // different folders.
        connect(remove, &QAbstractButton::clicked, this, [this, file] { m_wizard.removeSelectedFile(file); });
        line->addWidget(remove);
        m_fileNames.append(name);
        m_removeButtons.append(remove);
        m_fileRows->addWidget(row);
    }
    // An empty list is hidden as a whole, so the card's column does not add its 11-pixel spacing
    // for it.
    m_fileList->setVisible(!m_wizard.files().isEmpty());
}

// Compares keys exactly, case included, and gives null for a key that no card has, so callers have
// to check the result.
CreateProjectReviewSection* CreateProjectReviewStep::sectionCard(const QString& key) const
{
    for (CreateProjectReviewSection* card : m_sections)
        if (card->key() == key)
            return card;
    return nullptr;
}

QString CreateProjectReviewStep::shownAddressHint() const
{
    return m_hint->text();
}

bool CreateProjectReviewStep::showsWebsiteNote() const
{
    // isHidden() reports the note's own state. isVisible() would also be false whenever the step
    // or its window is not on screen.
    return !m_websiteNote->isHidden();
}
