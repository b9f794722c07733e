/*
 * Shows one row of buttons for the flow's current step and throws the row away and builds it anew
 * whenever the step, the kind or the questions change. `rebuild` empties the layout, then adds
 * buttons through `addOutline` and `addPrimary`, the second of which also records the button that
 * `pressPrimary` clicks. The button actions call the flow's operations, and the flow's signals
 * lead back to `rebuild`.
 */
#include "Views/Creation/CreateFlowFooter.h"

#include "ViewModels/Creation/CreateAgentViewModel.h"
#include "Views/Widgets/OrvOutlineButton.h"
#include "Views/Widgets/OrvPrimaryButton.h"
#include "Views/Widgets/Theme.h"

#include <QHBoxLayout>
#include <QPainter>

using Step = CreateAgentViewModel::Step;
using Kind = CreateAgentViewModel::Kind;

CreateFlowFooter::CreateFlowFooter(CreateAgentViewModel& vm, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent)
    , m_vm(vm)
    , m_onClose(std::move(onClose))
    , m_row(new QHBoxLayout(this))
{
    setMinimumHeight(minimumHeight);
    m_row->setContentsMargins(20, 10, 20, 10);
    m_row->setSpacing(10);
    // The question signals matter too: the group index decides whether "Back" shows, and the index
    // together with the number of groups decides the primary button's label.
    for (auto changed : {&CreateAgentViewModel::stepChanged, &CreateAgentViewModel::kindChanged,
                         &CreateAgentViewModel::questionGroupChanged, &CreateAgentViewModel::clarifyQuestionsChanged})
        connect(&m_vm, changed, this, &CreateFlowFooter::rebuild);
    rebuild();
}

// Reads the layout rather than the child widgets, so buttons that `rebuild` has taken out but that
// still await deletion are not listed. Stretches have no widget and are skipped.
QList<QPushButton*> CreateFlowFooter::buttons() const
{
    QList<QPushButton*> shown;
    for (int i = 0; i < m_row->count(); ++i)
        if (auto* button = qobject_cast<QPushButton*>(m_row->itemAt(i)->widget()))
            shown << button;
    return shown;
}

QPushButton* CreateFlowFooter::button(const QString& text) const
{
    for (QPushButton* button : buttons())
        if (button->text() == text)
            return button;
    return nullptr;
}

void CreateFlowFooter::pressPrimary()
{
    // Return while the footer is hidden does nothing. Otherwise the click takes the same path as
    // the mouse.
    if (m_primary && isVisible())
        m_primary->click();
}

QPushButton* CreateFlowFooter::addOutline(const QString& text, std::function<void()> action)
{
    auto* button = new OrvOutlineButton(text);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setMinimumWidth(button->sizeHint().width() + 24);
    connect(button, &QPushButton::clicked, this, std::move(action));
    m_row->addWidget(button);
    return button;
}

QPushButton* CreateFlowFooter::addPrimary(const QString& text, std::function<void()> action)
{
    auto* button = new OrvPrimaryButton(text);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setMinimumWidth(button->sizeHint().width() + 24);
    m_primary = button;
    connect(button, &QPushButton::clicked, this, std::move(action));
    m_row->addWidget(button);
    return button;
}

void CreateFlowFooter::rebuild()
{
    // `takeAt` hands over the layout item but not its widget, so the two are disposed of
    // separately.
    while (QLayoutItem* item = m_row->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Deletion waits for the event loop; hiding at once keeps the old button from showing
            // beside the new ones.
            widget->hide();
            widget->deleteLater(); // it may be the button whose click is being handled
        }
        delete item;
    }
    // The describe and generating steps add no primary button, so without this reset
    // `pressPrimary` would reach one that is being deleted.
    m_primary = nullptr;
    CreateAgentViewModel* vm = &m_vm;
    const bool team = m_vm.kind() == Kind::Team;
    switch (m_vm.step()) {
    case Step::Describe:
    case Step::Generating:
        break;
    case Step::Clarify: {
        if (m_vm.questionGroup() >= 1)
            addOutline(QStringLiteral("Back"), [vm] { vm->clarifyBack(); });
        m_row->addStretch();
        addOutline(QStringLiteral("Let Varnel decide"), [vm] {
            auto skipping = vm->clarifySkip(); // runs on by itself
        });
        // Groups count from 0: with three of them, index 2 is the last and reads "Build draft",
        // while 0 and 1 read "Continue".
        const bool last = m_vm.questionGroup() >= m_vm.clarifyGroups().size() - 1;
        addPrimary(last ? QStringLiteral("Build draft") : QStringLiteral("Continue"), [vm] {
            auto continuing = vm->clarifyContinue(); // runs on by itself
        });
        break;
    }
    case Step::Review:
        addOutline(QStringLiteral("Back to brief"), [vm] { vm->backToDescribe(); });
        m_row->addStretch();
        // The kind is captured when the button is built. A change of kind rebuilds the row, so
        // label and action stay in step.
        addPrimary(team ? QStringLiteral("Hire team") : QStringLiteral("Hire employee"), [vm, team] {
            if (team) {
                auto hiring = vm->createTeam(); // runs on by itself
            } else {
                auto hiring = vm->create(); // runs on by itself
            }
        });
        break;
    case Step::Done: {
        m_row->addStretch();
        const auto onClose = m_onClose;
        addPrimary(team ? QStringLiteral("Open team") : QStringLiteral("Open employee"), [onClose] {
            if (onClose)
                onClose();
        });
        break;
    }
    }
}

void CreateFlowFooter::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Theme::elev.on(this));
}
