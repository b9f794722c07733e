/*
 * Shows the model's reviewer and hand-off depth in two combo boxes that hold no choice of their
 * own. A pick travels to the model as a save, and the model's change signals travel back through
 * `sync`, which sets both pickers and whether they can be used. A roster change goes through
 * `syncRoster` first, because the reviewer list itself has to be rebuilt. The first showing starts
 * the loading of the settings.
 */
#include "Views/Teams/TeamCoordinationPanel.h"

#include "ViewModels/Teams/TeamMenuViewModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Tools/ChatToolPanel.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Teams/TeamToolStatusStrip.h"
#include "Views/Tools/ToolStatusStrip.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace {

// Returns a layout that has no parent yet; adding it to the content's column is what gives the
// labels and the picker their parent widget.
QVBoxLayout* section(const QString& heading, const QString& explanation, QComboBox* picker)
{
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(new ThemedLabel(heading, AppFonts::inter(12, QFont::DemiBold), Theme::textPrimary));
    auto* note = new ThemedLabel(explanation, AppFonts::inter(10.5), Theme::textFaint);
    note->setWordWrap(true);
    column->addWidget(note);
    column->addWidget(picker, 0, Qt::AlignLeft);
    return column;
}

} // namespace

const QList<qint64>& TeamCoordinationPanel::depthChoices()
{
    // Built once on the first call, so the returned reference stays valid for the life of the
    // program.
    static const QList<qint64> depths{0, 2, 4, 8, 16, 24, 32, 64};
    return depths;
}

QString TeamCoordinationPanel::depthLabel(qint64 depth)
{
    // 0 and 8 are separate entries: `depthLabel(0)` gives "Auto · 8 hops" and saves 0, while
    // `depthLabel(8)` gives "8 hops" and saves 8. The 8 in the automatic text is a literal, so
    // nothing here ties it to the model.
    if (depth == 0)
        return QStringLiteral("Auto \u00B7 8 hops");
    return QString::number(depth) + QStringLiteral(" hops");
}

TeamCoordinationPanel::TeamCoordinationPanel(TeamMenuViewModel& vm, QWidget* parent)
    : QWidget(parent)
    , m_vm(vm)
{
    auto* content = new QWidget;
    content->setFont(AppFonts::inter(12));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(11);

    m_reviewer = new QComboBox;
    m_reviewer->setObjectName(QStringLiteral("reviewerPicker"));
    m_reviewer->setFont(AppFonts::inter(12));
    m_depth = new QComboBox;
    m_depth->setObjectName(QStringLiteral("depthPicker"));
    m_depth->setFont(AppFonts::inter(12));
    // The number travels as item data: `sync` finds the row by it and the save reads it back, so
    // label texts can change freely.
    for (const qint64 depth : depthChoices())
        m_depth->addItem(depthLabel(depth), depth);

    column->addLayout(section(QStringLiteral("Reviewer"),
                              QStringLiteral("Checks final work for gaps and risks. Without one, the team model reviews it."),
                              m_reviewer));
    column->addLayout(section(QStringLiteral("Handoff depth"),
                              QStringLiteral("Maximum teammate-to-teammate chain for one task."), m_depth));
    // Retry repeats the load, so it is offered only when an error stands with nothing loaded and
    // no load running. An error that appears after the settings have loaded, such as one from a
    // save, gets no Retry.
    m_strip = TeamToolStatusStrip::make(
        vm, [this] { return !m_vm.isLoaded() && !m_vm.isLoading() && m_vm.error(); },
        [this] {
            auto loading = m_vm.hydrateIfNeeded(); // runs on by itself
        });
    column->addWidget(m_strip);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new ChatToolPanel(QStringLiteral("Coordination"), QStringLiteral("How the team routes and reviews work."),
                                       340, std::nullopt, content));

    // A choice asks the model to save it and changes nothing here: the pickers show
    // the model's values again at once, and the new one once the save succeeded.
    connect(m_reviewer, &QComboBox::activated, this, [this](int index) {
        // The automatic row carries an empty string, so picking it saves an empty handle.
        const QString handle = m_reviewer->itemData(index).toString();
        sync();
        auto saving = m_vm.saveReviewer(handle); // runs on by itself
    });
    // `activated` fires only for a user's choice, so the index changes made by `sync` never start
    // a save. With 4 stored and 16 picked, the picker returns to 4, 16 goes to the model, and 16
    // appears once the model reports it.
    connect(m_depth, &QComboBox::activated, this, [this](int index) {
        const qint64 depth = m_depth->itemData(index).toLongLong();
        sync();
        auto saving = m_vm.saveHandoffDepth(depth); // runs on by itself
    });
    connect(&m_vm, &TeamMenuViewModel::rosterChanged, this, &TeamCoordinationPanel::syncRoster);
    for (auto signal : {&TeamMenuViewModel::reviewerHandleChanged, &TeamMenuViewModel::handoffDepthChanged,
                        &TeamMenuViewModel::isBusyChanged, &TeamMenuViewModel::isLoadedChanged})
        connect(&m_vm, signal, this, &TeamCoordinationPanel::sync);
    // The model may already be loaded and send no signal, so the pickers are filled once by hand.
    syncRoster();
}

void TeamCoordinationPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends this event at each showing, but only the first one starts a load; after a failure
    // the strip's Retry is the way to repeat it.
    if (m_started)
        return;
    m_started = true;
    auto loading = m_vm.hydrateIfNeeded(); // runs on by itself
}

void TeamCoordinationPanel::syncRoster()
{
    // Clearing also drops the selection, which is why this method ends with `sync`.
    m_reviewer->clear();
    m_reviewer->addItem(automaticReviewerText, QString());
    // Members without a handle are left out, since the handle is what gets saved and looked up.
    for (const TeamRosterMember& member : m_vm.roster())
        if (member.handle)
            m_reviewer->addItem(QLatin1Char('@') + *member.handle, *member.handle);
    sync();
}

void TeamCoordinationPanel::sync()
{
    // `findData` returns -1 for a value that has no row, and index -1 leaves the picker blank. A
    // stored depth of 12, for example, is not among the choices and shows as no selection.
    m_reviewer->setCurrentIndex(m_reviewer->findData(m_vm.reviewerHandle()));
    m_depth->setCurrentIndex(m_depth->findData(m_vm.handoffDepth()));
    const bool editable = m_vm.isLoaded() && !m_vm.isBusy();
    m_reviewer->setEnabled(editable);
    m_depth->setEnabled(editable);
}
