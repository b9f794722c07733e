/*
 * Builds four alternative contents up front (loading, failure, read-only brief and editor) and
 * shows the one that matches the model's state. State flows from the model to the widgets through
 * sync(), which runs on the model's change signal; buttons, shortcuts and typed text go the other
 * way, as calls on the model. The section cards and editor fields are kept in lists that follow
 * the order of ProjectBriefField::all(), and sync() fills them by index, so building and filling
 * must agree on that order. The constructor has to finish building before its first sync(), which
 * uses the widgets without null checks.
 */
#include "Views/Projects/ProjectBriefCard.h"

#include "ViewModels/Projects/ProjectBriefModel.h"
#include "Views/Projects/ProjectBriefEditorField.h"
#include "Views/Projects/ProjectBriefField.h"
#include "Views/Projects/ProjectErrorLine.h"
#include "Views/Projects/ProjectOverviewTextCard.h"
#include "Views/Widgets/AdaptiveGridLayout.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ComposerField.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/ProjectCardFrame.h"
#include "Views/Widgets/ScrollIntoView.h"
#include "Views/Widgets/SteppedText.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// The small upper-case label over a block of the brief.
ThemedLabel* sectionLabel(const QString& text)
{
    QFont font = AppFonts::mono(10, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.4);
    return new ThemedLabel(text.toUpper(), font, Theme::textFaint);
}

// "DESCRIPTION" over the stored description (or its empty text); `text` is the shown text.
QWidget* descriptionBlock(ThemedLabel*& text)
{
    // The label belongs to the SteppedText and is handed back through `text`. showDescription()
    // later climbs two parents from it to name this block, so another widget put in between would
    // take the accessible name instead.
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    column->addWidget(sectionLabel(ProjectBriefField::descriptionTitle));
    // A long description shows a step at a time.
    auto* stepped = new SteppedText(AppFonts::inter(12.5), Theme::textFaint);
    text = stepped->label();
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(stepped);
    return block;
}

// Fills a description label made by descriptionBlock(). When the label sits in a SteppedText the
// text goes through that widget, so that it can do the stepping; otherwise it is set on the label
// directly. The accessible name is read from the label and must therefore come after the text is
// set. A label with no grandparent gets its text and colour but no name.
void showDescription(ThemedLabel& label, const QString& description)
{
    const bool empty = ProjectBriefField::showsEmpty(description);
    const QString shown = empty ? ProjectBriefField::descriptionEmptyText : description;
    if (auto* stepped = qobject_cast<SteppedText*>(label.parentWidget()))
        stepped->setText(shown);
    else
        label.setText(shown);
    label.setToken(empty ? Theme::textFaint : Theme::textPrimary);
    if (QWidget* block = label.parentWidget() ? label.parentWidget()->parentWidget() : nullptr)
        block->setAccessibleName(ProjectBriefField::descriptionTitle + QStringLiteral(": ") + label.text());
}

// A rounded fill behind a row.
class FilledRow : public QWidget {
public:
    // Keeps the theme colour itself, not a resolved one; paintEvent() resolves it for this widget
    // at each paint.
    explicit FilledRow(const ThemeColor& fill, qreal radius) : m_fill(fill), m_radius(radius) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        painter.fillPath(shape, m_fill.on(this));
    }

private:
    ThemeColor m_fill;
    qreal m_radius;
};

// Puts the items into a grid in the order given. The read-only cards and the editor fields share
// it, so both follow the same cell width and spacing, which gridColumns() uses as well.
QWidget* grid(QList<QWidget*> items)
{
    auto* holder = new QWidget;
    auto* layout = new AdaptiveGridLayout(ProjectBriefCard::minCellWidth, ProjectBriefCard::cellSpacing,
                                          ProjectBriefCard::cellSpacing, holder);
    for (QWidget* item : items)
        layout->addWidget(item);
    return holder;
}

} // namespace

