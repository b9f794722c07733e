/*
 * Lays out a vertically centred column with the badge, the headline, the detail line and, for a
 * project, the added line. The constructor without a flow builds the widgets; the one with a flow
 * delegates to it, then subscribes to the flow and syncs. Both forms write the headline and detail
 * through `present`, so `sync` has only to choose its three arguments. The added line is fixed at
 * construction and does not change later.
 */
#include "Views/Creation/CreateDoneStepView.h"

#include "Models/Text/OutsideName.h"
#include "ViewModels/Creation/CreateAgentViewModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The 68-point badge: the accent at 14 % in a circle with a bold check.
class DoneBadge : public QWidget {
public:
    DoneBadge() { setFixedSize(68, 68); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A copy of the colour takes the 14 % alpha; the check below resolves the token again and
        // so stays opaque.
        QColor fill = Theme::green.on(this);
        fill.setAlphaF(0.14);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(rect());
        // 21 + 26 + 21 = 68, which centres the check in the badge.
        Symbols::paint(painter, QRectF(21, 21, 26, 26), u"checkmark", Theme::green.on(this));
    }
};

} // namespace

CreateDoneStepView::CreateDoneStepView(CreateAgentViewModel& vm, std::optional<QString> destinationProjectLabel,
                                       QWidget* parent)
    : CreateDoneStepView(std::move(destinationProjectLabel), parent)
{
    // The delegated constructor has finished by now, so the labels exist. In the other form `m_vm`
    // stays null, and `sync`, which dereferences it, is never connected or called.
    m_vm = &vm;
    // These are the changes behind the values `sync` reads. The braced list needs one type
    // throughout, so a signal added here must have the same signature as the others.
    for (auto changed : {&CreateAgentViewModel::kindChanged, &CreateAgentViewModel::createdTeamSlugChanged,
                         &CreateAgentViewModel::teamDraftChanged, &CreateAgentViewModel::editedNameChanged,
                         &CreateAgentViewModel::editedTeamNameChanged, &CreateAgentViewModel::draftChanged})
        connect(m_vm, changed, this, &CreateDoneStepView::sync);
    sync();
}

CreateDoneStepView::CreateDoneStepView(std::optional<QString> destinationProjectLabel, QWidget* parent)
    : QWidget(parent)
    , m_title(new ThemedLabel({}, AppFonts::inter(22, QFont::DemiBold), Theme::textPrimary))
    , m_detail(new ThemedLabel({}, AppFonts::inter(12.5), Theme::textSecondary))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(40, 40, 40, 40);
    column->setSpacing(16);
    column->addStretch();
    column->addWidget(new DoneBadge, 0, Qt::AlignHCenter);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    column->addWidget(m_title);
    m_detail->setAlignment(Qt::AlignCenter);
    m_detail->setWordWrap(true);
    column->addWidget(m_detail);
    if (destinationProjectLabel) {
        auto* added = new QHBoxLayout;
        added->setSpacing(6);
        added->addStretch();
        auto* folder = new SymbolView(QStringLiteral("folder.badge.checkmark"), 13);
        folder->setColor(Theme::success);
        added->addWidget(folder);
        m_added = new ThemedLabel(QStringLiteral("Added to ") + *destinationProjectLabel,
                                  AppFonts::inter(11.5, QFont::Medium), Theme::success);
        added->addWidget(m_added);
        added->addStretch();
        column->addLayout(added);
    }
    column->addStretch();
    // Gives both labels a text before the first real `present`, in the employee wording.
    present(false, 0, {});
}

QString CreateDoneStepView::detailText(bool team, qsizetype memberCount)
{
    if (!team)
        return QStringLiteral("The employee is live in your sidebar and ready for a first conversation.");
    // 0 gives "0 employees", 1 gives "1 employee" and 3 gives "3 employees".
    return QString::number(memberCount) + QStringLiteral(" employee") + (memberCount == 1 ? "" : "s")
           + QStringLiteral(" joined the group chat. The team is live in your sidebar.");
}

QString CreateDoneStepView::title() const
{
    return m_title->text();
}

QString CreateDoneStepView::detail() const
{
    return m_detail->text();
}

std::optional<QString> CreateDoneStepView::addedLine() const
{
    return m_added ? std::optional(m_added->text()) : std::nullopt;
}

void CreateDoneStepView::present(bool team, qsizetype memberCount, const QString& displayName)
{
    m_title->setText(OutsideName::inText(displayName) + QStringLiteral(" is ready"));
    m_detail->setText(detailText(team, memberCount));
}

void CreateDoneStepView::sync()
{
    const CreateAgentViewModel& vm = *m_vm;
    // With the team kind but no slug this is false, so both the wording and the name fall back to
    // the employee's.
    const bool team = vm.kind() == CreateAgentViewModel::Kind::Team && vm.createdTeamSlug().has_value();
    const qsizetype members = vm.teamDraft() && vm.teamDraft()->members ? vm.teamDraft()->members->size() : 0;
    present(team, members, team ? vm.finalTeamLabel() : vm.finalName());
}
