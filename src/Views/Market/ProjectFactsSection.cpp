/*
 * Keeps a card of facts in step with the model it is given. The user's input goes to the model,
 * and the model's changed signal brings the result back through sync(), which writes it into the
 * widgets without setting off the handlers that would report it again. showRows() renews the rows
 * when the facts or the archived state differ from the last ones shown, and factRow() builds a
 * row. Button states that can change while the facts stay the same are set on the existing rows in
 * each full pass.
 */
#include "Views/Market/ProjectFactsSection.h"

#include "ViewModels/Market/ProjectKnowledgeModel.h"
#include "ViewModels/Market/ProjectKnowledgeTexts.h"
#include "Views/Market/ProjectKnowledgeCard.h"
#include "Views/Market/ProjectKnowledgeWidgets.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/KeyedRows.h"
#include "Views/Widgets/SyncWhenShown.h"
#include "Views/Widgets/Theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace ProjectKnowledgeWidgets;

namespace {

// Warning leaves the switch for the last return, which also covers a value outside the
// enumeration, so a colour comes back on each path.
const ThemeColor& toneColor(ProjectKnowledgeTexts::Tone tone)
{
    switch (tone) {
    case ProjectKnowledgeTexts::Tone::Success:
        return Theme::success;
    case ProjectKnowledgeTexts::Tone::Accent:
        return Theme::accent;
    case ProjectKnowledgeTexts::Tone::Warning:
        break;
    }
    return Theme::warning;
}

// Selects the entry that carries the value. findData() gives -1 for a value no entry has, and the
// selection then stays as it is. setCurrentIndex() does not emit activated, the signal the menus
// here are connected to, so the model is not called back.
void selectData(QComboBox& menu, const QString& value)
{
    const int index = menu.findData(value);
    if (index >= 0 && index != menu.currentIndex())
        menu.setCurrentIndex(index);
}

} // namespace