ProjectBriefCard::ProjectBriefCard(ProjectBriefModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(18);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(3);
    titles->addWidget(new ThemedLabel(QStringLiteral("Project brief"), AppFonts::inter(19, QFont::DemiBold),
                                      Theme::textPrimary));
    auto* subtitle = new ThemedLabel(QStringLiteral("The source of truth participants read before they work."),
                                     AppFonts::inter(12), Theme::textFaint);
    subtitle->setWordWrap(true);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    m_edit = new CardButton(QStringLiteral("Edit"), CardButton::Look::bordered, Theme::textPrimary);
    m_edit->setSymbol(QStringLiteral("pencil"));
    PlainToolTip::set(*m_edit, QStringLiteral("Edit the project description and shared context"));
    header->addWidget(m_edit, 0, Qt::AlignTop);
    column->addLayout(header);
    connect(m_edit, &QAbstractButton::clicked, this, [this] { m_model.startEditing(); });

    m_loading = buildLoading();
    m_failed = buildFailed();
    m_readOnly = buildReadOnly();
    m_editor = buildEditor();
    // The four contents share one column. A hidden widget takes no room in a box layout, so the
    // card is as tall as the content that shows.
    for (QWidget* content : {m_loading, m_failed, m_readOnly, m_editor})
        column->addWidget(content);

    m_error = new ProjectErrorLine(QStringLiteral("Project brief error: "));
    column->addWidget(m_error);
    // Takes up spare height, so the content stays at the top when the card is given more room than
    // it needs.
    column->addStretch(1);

    connect(&m_model, &ProjectBriefModel::changed, this, &ProjectBriefCard::sync);
    // Nothing is hidden until this first call; without it the four contents would show together
    // until the model's next change.
    sync();
}

QWidget* ProjectBriefCard::buildLoading()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 12, 0, 12);
    layout->setSpacing(10);
    layout->addWidget(new ThemedSpinner(Theme::accent, 14));
    layout->addWidget(new ThemedLabel(loadingText, AppFonts::inter(11.5), Theme::textFaint));
    layout->addStretch(1);
    row->setAccessibleName(loadingText);
    return row;
}

// Has a description label of its own, because a widget can sit under one parent at a time and the
// read-only brief holds the other. sync() fills both.
QWidget* ProjectBriefCard::buildFailed()
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(descriptionBlock(m_failedDescription));

    auto* row = new FilledRow(Theme::actionSurface, 11);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    auto* symbol = new SymbolView(QStringLiteral("exclamationmark.triangle.fill"), 13);
    symbol->setColor(Theme::warning);
    layout->addWidget(symbol, 0, Qt::AlignTop);
    auto* text = new ThemedLabel(failureText, AppFonts::inter(11.5), Theme::textSecondary);
    text->setWordWrap(true);
    layout->addWidget(text, 1);
    m_retry = new CardButton(QStringLiteral("Try again"), CardButton::Look::borderless, Theme::accent);
    layout->addWidget(m_retry, 0, Qt::AlignTop);
    column->addWidget(row);
    // The returned value is not looked at; the outcome reaches the card through the model's state,
    // which sync() reads.
    connect(m_retry, &QAbstractButton::clicked, this, [this] { auto retrying = m_model.retry(); });
    return box;
}

QWidget* ProjectBriefCard::buildReadOnly()
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(descriptionBlock(m_description));
    QList<QWidget*> cards;
    // Position i in m_cards belongs to position i in all(); sync() relies on this when it hands
    // out the stored values.
    for (const ProjectBriefField& field : ProjectBriefField::all()) {
        auto* card = new ProjectOverviewTextCard(field.title, field.symbol, field.emptyText);
        m_cards.append(card);
        cards.append(card);
    }
    column->addWidget(grid(cards));
    return box;
}

QWidget* ProjectBriefCard::buildEditor()
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    // Ties an editor to one text of the draft, named by a pointer to member, so that one lambda
    // serves the description and the sections alike. It also appends the editor to m_editors,
    // which makes the order of the calls matter: the description has to be bound first to get
    // index 0, and section i then lands at i + 1.
    const auto bind = [this](ProjectBriefEditorField* editor, QString ProjectOverview::*path) {
        connect(editor, &ProjectBriefEditorField::edited, this,
                [this, path](const QString& text) { m_model.setDraftText(path, text); });
        m_editors.append(editor);
    };
    auto* description =
        new ProjectBriefEditorField(ProjectBriefField::descriptionTitle, ProjectBriefField::descriptionHint, 96);
    bind(description, &ProjectOverview::description);
    column->addWidget(description);
    QList<QWidget*> fields;
    for (const ProjectBriefField& field : ProjectBriefField::all()) {
        auto* editor = new ProjectBriefEditorField(field.title, field.hint, 105);
        bind(editor, field.path);
        fields.append(editor);
    }
    column->addWidget(grid(fields));

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    // Save and the limit label start without text; sync() fills them in while the editor shows.
    m_save = new CardButton(QString(), CardButton::Look::prominent, Theme::accent);
    m_cancel = new CardButton(QStringLiteral("Cancel"), CardButton::Look::bordered, Theme::textPrimary);
    m_limit = new ThemedLabel(QString(), AppFonts::mono(9.5), Theme::textFaint);
    actions->addWidget(m_save);
    actions->addWidget(m_cancel);
    actions->addStretch(1);
    actions->addWidget(m_limit);
    column->addLayout(actions);

    // Shared by the button and the shortcuts. The check is needed for the shortcuts, which still
    // fire while the Save button is disabled.
    const auto save = [this] {
        if (m_model.canSave())
            auto saving = m_model.save();
    };
    connect(m_save, &QAbstractButton::clicked, this, save);
    connect(m_cancel, &QAbstractButton::clicked, this, [this] { m_model.cancelEditing(); });
    // Qt reports the main Return key and the keypad's Enter as different keys, so each gets its
    // own shortcut.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(keys, box);
        // Limits the shortcut to times when the focus is in the editor or one of its children, so
        // the same keys stay free for the rest of the window.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, save);
    }
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), box);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { m_model.cancelEditing(); });
    return box;
}

