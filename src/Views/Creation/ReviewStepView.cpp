/*
 * Builds the review page from the view model's draft and writes name edits back to it. rebuild()
 * replaces the whole page: employeeBlocks() or teamBlocks() fills m_blocks in reading order,
 * syncError() appends a failure as the last block, and placeBlocks() spreads the blocks over the
 * grid for the width at hand. Name changes and errors go through the sync methods instead, which
 * touch only their own widgets. Pointers to widgets that not every page has are null when the
 * current page lacks them, and null is what the sync methods and getters check.
 */
#include "Views/Creation/ReviewStepView.h"

#include "Models/Text/ShownText.h"

#include "Models/Creation/DraftReviewText.h"
#include "Models/Teams/GroupSlug.h"
#include "Models/Foundation/NonEmpty.h"
#include "Models/Creation/WorkContractRow.h"
#include "ViewModels/Creation/CreateAgentViewModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Media/AvatarView.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Creation/ContractRowView.h"
#include "Views/Creation/DraftChip.h"
#include "Views/Creation/DraftStepRow.h"
#include "Views/Widgets/FlowLayout.h"
#include "Views/Markdown/MarkdownText.h"
#include "Views/Widgets/SettingsBlock.h"
#include "Views/Widgets/SettingsCard.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Creation/TeamMemberRowView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"
#include "Views/Creation/WorkerScheduleBlock.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using Kind = CreateAgentViewModel::Kind;
using Step = CreateAgentViewModel::Step;

namespace {

// A name typed in place: 15-point Inter semibold, no frame, no background, no inset.
ThemedLineEdit* inPlaceNameField(const QString& placeholder)
{
    // Made without a parent; the layout it is added to gives it one.
    auto* field = new ThemedLineEdit(placeholder, AppFonts::inter(15, QFont::DemiBold));
    field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; }"));
    return field;
}

// One line of text shortened in the middle when it does not fit; the whole text as help.
class MiddleElidedLabel : public ThemedLabel {
public:
    // Keeps the whole text in m_full and shortens it only while painting, so the cut follows the
    // width after each resize.
    MiddleElidedLabel(const QString& text, const QFont& font, const ThemeColor& token)
        : ThemedLabel(text, font, token)
        , m_full(text)
    {
        PlainToolTip::set(*this, text);
        setMinimumWidth(40);
        // Ignored takes the text's length out of the layout: a long address can't widen its card,
        // and the label gets the width its row has left, but no less than 40.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(color());
        painter.setFont(font());
        const QString shown = fontMetrics().elidedText(ShownText::line(m_full), Qt::ElideMiddle, width());
        painter.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft, shown);
    }

private:
    QString m_full;
};

// Wrapping prose in a card: 12.5-point Inter in the secondary colour, padded by 16, its
// lines `extra` points further apart than the font's own.
QWidget* prose(const QString& text, qreal extra = 0)
{
    auto* label = new ThemedLabel(text, AppFonts::inter(12.5), Theme::textSecondary);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setContentsMargins(16, 16, 16, 16);
    // The size 12.5 is given again here and has to stay equal to the label's font above. With no
    // extra spacing the label keeps the text it was made with.
    if (extra > 0)
        ContractRowView::setSpacedText(*label, text, 12.5, extra);
    return label;
}

// A padded column of rows.
QWidget* padded(int padding, int spacing, QVBoxLayout** column)
{
    // Returns the box for the card and, through column, the layout that takes the rows. column is
    // written without a check, so it must point to a variable.
    auto* box = new QWidget;
    *column = new QVBoxLayout(box);
    (*column)->setContentsMargins(padding, padding, padding, padding);
    (*column)->setSpacing(spacing);
    return box;
}

// Chips in a wrapping row, padded by 14.
QWidget* chipFlow(const QList<QWidget*>& chips)
{
    auto* box = new QWidget;
    auto* flow = new FlowLayout(7, 7, Qt::AlignLeft, box);
    flow->setContentsMargins(14, 14, 14, 14);
    for (QWidget* chip : chips)
        flow->addWidget(chip);
    return box;
}

// The page under the grid, which draws the shadows of its cards.
class ReviewPage : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // A widget can't paint outside its own rectangle, so the shadow around a card has to come
        // from the widget beneath it.
        SettingsCard::paintShadows(painter, this);
    }
};

// A block of the grid: its caption over a settings card that holds the content.
SettingsBlock* captionedCard(const QString& caption, QWidget* content)
{
    return new SettingsBlock(caption, new SettingsCard({content}));
}

} // namespace

