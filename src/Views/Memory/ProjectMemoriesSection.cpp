/*
 * Lays out three cards over the shared panel model and redraws them from it. Input goes one way:
 * fields, editors and buttons call the model, which answers with changed(), and sync() then reads
 * everything back. Facts and docs are kept as copies (m_shownGroups, m_shownDocs), so their rows
 * are set again only when the data differs. The row factories read m_lines and m_shownDocs, so
 * these must be filled before the columns are given new identities. m_writing marks the moments
 * when sync() itself writes into the editors.
 */
#include "Views/Memory/ProjectMemoriesSection.h"

#include "ViewModels/Memory/ProjectMemoryPanelModel.h"
#include "Views/Memory/MemoryBadgePill.h"
#include "Views/Memory/MemoryBrowserCard.h"
#include "Views/Memory/MemoryCardFrame.h"
#include "Views/Memory/MemoryGroupTitle.h"
#include "Views/Memory/MemoryPillButton.h"
#include "Views/Memory/MemoryPlaceholder.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ComposerField.h"
#include "Views/Widgets/FieldBox.h"
#include "Views/Widgets/KeyedRows.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/SyncWhenShown.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QVBoxLayout* cardColumn(QWidget* card)
{
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    return column;
}

// Word wrap lets a long sentence grow in height instead of forcing its card wider.
ThemedLabel* wrapped(const QString& text, const QFont& font, const ThemeColor& color)
{
    auto* label = new ThemedLabel(text, font, color);
    label->setWordWrap(true);
    return label;
}

} // namespace

ProjectMemoriesSection::ProjectMemoriesSection(ProjectMemoryPanelModel& model, QWidget* parent)
    : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("projectMemories"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    // Card 1: the memory browser.
    MemoryBrowserCard::Look look{
        QStringLiteral("Shared project facts only \u2014 participants' private memories stay private."),
        {QStringLiteral("Teach the project a fact\u2026"), QStringLiteral("Remember"), QStringLiteral("Saving\u2026"),
         Theme::bg, 32, 8},
        emptyText};
    // m_lines is still empty here. showFacts() fills it later and only then hands over the row
    // identities, so makeFactLine() is called with current lines.
    m_browser = new MemoryBrowserCard(
        std::move(look), KeyedRows::source(m_lines, [this](const FactLine& line) { return makeFactLine(line); }));
    MemoryInputRow* teach = m_browser->teachRow();
    teach->field()->setObjectName(QStringLiteral("projectFactField"));
    teach->button()->setObjectName(QStringLiteral("projectFactRemember"));
    // Every edit goes straight into the model's draft. remember() passes no text along, so this
    // connection is what gives addFact() something to add.
    connect(teach, &MemoryInputRow::edited, this, [this](const QString& text) { m_model.setNoteDraft(text); });
    connect(teach, &MemoryInputRow::sent, this, &ProjectMemoriesSection::remember);
    column->addWidget(m_browser);

    // Card 2: the project docs.
    auto* docsCard = new MemoryCardFrame(Theme::surface, 14);
    QVBoxLayout* docsColumn = cardColumn(docsCard);
    auto* docsHeader = new QHBoxLayout;
    auto* docsTitles = new QVBoxLayout;
    docsTitles->setSpacing(2);
    docsTitles->addWidget(new ThemedLabel(QStringLiteral("Project docs"), AppFonts::inter(13, QFont::Bold),
                                          Theme::textPrimary));
    docsTitles->addWidget(wrapped(QStringLiteral("The same context used by Overview and every project participant."),
                                  AppFonts::inter(10.5), Theme::textSecondary));
    docsHeader->addLayout(docsTitles, 1);
    m_editOverview = new CardButton(QStringLiteral("Edit Overview"), CardButton::Look::borderless, Theme::ink);
    m_editOverview->setObjectName(QStringLiteral("projectEditOverview"));
    connect(m_editOverview, &QAbstractButton::clicked, this, [this] { m_model.openOverview(); });
    docsHeader->addWidget(m_editOverview, 0, Qt::AlignTop);
    docsColumn->addLayout(docsHeader);
    // The rows are built from m_shownDocs, which sync() replaces before it calls showDocs().
    m_docs = new WindowedColumn(KeyedRows::source(m_shownDocs, [this](const WorkspaceDoc& doc) { return docRow(doc); }), 6);
    docsColumn->addWidget(m_docs);
    column->addWidget(docsCard);

    // Card 3: the context editor.
    auto* editorCard = new MemoryCardFrame(Theme::surface, 14);
    QVBoxLayout* editorColumn = cardColumn(editorCard);
    editorColumn->addWidget(new ThemedLabel(QStringLiteral("Edit project context"), AppFonts::inter(13, QFont::Bold),
                                            Theme::textPrimary));
    editorColumn->addWidget(wrapped(
        QStringLiteral("Only Decisions and Glossary are edited here. Overview owns the product brief and core context."),
        AppFonts::inter(10.5), Theme::textSecondary));
    m_decisions = contextEditor(QStringLiteral("Decisions"), editorColumn);
    m_decisions->setObjectName(QStringLiteral("projectDecisionsEditor"));
    // textChanged also fires when sync() calls setPlainText(). Without the m_writing test the
    // model's own text would come back to it as if the owner had typed it.
    connect(m_decisions, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_writing)
            m_model.setDecisionsDraft(m_decisions->toPlainText());
    });
    m_glossary = contextEditor(QStringLiteral("Glossary"), editorColumn);
    m_glossary->setObjectName(QStringLiteral("projectGlossaryEditor"));
    connect(m_glossary, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_writing)
            m_model.setGlossaryDraft(m_glossary->toPlainText());
    });
    auto* saveRow = new QHBoxLayout;
    saveRow->setSpacing(10);
    m_save = new CardButton(QStringLiteral("Save context"), CardButton::Look::prominent, Theme::ink);
    m_save->setObjectName(QStringLiteral("projectSaveContext"));
    connect(m_save, &QAbstractButton::clicked, this, [this] { auto saving = m_model.saveContext(); });
    saveRow->addWidget(m_save);
    m_saved = new ThemedLabel(QStringLiteral("Saved"), AppFonts::inter(10.5, QFont::DemiBold), Theme::success);
    m_saved->setObjectName(QStringLiteral("projectContextSaved"));
    saveRow->addWidget(m_saved);
    saveRow->addStretch(1);
    editorColumn->addLayout(saveRow);
    column->addWidget(editorCard);

    // Must exist before the first sync(), which asks it whether to go on as its very first step.
    // The callback lets it run the put-off sync() later.
    m_whenShown = new SyncWhenShown(*this, [this] { sync(); });
    connect(&m_model, &ProjectMemoryPanelModel::changed, this, &ProjectMemoriesSection::sync);
    sync();
}

