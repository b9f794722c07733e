/*
 * Shows a project's people and passes every user action to the model, which holds the list, the
 * filters and the loading state. The constructor builds all widgets once. After that,
 * contactsChanged refills the assignee picker and the rows, and statusChanged runs follow(), which
 * brings the page, counters, checkbox and error line in step with the model. rebuildRows() ends in
 * follow() too, so a change of contacts refreshes everything. Show and hide events tell the model
 * when the tab appears and disappears, paired through m_shown.
 */
#include "Views/Contacts/ProjectContactsTab.h"

#include "ViewModels/Contacts/ProjectContactsTabModel.h"
#include "Views/Contacts/ProjectContactRow.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/OutlinedCard.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// The search field's rounded box.
class SearchBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { OutlinedCard::paint(*this, 8); }
};

// Every tone without a case of its own ends at the primary colour. The result is a reference to a
// theme token, so no copy is made.
const ThemeColor& toneColor(ProjectContactsTabModel::Tone tone)
{
    switch (tone) {
    case ProjectContactsTabModel::Tone::Warning:
        return Theme::warning;
    case ProjectContactsTabModel::Tone::Secondary:
        return Theme::textSecondary;
    case ProjectContactsTabModel::Tone::Primary:
        break;
    }
    return Theme::textPrimary;
}