ProjectFactsSection::ProjectFactsSection(ProjectKnowledgeModel& model, QWidget* parent)
    : QWidget(parent), m_model(model)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new ProjectKnowledgeCard(QStringLiteral("Verified facts"), QStringLiteral("checkmark.seal"));
    outer->addWidget(card);

    auto* filters = new QHBoxLayout;
    filters->setSpacing(8);
    m_topicMenu = new QComboBox;
    m_topicMenu->setAccessibleName(QStringLiteral("Topic"));
    m_topicMenu->setFont(AppFonts::inter(11.5));
    m_topicMenu->setFixedWidth(200);
    // Stays first: sync() writes counts into the entries from index 1 on and leaves this label
    // alone.
    m_topicMenu->addItem(QStringLiteral("All topics"), QString());
    for (const QString& topic : ProjectKnowledgeTexts::topics())
        m_topicMenu->addItem(ProjectKnowledgeTexts::topicLabel(topic), topic);
    connect(m_topicMenu, &QComboBox::activated, this,
            [this](int index) { m_model.setTopicFilter(m_topicMenu->itemData(index).toString()); });
    filters->addWidget(m_topicMenu);
    m_dismissed = new QCheckBox(QStringLiteral("Show dismissed"));
    m_dismissed->setFont(AppFonts::inter(11));
    // Unlike activated and textEdited, toggled also fires when code changes the box, which is why
    // sync() blocks its signals there.
    connect(m_dismissed, &QCheckBox::toggled, this, [this](bool on) { m_model.setShowDismissed(on); });
    filters->addWidget(m_dismissed);
    filters->addStretch(1);
    m_addToggle = smallButton(QStringLiteral("Add a fact"), CardButton::Look::borderless);
    connect(m_addToggle, &QAbstractButton::clicked, this, [this] { m_model.toggleAddFact(); });
    filters->addWidget(m_addToggle);
    card->addContent(filters);

    m_form = new FormPanel;
    auto* form = new QVBoxLayout(m_form);
    form->setContentsMargins(10, 10, 10, 10);
    form->setSpacing(8);
    m_draft = new Field(QStringLiteral("A fact everyone working here should know"));
    connect(m_draft, &QLineEdit::textEdited, this, [this](const QString& text) { m_model.setFactDraft(text); });
    form->addWidget(m_draft);
    auto* formRow = new QHBoxLayout;
    formRow->setSpacing(8);
    formRow->addWidget(new ThemedLabel(QStringLiteral("Topic"), AppFonts::inter(11.5), Theme::textSecondary));
    m_formTopic = new QComboBox;
    m_formTopic->setAccessibleName(QStringLiteral("Topic"));
    m_formTopic->setFont(AppFonts::inter(11.5));
    m_formTopic->setFixedWidth(190);
    // The form has no entry for all topics, so a topic sits one index lower here than in the
    // filter: index 3 there is index 2 here. Both menus therefore go by the entry's data, not its
    // index.
    for (const QString& topic : ProjectKnowledgeTexts::topics())
        m_formTopic->addItem(ProjectKnowledgeTexts::topicLabel(topic), topic);
    connect(m_formTopic, &QComboBox::activated, this,
            [this](int index) { m_model.setFactTopic(m_formTopic->itemData(index).toString()); });
    formRow->addWidget(m_formTopic);
    m_source = new Field(QStringLiteral("Source link (optional)"));
    connect(m_source, &QLineEdit::textEdited, this, [this](const QString& text) { m_model.setFactSource(text); });
    formRow->addWidget(m_source, 1);
    m_add = smallButton(QStringLiteral("Add"), CardButton::Look::prominent);
    connect(m_add, &QAbstractButton::clicked, this, [this] { auto adding = m_model.addFact(); });
    formRow->addWidget(m_add);
    form->addLayout(formRow);
    card->addContent(m_form);

    m_empty = noRowsLine(ProjectKnowledgeModel::noFactsText);
    card->addContent(m_empty);

    // A row shows whether the project is archived too (its Dismiss or Restore).
    m_rows = new RowColumn(KeyedRows::source(
                               m_shown, [this](const ProjectKnowledgeItem& fact) { return factRow(fact); },
                               [this](const ProjectKnowledgeItem& fact) { return std::pair(fact, m_shownArchived); }),
                           /*divided=*/true);
    card->addContent(m_rows);

    m_whenShown = new SyncWhenShown(*this, [this] { sync(); });
    connect(&m_model, &ProjectKnowledgeModel::changed, this, &ProjectFactsSection::sync);
    // Gives the column its first rows even if sync() defers or finds the facts equal to the empty
    // m_shown.
    showRows();
    sync();
}

// Null when the index is outside rows() or the row was built for an archived project, as such rows
// have no button.
CardButton* ProjectFactsSection::rowAction(int row) const
{
    const QWidget* view = rows().value(row);
    return view ? view->findChild<CardButton*>(QStringLiteral("factAction")) : nullptr;
}

void ProjectFactsSection::sync()
{
    if (m_whenShown->defer())
        return;
    const bool archived = m_model.isArchived();
    if (m_model.facts() != m_shown || archived != m_shownArchived)
        showRows();
    // The menus' entries carry the counts of the last read.
    for (int i = 1; i < m_topicMenu->count(); ++i) {
        // The label is built from the entry's topic each time; adding to the text already there
        // would pile up one count after another.
        const QString topic = m_topicMenu->itemData(i).toString();
        m_topicMenu->setItemText(i, ProjectKnowledgeTexts::topicLabel(topic) + m_model.countSuffix(topic));
    }
    selectData(*m_topicMenu, m_model.topicFilter());
    if (m_dismissed->isChecked() != m_model.showDismissed()) {
        // Without the blocker, setChecked() would emit toggled and call setShowDismissed() while
        // the model's own change is still being handled.
        const QSignalBlocker quiet(m_dismissed);
        m_dismissed->setChecked(m_model.showDismissed());
    }
    m_addToggle->setVisible(!archived);
    m_addToggle->setText(m_model.addFactVisible() ? QStringLiteral("Cancel") : QStringLiteral("Add a fact"));
    m_form->setVisible(m_model.addFactVisible());
    if (m_draft->text() != m_model.factDraft())
        m_draft->setText(m_model.factDraft());
    if (m_source->text() != m_model.factSource())
        m_source->setText(m_model.factSource());
    selectData(*m_formTopic, m_model.factTopic());
    m_add->setEnabled(m_model.canAddFact());
    m_empty->setVisible(m_model.showsNoFacts());
    // Being busy is not part of what decides on showRows(): if the model turns busy with the same
    // facts, the rows stay and this loop disables their buttons. Rows built later take the state
    // in factRow().
    for (QWidget* row : m_rows->rows())
        if (CardButton* action = row->findChild<CardButton*>(QStringLiteral("factAction")))
            action->setEnabled(!m_model.busy());
}