// Builds one titled editor, adds it to the given column and returns the field, so the caller can
// name it and connect it to its own draft.
ComposerField* ProjectMemoriesSection::contextEditor(const QString& title, QVBoxLayout* column)
{
    auto* block = new QVBoxLayout;
    block->setSpacing(5);
    block->addWidget(new ThemedLabel(title, AppFonts::inter(11.5, QFont::DemiBold), Theme::textSecondary));
    const QFont font = AppFonts::inter(11.5);
    // The line count comes from the box's minimum height of 76 less its top and bottom margins of
    // 7 each. With a line spacing of 15 that is 62 / 15, so 4 whole lines. The inner max()
    // prevents a division by zero, and the outer one keeps at least one line when the font is
    // taller than the space.
    const int lines = std::max(1, (76 - 14) / std::max(1, QFontMetrics(font).lineSpacing()));
    auto* editor = new ComposerField(lines, 14);
    editor->setFont(font);
    // The visible title is a separate label with no tie to the field, so a screen reader needs the
    // name set here.
    editor->setAccessibleName(title);
    auto* box = new FieldBox(editor, QMargins(7, 7, 7, 7), 11, Theme::bg, Theme::borderSoft);
    box->setMinimumHeight(76);
    block->addWidget(box);
    column->addLayout(block);
    return editor;
}

// Runs when the teach row reports that its text was sent. The fact's text is the draft the model
// already holds, and the outcome shows through the next sync().
void ProjectMemoriesSection::remember()
{
    auto adding = m_model.addFact();
}