// Readiness is tested first, so an editing state counts only once the profile is ready. Not ready
// with a failed load gives failed, not ready without one gives loading; ready gives editor or
// readOnly.
ProjectBriefCard::Content ProjectBriefCard::content() const
{
    if (!m_model.isReady())
        return m_model.loadFailed() ? Content::failed : Content::loading;
    return m_model.isEditing() ? Content::editor : Content::readOnly;
}

// While loading or editing this returns the read-only label's text, although that label is hidden
// then.
QString ProjectBriefCard::descriptionShown() const
{
    return content() == Content::failed ? m_failedDescription->text() : m_description->text();
}

// Visibility is asked relative to the card, so the answer holds even while the card itself is not
// on screen.
QString ProjectBriefCard::errorText() const
{
    return m_error->isVisibleTo(this) ? m_error->text() : QString();
}

// The 20 repeats the side margins set in the constructor and has to change with them. At a width
// of 700 the grids get 660: room for two cells of 300 and the gap of 12 (612), but not for three
// (924).
int ProjectBriefCard::gridColumns() const
{
    const int inner = width() - 2 * 20;
    return AdaptiveGridLayout::columnCount(inner, minCellWidth, cellSpacing);
}

void ProjectBriefCard::sync()
{
    const Content shown = content();
    // True just for the call that turns to the editor. Later changes while editing, such as a save
    // starting, must not pull the keyboard back to the first field.
    const bool opening = shown == Content::editor && m_shown != Content::editor;
    // The editor closing under the owner's Save leaves the card's lower edge where it stood,
    // rather than the page scrolled past a brief that got shorter.
    if (m_shown == Content::editor && shown != Content::editor)
        ScrollIntoView::keepLowerEdge(*this);
    // Overwritten only after the comparisons above, which need the content of the previous call.
    m_shown = shown;
    m_loading->setVisible(shown == Content::loading);
    m_failed->setVisible(shown == Content::failed);
    m_readOnly->setVisible(shown == Content::readOnly);
    m_editor->setVisible(shown == Content::editor);
    m_edit->setVisible(m_model.canEdit());

    const ProjectOverview& stored = m_model.overview();
    // Both labels are filled whatever content shows, so either one is current when its block
    // appears.
    showDescription(*m_description, stored.description);
    showDescription(*m_failedDescription, stored.description);
    const QList<ProjectBriefField>& fields = ProjectBriefField::all();
    for (qsizetype i = 0; i < fields.size(); ++i)
        m_cards.at(i)->setValue(stored.*fields.at(i).path);

    // The fields take the draft only while they show: a long brief is laid out in an editor
    // when the owner edits it, not each time the project opens.
    // So do the limit and Save, which measure the whole draft.
    if (shown == Content::editor) {
        const ProjectOverview& draft = m_model.draft();
        m_editors.at(0)->setText(draft.description);
        // Index 0 is the description, so the sections are shifted by one: the first section goes
        // to editor 1, the second to editor 2.
        for (qsizetype i = 0; i < fields.size(); ++i)
            m_editors.at(i + 1)->setText(draft.*fields.at(i).path);
        m_save->setText(m_model.isSaving() ? QStringLiteral("Saving\u2026") : QStringLiteral("Save overview"));
        m_save->setEnabled(m_model.canSave());
        m_cancel->setEnabled(!m_model.isSaving());
        const ProjectOverviewCodec::StorageSize size = m_model.draftSize();
        m_limit->setText(ProjectBriefModel::limitLabel(size, QLocale()));
        // The colour follows the size alone; whether Save is enabled is the model's answer in
        // canSave().
        m_limit->setToken(size.fits() ? Theme::textFaint : Theme::danger);
    }

    // Outside the editor branch, because the error line can stand under each of the four contents.
    m_error->setError(m_model.error());

    // "Edit" goes away as the editor opens: the keyboard goes on in the first field.
    if (opening)
        m_editors.first()->field()->setFocus(Qt::OtherFocusReason);
}

void ProjectBriefCard::paintEvent(QPaintEvent*)
{
    ProjectCardFrame::paint(*this);
}