QList<QWidget*> ProjectFactsSection::rows() const
{
    return m_rows->rows();
}

void ProjectFactsSection::showRows()
{
    // The row source reads m_shownArchived to tell whether a row is out of date, so both copies
    // are renewed before setRows().
    m_shown = m_model.facts();
    m_shownArchived = m_model.isArchived();
    m_rows->setRows(KeyedRows::identities(m_shown, [](const ProjectKnowledgeItem& fact) { return fact.id; }));
}

QWidget* ProjectFactsSection::factRow(const ProjectKnowledgeItem& fact)
{
    const auto confidence = ProjectKnowledgeTexts::confidence(fact.confidence);
    const ThemeColor& tone = toneColor(confidence.tone);
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 5, 0, 5);
    line->setSpacing(9);
    auto* glyph = new ThemedLabel(confidence.glyph, AppFonts::mono(11, QFont::Bold), tone);
    // A fixed width lets the texts of different rows start at the same place whatever the glyph.
    glyph->setFixedWidth(16);
    glyph->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    line->addWidget(glyph, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(3);
    auto* text = new ThemedLabel(fact.text, AppFonts::inter(12), fact.isDismissed() ? Theme::textFaint : Theme::textPrimary);
    text->setWordWrap(true);
    if (fact.isDismissed()) {
        // Starts from the label's own font, so family and size stay and just the strike is added.
        QFont struck = text->font();
        struck.setStrikeOut(true);
        text->setFont(struck);
    }
    column->addWidget(text);
    auto* meta = new QHBoxLayout;
    meta->setSpacing(7);
    meta->addWidget(new ThemedLabel(ProjectKnowledgeTexts::topicLabel(fact.topic), AppFonts::mono(9, QFont::Bold),
                                    Theme::textFaint));
    meta->addWidget(new ThemedLabel(confidence.label, AppFonts::inter(10), tone));
    // A fact without a source host gets no link, and one without a confirmation date gets no day;
    // the line closes up over the gap.
    if (const auto host = fact.sourceHost())
        meta->addWidget(new LinkText(*host, ProjectKnowledgeModel::sourceAddress(fact), AppFonts::inter(10), Theme::accent));
    if (fact.lastConfirmedAt)
        meta->addWidget(new ThemedLabel(ProjectKnowledgeTexts::day(*fact.lastConfirmedAt), AppFonts::inter(10),
                                        Theme::textFaint));
    meta->addStretch(1);
    column->addLayout(meta);
    line->addLayout(column, 1);
    line->addSpacing(6);

    if (!m_model.isArchived()) {
        auto* action = smallButton(fact.isDismissed() ? QStringLiteral("Restore") : QStringLiteral("Dismiss"),
                                   CardButton::Look::borderless);
        action->setObjectName(QStringLiteral("factAction"));
        action->setEnabled(!m_model.busy());
        // The lambda keeps its own copy of the fact, as m_shown can be replaced while the button
        // lives. The same call serves Dismiss and Restore, with the fact in the state the row
        // showed.
        connect(action, &QAbstractButton::clicked, this, [this, fact] { auto patching = m_model.patch(fact); });
        line->addWidget(action, 0, Qt::AlignTop);
    }
    return row;
}