QList<QWidget*> ProjectMemoriesSection::factCards() const
{
    QList<QWidget*> cards;
    // The column mixes group titles and fact cards, and the object name tells them apart. Renaming
    // it in factCard() alone would leave this list empty, and sync() would then stop updating the
    // "forget" buttons.
    for (QWidget* row : m_browser->factsColumn()->liveWidgets())
        if (row->objectName() == QLatin1String("projectFactCard"))
            cards.append(row);
    return cards;
}

// Gives null for a null card as well as for a widget without such a button, so callers must test
// the result. The search goes by object name through all of the card's children.
QAbstractButton* ProjectMemoriesSection::forgetButton(QWidget* card)
{
    return card ? card->findChild<QAbstractButton*>(QStringLiteral("projectFactForget")) : nullptr;
}

QList<QWidget*> ProjectMemoriesSection::docRows() const
{
    return m_docs->liveWidgets();
}

void ProjectMemoriesSection::sync()
{
    // Leaves before anything is read or recorded. m_built and the shown copies keep describing
    // what is really on screen, so the later run still finds every difference.
    if (m_whenShown->defer())
        return;
    // The count is taken from notes(), not from the lines in the column, so group titles don't add
    // to it.
    m_browser->setCount(m_model.notes().size());
    // One flag covers the whole section: it goes to the teach row, sets the save button's caption
    // and disables "forget".
    const bool busy = m_model.busy();
    m_browser->teachRow()->show(m_model.noteDraft(), busy, m_model.canRemember());
    m_save->setText(busy ? QStringLiteral("Saving\u2026") : QStringLiteral("Save context"));
    m_save->setEnabled(m_model.canSave());
    m_saved->setVisible(m_model.saved());

    // The drafts are written back only when they moved (a reload of untouched drafts), so
    // the caret stays where it is while the owner types.
    m_writing = true;
    if (m_decisions->toPlainText() != m_model.decisionsDraft())
        m_decisions->setPlainText(m_model.decisionsDraft());
    if (m_glossary->toPlainText() != m_model.glossaryDraft())
        m_glossary->setPlainText(m_model.glossaryDraft());
    m_writing = false;
    // Until the memory has been read, the editors accept no typing, so no draft can be started
    // over text that isn't there yet.
    m_decisions->setReadOnly(!m_model.memoryLoaded());
    m_glossary->setReadOnly(!m_model.memoryLoaded());

    const QList<ProjectMemoryFactGroup> groups = m_model.factGroups();
    const QList<WorkspaceDoc> docs = m_model.docs();
    // When only a draft or the busy flag has moved, the lists compare equal and the cards stay as
    // they are. m_built forces the first pass: an empty project equals the empty m_shownGroups,
    // and without the flag showFacts() would never run to set the placeholder's visibility.
    if (!m_built || groups != m_shownGroups) {
        m_shownGroups = groups;
        showFacts();
    }
    // Compared apart from the facts, so a new fact doesn't set the doc rows again, nor a changed
    // doc the fact cards.
    if (!m_built || docs != m_shownDocs) {
        m_shownDocs = docs;
        showDocs();
    }
    m_built = true;
    // Cards that were not rebuilt still carry the state from when they were made, so a change of
    // busy() or memoryLoaded() has to be applied to them here. Cards made later read the same two
    // values in factCard().
    for (QWidget* card : factCards())
        if (QAbstractButton* forget = forgetButton(card))
            forget->setEnabled(!busy && m_model.memoryLoaded());
}

// Flattens the groups into one list of lines, with a matching list of identities for the column. A
// fact is identified by its id, so the fact with id 42 adds the text "42".
void ProjectMemoriesSection::showFacts()
{
    m_browser->placeholder()->setVisible(m_shownGroups.isEmpty());
    QStringList identities;
    m_lines = FactLine::of(
        m_shownGroups, [](const ProjectMemoryFactGroup& group) -> const QString& { return group.title; },
        [](const ProjectMemoryFactGroup& group) -> const QList<ProjectMemoryFact>& { return group.items; },
        [](const ProjectMemoryFact& fact) { return QString::number(fact.id); }, identities);
    // Comes last because the column asks for its rows by way of m_lines, which must already match
    // these identities.
    m_browser->factsColumn()->setRowsInSlices(KeyedRows::distinct(identities));
}