// A change of kind, draft, team draft or mode can change which blocks exist, so it rebuilds the
// page; names and errors have slots that leave the page standing. The closing rebuild() creates
// m_page, m_grid and the titles, which other methods use without a check.
ReviewStepView::ReviewStepView(CreateAgentViewModel& vm, QWidget* parent) : QScrollArea(parent), m_vm(vm)
{
    setFrameShape(QFrame::NoFrame);
    // The page follows the viewport's width, from which placeBlocks() works out the columns.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);

    for (auto changed : {&CreateAgentViewModel::kindChanged, &CreateAgentViewModel::draftChanged,
                         &CreateAgentViewModel::teamDraftChanged, &CreateAgentViewModel::modeChanged})
        connect(&m_vm, changed, this, &ReviewStepView::rebuild);
    // A failure only adds, changes or takes away the last cell: the rows the user unfolded
    // and the field being typed in stay as they are.
    connect(&m_vm, &CreateAgentViewModel::errorChanged, this, &ReviewStepView::syncError);
    // Entering the review builds the page from the current state; a move to another step leaves it
    // as it is.
    connect(&m_vm, &CreateAgentViewModel::stepChanged, this, [this] {
        if (m_vm.step() == Step::Review)
            rebuild();
    });
    connect(&m_vm, &CreateAgentViewModel::editedNameChanged, this, &ReviewStepView::syncName);
    connect(&m_vm, &CreateAgentViewModel::editedTeamNameChanged, this, &ReviewStepView::syncTeamAddress);
    rebuild();
}