ThemedLabel* wrapped(const QString& text, const QFont& font, const ThemeColor& token, QWidget* parent)
{
    auto* label = new ThemedLabel(text, font, token, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

ProjectContactsTab::ProjectContactsTab(ProjectContactsTabModel* model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("projectContactsTab"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    outer->setSpacing(10);

    auto* toolbar = new QHBoxLayout;
    toolbar->setSpacing(8);
    auto* box = new SearchBox(this);
    box->setFixedHeight(27);
    box->setMinimumWidth(200);
    auto* searchRow = new QHBoxLayout(box);
    searchRow->setContentsMargins(9, 0, 9, 0);
    searchRow->setSpacing(6);
    auto* glass = new SymbolView(QStringLiteral("magnifyingglass"), 10, box);
    glass->setColor(Theme::textFaint);
    searchRow->addWidget(glass);
    auto* search = new ThemedLineEdit(QStringLiteral("Search people\u2026"), AppFonts::inter(12), box);
    search->setObjectName(QStringLiteral("peopleSearch"));
    search->setFrame(false);
    m_search = search;
    searchRow->addWidget(search, 1);
    toolbar->addWidget(box, 1);

    m_picker = new QComboBox(this);
    m_picker->setObjectName(QStringLiteral("assigneePicker"));
    m_picker->setFixedWidth(150);
    m_picker->setFont(AppFonts::inter(11.5));
    // Stays hidden until rebuildPicker() finds assignees to choose from.
    m_picker->hide();
    toolbar->addWidget(m_picker);

    m_waiting = new QCheckBox(QStringLiteral("Waiting for a reply"), this);
    m_waiting->setObjectName(QStringLiteral("waitingOnly"));
    m_waiting->setFont(AppFonts::inter(11.5));
    toolbar->addWidget(m_waiting);

    m_import = new CardButton(QStringLiteral("Import file"), CardButton::Look::borderless, Theme::link, this);
    m_import->setObjectName(QStringLiteral("importFile"));
    m_import->setSymbol(QStringLiteral("square.and.arrow.down"));
    m_import->setFont(AppFonts::inter(11.5, QFont::Medium));
    m_import->setCursor(Qt::PointingHandCursor);
    toolbar->addWidget(m_import);
    toolbar->addStretch(1);
    m_busy = new ThemedSpinner(Theme::textSecondary, 12, this);
    m_busy->setObjectName(QStringLiteral("peopleBusy"));
    toolbar->addWidget(m_busy);
    outer->addLayout(toolbar);

    m_counters = new QHBoxLayout;
    m_counters->setSpacing(14);
    // The stretch goes in first and stays last: follow() inserts the counter cells in front of it,
    // which keeps them to the left.
    m_counters->addStretch(1);
    outer->addLayout(m_counters);

    auto* pages = new QWidget(this);
    m_pages = new QStackedLayout(pages);
    m_signIn = wrapped(ProjectContactsTabModel::signInText, AppFonts::inter(12), Theme::textSecondary, pages);
    m_signIn->setObjectName(QStringLiteral("peopleSignIn"));
    static_cast<ThemedLabel*>(m_signIn)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The first page added becomes the current one, so the sign-in text is what stands here until
    // follow() picks a page.
    m_pages->addWidget(m_signIn);

    m_spinner = new QWidget(pages);
    auto* spinRow = new QHBoxLayout(m_spinner);
    spinRow->setContentsMargins(20, 20, 20, 20);
    spinRow->addStretch(1);
    spinRow->addWidget(new ThemedSpinner(Theme::green, 20, m_spinner), 0, Qt::AlignTop);
    spinRow->addStretch(1);
    m_pages->addWidget(m_spinner);

    auto* scroll = new QScrollArea(pages);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* listPage = new QWidget(scroll);
    m_rowsColumn = new QVBoxLayout(listPage);
    m_rowsColumn->setContentsMargins(0, 0, 0, 0);
    m_rowsColumn->setSpacing(7);
    m_more = new CardButton(QStringLiteral("Load more"), CardButton::Look::borderless, Theme::link, listPage);
    m_more->setObjectName(QStringLiteral("loadMore"));
    m_more->setFont(AppFonts::inter(11.5, QFont::Medium));
    m_more->setCursor(Qt::PointingHandCursor);
    // The button and the stretch below it must stay the last items of this column. rebuildRows()
    // counts its insert positions from 0 and so keeps the rows above them.
    m_rowsColumn->addWidget(m_more, 0, Qt::AlignLeft);
    m_rowsColumn->addStretch(1);
    scroll->setWidget(listPage);
    m_listPage = listPage;
    m_list = scroll;
    m_pages->addWidget(m_list);

    m_emptyPage = new QWidget(pages);
    auto* emptyColumn = new QVBoxLayout(m_emptyPage);
    emptyColumn->setContentsMargins(0, 0, 0, 0);
    m_empty = wrapped(QString(), AppFonts::inter(12), Theme::textSecondary, m_emptyPage);
    m_empty->setObjectName(QStringLiteral("peopleEmpty"));
    emptyColumn->addWidget(m_empty);
    emptyColumn->addStretch(1);
    m_pages->addWidget(m_emptyPage);
    outer->addWidget(pages, 1);

    m_error = wrapped(QString(), AppFonts::inter(11.5), Theme::danger, this);
    m_error->setObjectName(QStringLiteral("peopleError"));
    m_error->hide();
    outer->addWidget(m_error);

    // Without a model the widgets exist but nothing is connected, and the two rebuild calls below
    // return at once.
    if (m_model) {
        // The starting values are set before the signals are connected, so filling the controls
        // does not call back into the model.
        search->setText(m_model->query());
        m_waiting->setChecked(m_model->waitingOnly());
        // textEdited comes only from the user's own edits, not from setText(). The query goes to
        // the model with each edit, while this tab asks for a load on Return.
        connect(search, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (m_model)
                m_model->setQuery(text);
        });
        connect(search, &QLineEdit::returnPressed, this, [this] {
            if (m_model)
                auto loading = m_model->load();
        });
        // activated comes only from a user's choice, so setting the index in code does not change
        // the filter. The filter is the entry's data, not its visible text.
        connect(m_picker, &QComboBox::activated, this, [this](int index) {
            if (m_model && index >= 0)
                m_model->setAssigneeFilter(m_picker->itemData(index).toString());
        });
        // toggled also comes when code changes the box, which is why follow() blocks the signal
        // while it sets the state.
        connect(m_waiting, &QCheckBox::toggled, this, [this](bool on) {
            if (m_model)
                m_model->setWaitingOnly(on);
        });
        connect(m_import, &QAbstractButton::clicked, m_model, &ProjectContactsTabModel::requestImport);
        connect(m_more, &QAbstractButton::clicked, this, [this] {
            if (m_model)
                auto loading = m_model->loadMore();
        });
        // Both rebuilds are needed, because the assignees fill the picker and are also part of
        // each row's inputs.
        connect(m_model, &ProjectContactsTabModel::contactsChanged, this, [this] {
            rebuildPicker();
            rebuildRows();
        });
        connect(m_model, &ProjectContactsTabModel::statusChanged, this, &ProjectContactsTab::follow);
    }
    rebuildPicker();
    rebuildRows();
}

// Gives the model its disappear() when the tab is destroyed while shown. Once the QWidget
// destructor runs, this class's hideEvent() can no longer be reached, so the call has to be made
// here.
ProjectContactsTab::~ProjectContactsTab()
{
    if (m_model && m_shown)
        m_model->disappear();
}

QLineEdit* ProjectContactsTab::searchField() const
{
    return m_search;
}

// Reads the page from the stacked layout itself, so there is no second state to keep in step.
// Whatever is not one of the three tested widgets counts as Empty.
ProjectContactsTab::Page ProjectContactsTab::page() const
{
    QWidget* shown = m_pages->currentWidget();
    if (shown == m_signIn)
        return Page::SignIn;
    if (shown == m_spinner)
        return Page::Spinner;
    if (shown == m_list)
        return Page::Rows;
    return Page::Empty;
}

// Looks only among the rows now listed, by the contact's id, and gives null when none matches. The
// pointer should not be kept, since the next rebuildRows() may replace the row.
ProjectContactRow* ProjectContactsTab::rowOf(const QString& contactID) const
{
    for (ProjectContactRow* row : m_rows)
        if (row->inputs().contact.id == contactID)
            return row;
    return nullptr;
}

// Joins the two parallel lists by position: the number "12" and the word "sent" read "12 sent".
// follow() fills and clears both lists together, so one index fits both.
QStringList ProjectContactsTab::counterTexts() const
{
    QStringList texts;
    for (qsizetype i = 0; i < m_counterNumbers.size(); ++i)
        texts.append(m_counterNumbers.at(i)->text() + QLatin1Char(' ') + m_counterWords.at(i)->text());
    return texts;
}

void ProjectContactsTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimised window, and do
    // not count as appearing. m_shown keeps a second show from calling appear() twice.
    if (event->spontaneous() || m_shown || !m_model)
        return;
    m_shown = true;
    m_model->appear();
}

void ProjectContactsTab::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The mirror of showEvent(): minimising the window is not a disappearance, and a hide without
    // an earlier counted show is ignored.
    if (event->spontaneous() || !m_shown || !m_model)
        return;
    m_shown = false;
    m_model->disappear();
}