// A line without an item stands for the title of a group; a line with one becomes that fact's
// card.
QWidget* ProjectMemoriesSection::makeFactLine(const FactLine& line)
{
    if (line.item)
        return factCard(*line.item);
    auto* title = new MemoryGroupTitle(line.group, line.firstGroup);
    title->setObjectName(QStringLiteral("projectFactGroupTitle"));
    return title;
}

QWidget* ProjectMemoriesSection::factCard(const ProjectMemoryFact& fact)
{
    auto* card = new MemoryCardFrame(Theme::bg, 11);
    card->setObjectName(QStringLiteral("projectFactCard"));
    card->setProperty("factId", fact.id);
    auto* line = new QHBoxLayout(card);
    line->setContentsMargins(10, 10, 10, 10);
    line->setSpacing(10);
    QFont emoji = font();
    emoji.setPointSizeF(14);
    line->addWidget(new ThemedLabel(fact.icon, emoji, Theme::textPrimary), 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* pills = new QHBoxLayout;
    pills->setSpacing(5);
    pills->addWidget(new MemoryBadgePill(QStringLiteral("Project"), Theme::ink, Theme::surfaceHi));
    pills->addWidget(new MemoryBadgePill(fact.category, Theme::warning, Theme::actionSurface));
    pills->addWidget(new ThemedLabel(QStringLiteral("@") + fact.author, AppFonts::mono(9), Theme::textFaint));
    pills->addStretch(1);
    texts->addLayout(pills);
    auto* content = wrapped(fact.content, AppFonts::inter(11.5), Theme::textPrimary);
    content->setObjectName(QStringLiteral("projectFactContent"));
    // Lets the owner select and copy a fact's text, which can't be edited here.
    content->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texts->addWidget(content);
    texts->addWidget(new ThemedLabel(fact.when, AppFonts::mono(9), Theme::textFaint));
    line->addLayout(texts, 1);
    line->addSpacing(8);

    auto* forget = new MemoryPillButton(QStringLiteral("forget"), MemoryPillButton::Look::outline);
    forget->setObjectName(QStringLiteral("projectFactForget"));
    // Only the starting state; sync() sets it again on the cards that are live at the time.
    forget->setEnabled(!m_model.busy() && m_model.memoryLoaded());
    // The handler keeps the id and not the fact, because the fact belongs to m_lines, which the
    // next showFacts() replaces while the card may still be there.
    const qint64 id = fact.id;
    connect(forget, &QAbstractButton::clicked, this, [this, id] { m_model.askForget(id); });
    line->addWidget(forget, 0, Qt::AlignTop);
    return card;
}

void ProjectMemoriesSection::showDocs()
{
    // Each row is known by its doc's key, so the identities follow the order of m_shownDocs.
    m_docs->setRows(KeyedRows::identities(m_shownDocs, [](const WorkspaceDoc& doc) { return doc.key; }));
}

QWidget* ProjectMemoriesSection::docRow(const WorkspaceDoc& doc)
{
    // The doc is captured by value: the argument refers to an entry of m_shownDocs, and that list
    // may be replaced before the row is clicked.
    auto* row = new MemoryCardFrame(Theme::bg, 11, [this, doc] { m_model.openDocument(doc); });
    row->setObjectName(QStringLiteral("projectDocRow"));
    row->setProperty("docKey", doc.key);
    row->setCursor(Qt::PointingHandCursor);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(9, 9, 9, 9);
    line->setSpacing(9);
    QFont emoji = font();
    emoji.setPointSizeF(13);
    line->addWidget(new ThemedLabel(doc.icon, emoji, Theme::textPrimary));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(new ThemedLabel(doc.title, AppFonts::inter(12, QFont::DemiBold), Theme::textPrimary));
    auto* preview = new ThemedLabel(ProjectMemoryPanelModel::preview(doc.body), AppFonts::inter(10.5),
                                    Theme::textSecondary);
    preview->setObjectName(QStringLiteral("projectDocPreview"));
    // The label's own width hint is ignored, so a long preview takes the space that is left
    // instead of stretching the row and pushing the chevron out.
    preview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(preview);
    line->addLayout(texts, 1);
    auto* chevron = new SymbolView(QStringLiteral("chevron.right"), 10);
    chevron->setColor(Theme::textFaint);
    line->addWidget(chevron);
    return row;
}