// Anything held only by the old widgets is lost here, such as the focus and the cursor, which is
// why typing a name must not lead here.
void ReviewStepView::rebuild()
{
    // The old page may hold the control whose signal led here: it goes once that returns.
    if (QWidget* old = takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    // These point into the old page. Null tells the sync methods and getters that the new page has
    // no such widget, and 0 columns differs from every count placeBlocks() can reach, so it can't
    // skip the new grid.
    m_blocks.clear();
    m_columns = 0;
    m_nameField = nullptr;
    m_teamNameField = nullptr;
    m_avatar = nullptr;
    m_typeLine = nullptr;
    m_addressPreview = nullptr;
    m_error = nullptr;
    m_schedule = nullptr;

    m_page = new ReviewPage;
    m_page->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(m_page);
    column->setSpacing(22);
    auto* header = new QVBoxLayout;
    header->setSpacing(5);
    // The kind alone is not enough: teamBlocks() reads the team draft without a check, so while
    // there is none the employee page is built.
    const bool team = m_vm.kind() == Kind::Team && m_vm.teamDraft();
    m_title = new ThemedLabel(team ? QStringLiteral("Review team") : QStringLiteral("Review employee"),
                              AppFonts::inter(24, QFont::DemiBold), Theme::textPrimary);
    m_subtitle = new ThemedLabel(team ? QStringLiteral("Confirm ownership, hand-offs and the final roster.")
                                      : QStringLiteral("Confirm the role, work contract and runtime settings."),
                                 AppFonts::inter(13), Theme::textSecondary);
    m_subtitle->setWordWrap(true);
    header->addWidget(m_title);
    header->addWidget(m_subtitle);
    column->addLayout(header);
    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(columnGap);
    m_grid->setVerticalSpacing(rowGap);
    column->addLayout(m_grid);
    column->addStretch(1);

    if (team)
        teamBlocks();
    else
        employeeBlocks();
    setWidget(m_page);
    // m_error is null by now, so a standing error gets a fresh label, added after the other blocks
    // and therefore in the last cell.
    syncError();
    // Needed when there is no error, as syncError() then returns before placing anything. With an
    // error the cells are already placed, and this call only sets the margins again.
    placeBlocks();
}

// Brings the error label in line with the view model: new text in the label that is there, a new
// label, a label taken away, or nothing to do. Only adding and taking away go on to lay out the
// cells.
void ReviewStepView::syncError()
{
    const std::optional<QString>& error = m_vm.error();
    if (error && m_error) {
        m_error->setText(*error);
        return;
    }
    if (error) {
        m_error = new ThemedLabel(*error, AppFonts::inter(12.5), Theme::danger);
        m_error->setWordWrap(true);
        addBlock(m_error);
    } else if (m_error) {
        m_grid->removeWidget(m_error);
        m_blocks.removeOne(m_error);
        // Deleted at once, after the grid and m_blocks have let go of it; the exchange clears the
        // member before the label goes.
        delete std::exchange(m_error, nullptr);
    } else {
        return;
    }
    m_columns = 0; // the cells move: lay them out anew
    placeBlocks();
}

// Only notes the block; placeBlocks() gives it its cell. The order of the calls is the order on
// the page.
void ReviewStepView::addBlock(QWidget* block)
{
    m_blocks << block;
}

// Works without a draft too: the name card and, for a worker, the schedule are then the only
// blocks. With a draft, a card is added only when there is content for it, so a missing field
// leaves no empty card.
void ReviewStepView::employeeBlocks()
{
    const std::optional<AgentDraft>& draft = m_vm.draft();
    // Any mode other than employee counts as a worker, which decides on the pipeline and the
    // schedule below.
    const bool worker = m_vm.mode() != QLatin1String("employee");

    // The name card.
    auto* card = new QWidget;
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(13);
    // The avatar goes by finalName() and the field by editedName(); syncName() keeps the same
    // split.
    const QString name = m_vm.finalName();
    m_avatar = new AvatarView(GroupSlug::dicebearURL(name), name, 40, false);
    row->addWidget(m_avatar, 0, Qt::AlignVCenter);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    m_nameField = inPlaceNameField(QStringLiteral("Employee name"));
    m_nameField->setText(m_vm.editedName());
    CreateAgentViewModel* flow = &m_vm;
    // textEdited is sent for the user's typing and not for setText(), so syncName() can write the
    // field without the text coming back as an edit.
    connect(m_nameField, &QLineEdit::textEdited, this, [flow](const QString& text) { flow->setEditedName(text); });
    names->addWidget(m_nameField);
    auto* typeRow = new QHBoxLayout;
    typeRow->setSpacing(7);
    m_typeLine = new ClampedLabel(DraftReviewText::employeeTypeLine(m_vm.mode(), draft), AppFonts::mono(10.5),
                                  Theme::textSecondary, 2);
    typeRow->addWidget(m_typeLine);
    if (draft && nonEmpty(draft->responseLanguage))
        typeRow->addWidget(new ThemedLabel(draft->responseLanguage->toUpper(), ContractRowView::captionFont(9, 0.6),
                                           Theme::textFaint));
    typeRow->addStretch();
    names->addLayout(typeRow);
    row->addLayout(names, 1);
    addBlock(captionedCard(QStringLiteral("Name"), card));

    if (draft) {
        if (nonEmpty(draft->description))
            addBlock(captionedCard(QStringLiteral("About"), prose(*draft->description, 3)));
        const QList<WorkContractRow> contract = qxWorkContractRows(draft->workProfile);
        if (!contract.isEmpty()) {
            QVBoxLayout* rows = nullptr;
            QWidget* box = padded(16, 12, &rows);
            for (const WorkContractRow& line : contract)
                rows->addWidget(new ContractRowView(line.label, line.value));
            addBlock(captionedCard(QStringLiteral("Work contract"), box));
        }
        if (nonEmpty(draft->systemPrompt))
            addBlock(captionedCard(QStringLiteral("How it works"), prose(*draft->systemPrompt)));
        const QList<GeneratedSkill> skills = DraftReviewText::completeSkills(draft->skills);
        // Judged after completeSkills(), so a draft of which no skill is left gets no card.
        if (!skills.isEmpty()) {
            QList<QWidget*> chips;
            for (const GeneratedSkill& skill : skills)
                chips << DraftChip::skill(skill, 12, 11, 6);
            addBlock(captionedCard(QStringLiteral("Skills"), chipFlow(chips)));
        }
        // A missing list counts as an empty one; either a text or a link is enough for the card.
        const QStringList urls = draft->knowledgeUrls.value_or(QStringList());
        if (nonEmpty(draft->knowledgeBase) || !urls.isEmpty()) {
            QVBoxLayout* lines = nullptr;
            QWidget* box = padded(14, 8, &lines);
            auto* summary = new QHBoxLayout;
            summary->setSpacing(8);
            auto* books = new SymbolView(QStringLiteral("books.vertical"), 12);
            books->setColor(Theme::accent);
            summary->addWidget(books);
            auto* summaryText =
                new ThemedLabel(DraftReviewText::knowledgeSummary(draft->knowledgeBase, draft->knowledgeUrls),
                                AppFonts::inter(12.5), Theme::textSecondary);
            summaryText->setObjectName(QStringLiteral("knowledgeSummary"));
            summary->addWidget(summaryText, 1);
            lines->addLayout(summary);
            // At most maxLinkRows addresses get a row, while the summary above is made from the
            // full list.
            for (const QString& url : urls.mid(0, maxLinkRows)) {
                auto* link = new QHBoxLayout;
                link->setSpacing(6);
                auto* glyph = new SymbolView(QStringLiteral("link"), 9);
                glyph->setColor(Theme::textFaint);
                link->addWidget(glyph);
                auto* address = new MiddleElidedLabel(url, AppFonts::mono(10.5), Theme::textSecondary);
                address->setObjectName(QStringLiteral("knowledgeLink"));
                link->addWidget(address, 1);
                lines->addLayout(link);
            }
            addBlock(captionedCard(QStringLiteral("Knowledge"), box));
        }
        if (draft->tools && !draft->tools->isEmpty()) {
            QList<QWidget*> chips;
            for (const QString& tool : *draft->tools)
                chips << DraftChip::tool(tool);
            addBlock(captionedCard(QStringLiteral("Tools"), chipFlow(chips)));
        }
        const QList<DraftStep> steps = draft->displaySteps();
        if (worker && !steps.isEmpty()) {
            auto* box = new QWidget;
            auto* rows = new QVBoxLayout(box);
            rows->setContentsMargins(0, 0, 0, 0);
            rows->setSpacing(0);
            for (const DraftStep& step : steps) {
                // Goes by the step's own number, not its place in the loop: index 1 gets no line
                // above it, 2 and higher do.
                if (step.index >= 2)
                    rows->addWidget(new OrvDivider);
                rows->addWidget(new DraftStepRow(step));
            }
            addBlock(captionedCard(QStringLiteral("Pipeline"), box));
        }
    }
    // Stands outside the draft's branch, as the block is made from the view model and needs no
    // draft here.
    if (worker) {
        m_schedule = new WorkerScheduleBlock(m_vm);
        addBlock(captionedCard(QStringLiteral("Schedule"), m_schedule));
    }
}

// Needs a team draft, which rebuild() has checked before it calls this.
void ReviewStepView::teamBlocks()
{
    const TeamDraft& team = *m_vm.teamDraft();

    QVBoxLayout* nameColumn = nullptr;
    QWidget* nameBox = padded(16, 5, &nameColumn);
    m_teamNameField = inPlaceNameField(QStringLiteral("Team name"));
    m_teamNameField->setText(m_vm.editedTeamName());
    CreateAgentViewModel* flow = &m_vm;
    connect(m_teamNameField, &QLineEdit::textEdited, this,
            [flow](const QString& text) { flow->setEditedTeamName(text); });
    nameColumn->addWidget(m_teamNameField);
    m_addressPreview = new ThemedLabel({}, AppFonts::mono(10), Theme::textFaint);
    m_addressPreview->setWordWrap(true);
    nameColumn->addWidget(m_addressPreview);
    addBlock(captionedCard(QStringLiteral("Team name"), nameBox));
    // Fills the preview for the first time. The field and the preview must both exist by now,
    // since syncTeamAddress() checks only the field.
    syncTeamAddress();

    if (nonEmpty(team.tagline))
        addBlock(captionedCard(QStringLiteral("Mission"), prose(*team.tagline)));
    if (nonEmpty(team.summary)) {
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(16, 16, 16, 16);
        column->addWidget(new MarkdownText(DraftReviewText::cleanedPipeline(*team.summary)));
        addBlock(captionedCard(QStringLiteral("How the pipeline works"), box));
    }
    // A draft without members still gets the card, with a count of 0 in its caption and no rows.
    const QList<TeamMemberDraft> members = team.members.value_or(QList<TeamMemberDraft>());
    auto* roster = new QWidget;
    auto* rows = new QVBoxLayout(roster);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (qsizetype i = 0; i < members.size(); ++i) {
        if (i > 0)
            rows->addWidget(new OrvDivider);
        rows->addWidget(new TeamMemberRowView(members[i]));
    }
    addBlock(captionedCard(QStringLiteral("Members \u00B7 %1").arg(members.size()), roster));
}

// Runs after a rebuild, when an error comes or goes, and on each resize. The margins follow every
// width; the cells are moved only when the column count changes or m_columns was set to 0.
void ReviewStepView::placeBlocks()
{
    // 64 is twice the smallest side margin, the 32 below.
    const int width = std::max(0, viewport()->width() - 64);
    const int available = std::min(width, maxColumnWidth);
    // n columns need n cells and n - 1 gaps, so one more gap on the available width makes the
    // division come out whole. With cells of 300 and gaps of 20, 620 gives 640 / 320 = 2 columns,
    // and 619 gives 1.
    const int columns = std::max(1, (available + columnGap) / (minCellWidth + columnGap));
    // A viewport 200 wider than maxColumnWidth leaves 100 on either side, which centres the
    // content; a narrow one keeps 32.
    const int side = std::max(32, (viewport()->width() - maxColumnWidth) / 2);
    m_page->layout()->setContentsMargins(side, 30, side, 30);
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (QWidget* block : std::as_const(m_blocks))
        m_grid->removeWidget(block);
    // Going down to one column takes the stretch from the second; left in place, it would give the
    // empty column a share of the width.
    for (int c = 0; c < 2; ++c)
        m_grid->setColumnStretch(c, c < columns ? 1 : 0);
    // Filled row by row: with two columns, block 3 lands in row 1, column 1. Aligned to the top, a
    // short block keeps its height beside a taller one.
    for (qsizetype i = 0; i < m_blocks.size(); ++i)
        m_grid->addWidget(m_blocks[i], int(i / columns), int(i % columns), Qt::AlignTop);
}

void ReviewStepView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    placeBlocks();
}