// Brings the picker's entries, visibility and selection in step with the model. The two fixed
// choices come first, so two assignees make four entries.
void ProjectContactsTab::rebuildPicker()
{
    if (!m_model)
        return;
    const auto& assignees = m_model->assignees();
    QList<QPair<QString, QString>> choices{{QStringLiteral("Anyone"), QString()},
                                           {QStringLiteral("Nobody yet"), ProjectContactsTabModel::nobodyFilter}};
    for (const auto& a : assignees)
        choices.append({a.label, a.id});
    // The entries are compared by text and data, and the picker is refilled only on a difference.
    // An unchanged list is therefore left alone when contacts reload.
    bool same = m_picker->count() == choices.size();
    for (int i = 0; same && i < choices.size(); ++i)
        same = m_picker->itemText(i) == choices.at(i).first && m_picker->itemData(i).toString() == choices.at(i).second;
    if (!same) {
        // Clearing and refilling move the current index, and the blocker keeps those passing
        // values from being signalled.
        const QSignalBlocker quiet(m_picker);
        m_picker->clear();
        for (const auto& [label, value] : choices)
            m_picker->addItem(label, value);
    }
    // With no assignees the picker is hidden, although it still holds its two fixed entries.
    m_picker->setVisible(!assignees.isEmpty());
    // A filter that is not among the entries gives -1, which leaves the picker with nothing
    // selected.
    const int at = m_picker->findData(m_model->assigneeFilter());
    if (at != m_picker->currentIndex()) {
        const QSignalBlocker quiet(m_picker);
        m_picker->setCurrentIndex(at);
    }
}