void ReviewStepView::syncName()
{
    if (!m_nameField)
        return;
    // While the user types, the field already holds the new text, and setting it again would move
    // the cursor to the end. Only a change from elsewhere is written.
    if (m_nameField->text() != m_vm.editedName())
        m_nameField->setText(m_vm.editedName());
    const QString name = m_vm.finalName();
    // m_avatar needs no check of its own: employeeBlocks() makes it together with the field.
    m_avatar->setUrlString(GroupSlug::dicebearURL(name));
    m_avatar->setName(name);
}

// Does nothing on the employee page. The preview is set on each call, as the slug comes from the
// view model and not from the field.
void ReviewStepView::syncTeamAddress()
{
    if (!m_teamNameField)
        return;
    if (m_teamNameField->text() != m_vm.editedTeamName())
        m_teamNameField->setText(m_vm.editedTeamName());
    m_addressPreview->setText(QStringLiteral("Becomes the URL: /team/") + m_vm.teamAddressSlug());
}

QString ReviewStepView::title() const
{
    return m_title->text();
}

QString ReviewStepView::subtitle() const
{
    return m_subtitle->text();
}

// One entry for each block, in page order. The error label is no SettingsBlock and gives an empty
// string, so the positions still match m_blocks.
QStringList ReviewStepView::captions() const
{
    QStringList out;
    for (QWidget* block : m_blocks) {
        auto* settings = qobject_cast<SettingsBlock*>(block);
        out << (settings ? settings->caption() : QString());
    }
    return out;
}

// Compares the whole caption, so the roster is found only with its count in it; null when nothing
// matches.
SettingsBlock* ReviewStepView::block(const QString& caption) const
{
    for (QWidget* block : m_blocks) {
        if (auto* settings = qobject_cast<SettingsBlock*>(block); settings && settings->caption() == caption)
            return settings;
    }
    return nullptr;
}

// Empty on the team page, which has no type line.
QString ReviewStepView::typeLine() const
{
    return m_typeLine ? m_typeLine->text() : QString();
}

QStringList ReviewStepView::typeLineShown() const
{
    return m_typeLine ? m_typeLine->shownLines() : QStringList();
}

QString ReviewStepView::addressPreview() const
{
    return m_addressPreview ? m_addressPreview->text() : QString();
}

QString ReviewStepView::errorText() const
{
    return m_error ? m_error->text() : QString();
}

// Looks for the start of the caption, because the count after it varies. The rows are searched for
// at any depth in the card's content; the employee page has no such block and gives an empty list.
QList<TeamMemberRowView*> ReviewStepView::memberRows() const
{
    SettingsBlock* members = nullptr;
    for (QWidget* block : m_blocks) {
        if (auto* settings = qobject_cast<SettingsBlock*>(block);
            settings && settings->caption().startsWith(QStringLiteral("Members")))
            members = settings;
    }
    return members ? members->content()->findChildren<TeamMemberRowView*>() : QList<TeamMemberRowView*>();
}