// Matches the model's contacts against the present rows, reuses those whose inputs are equal,
// creates the rest and drops what is left over. The new list follows the model's order.
void ProjectContactsTab::rebuildRows()
{
    if (!m_model)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    QList<ProjectContactRow*> kept;
    QList<ProjectContactRow*> old = m_rows;
    m_rows.clear();
    int index = 0;
    for (const CrmContact& contact : m_model->contacts()) {
        // The busy flag and the assignees are part of the comparison. When one person's assignment
        // starts, that row is replaced by one with a spinner and the others are kept, whereas a
        // changed assignee list replaces all rows.
        ProjectContactRow::Inputs inputs{contact, m_model->assignees(), m_model->busyID() == contact.id};
        // A row whose person reads the same is kept as it is.
        ProjectContactRow* row = nullptr;
        for (qsizetype i = 0; i < old.size(); ++i)
            if (old.at(i)->inputs() == inputs) {
                // Taking the row out of the old list means it can serve only one contact, even if
                // two read the same. What remains there after the loop is no longer needed.
                row = old.takeAt(i);
                break;
            }
        if (!row) {
            row = new ProjectContactRow(std::move(inputs), now, m_listPage);
            const QPointer<ProjectContactsTabModel> model = m_model;
            // The handler keeps its own copy of the person, because the loop's reference points
            // into a list that may have changed by the time a menu choice arrives.
            const CrmContact person = contact;
            connect(row, &ProjectContactRow::assignRequested, this, [model, person](const std::optional<QString>& agent) {
                if (model)
                    auto assigning = model->assign(person, agent);
            });
        }
        // A kept row is taken out and put back at its new place, so a changed order shows without
        // new widgets. Three contacts take positions 0, 1 and 2, and "Load more" follows at 3. For
        // a new row the removal does nothing.
        m_rowsColumn->removeWidget(row);
        m_rowsColumn->insertWidget(index++, row);
        m_rows.append(row);
    }
    // A row may be the one whose menu asked for this (an assignment starting): it goes once
    // its menu has returned.
    for (ProjectContactRow* gone : old) {
        // Leaving the layout and hiding happen now, so the old row is out of sight at once
        // although it is deleted later.
        m_rowsColumn->removeWidget(gone);
        gone->hide();
        gone->deleteLater();
    }
    follow();
}

// Applies all model state other than the picker and the rows themselves. It creates widgets only
// when the number of counters changes, so it can run on every status change.
void ProjectContactsTab::follow()
{
    if (!m_model)
        return;
    using Content = ProjectContactsTabModel::Content;
    switch (m_model->content()) {
    case Content::SignIn:
        m_pages->setCurrentWidget(m_signIn);
        break;
    case Content::Spinner:
        m_pages->setCurrentWidget(m_spinner);
        break;
    case Content::Rows:
        m_pages->setCurrentWidget(m_list);
        break;
    case Content::Empty:
        m_pages->setCurrentWidget(m_emptyPage);
        break;
    }
    m_empty->setText(m_model->emptyText());
    // The button is offered only while the model has a cursor for a next page.
    m_more->setVisible(m_model->nextCursor().has_value());
    m_busy->setVisible(m_model->loading());

    const auto counters = m_model->counters();
    // Cells are rebuilt only when their number differs. With four counters before and after, the
    // same labels just get new texts and colours below.
    if (counters.size() != m_counterCells.size()) {
        // Deleting a cell deletes its two labels with it, so all three lists must be emptied
        // together or they would hold dangling pointers. Direct deletion works here because the
        // cells have no handlers that could be running.
        for (QWidget* cell : m_counterCells)
            delete cell;
        m_counterCells.clear();
        m_counterNumbers.clear();
        m_counterWords.clear();
        for (qsizetype i = 0; i < counters.size(); ++i) {
            auto* cell = new QWidget(this);
            auto* row = new QHBoxLayout(cell);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(4);
            auto* number = new ThemedLabel(QString(), AppFonts::mono(12, QFont::DemiBold), Theme::textPrimary, cell);
            auto* word = new ThemedLabel(QString(), AppFonts::mono(9), Theme::textFaint, cell);
            row->addWidget(number, 0, Qt::AlignBaseline);
            row->addWidget(word, 0, Qt::AlignBaseline);
            m_counters->insertWidget(int(i), cell);
            m_counterCells.append(cell);
            m_counterNumbers.append(number);
            m_counterWords.append(word);
        }
    }
    for (qsizetype i = 0; i < counters.size(); ++i) {
        m_counterNumbers.at(i)->setText(counters.at(i).number);
        m_counterNumbers.at(i)->setToken(toneColor(counters.at(i).tone));
        m_counterWords.at(i)->setText(counters.at(i).word);
    }

    if (m_waiting->isChecked() != m_model->waitingOnly()) {
        // Without the blocker, setting the box would emit toggled and send the model's own value
        // back to it through setWaitingOnly().
        const QSignalBlocker quiet(m_waiting);
        m_waiting->setChecked(m_model->waitingOnly());
    }
    m_error->setText(m_model->errorText());
    // An empty error hides the line, so the layout gives it no space.
    m_error->setVisible(!m_model->errorText().isEmpty());
}

ProjectContactsTabModel* ProjectContactsTab::model() const
{
    return m_model;
}
