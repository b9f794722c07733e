/*
 * Switches the creation wizard between two layouts, the brief on a backdrop and a flow shell with
 * top bar, stage display, pages and footer. The view model owns the step: its signals run into
 * syncStep, which derives layout, page, title, caption and footer from the model's present state.
 * Width decides between the side rail and the strip, and the sidebar's state moves the leading
 * margin of both top bars. The constructor builds all widgets first and syncs last, because the
 * sync methods use their pointers unchecked.
 */
#include "Views/Creation/CreateAgentView.h"

#include "ViewModels/Creation/BriefDictation.h"
#include "ViewModels/Creation/CreateAgentViewModel.h"
#include "ViewModels/Creation/CreateFlowProgress.h"
#include "ViewModels/Foundation/MotionPreference.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Creation/ClarifyStepView.h"
#include "Views/Creation/CreateDoneStepView.h"
#include "Views/Creation/CreateFlowFooter.h"
#include "Views/Creation/CreateStageRail.h"
#include "Views/Creation/DescribeStepView.h"
#include "Views/Creation/GeneratingStepView.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Creation/ReviewStepView.h"
#include "Views/Voice/ShiftToTalk.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/VarnelHomeBackdrop.h"
#include "Views/Widgets/FocusRing.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedLayout>
#include <QVBoxLayout>

using Step = CreateAgentViewModel::Step;
using Kind = CreateAgentViewModel::Kind;

namespace {

// A widget filled with one Theme colour.
class Filled : public QWidget {
public:
    // Keeps its own copy of the colour token and resolves it at each paint rather than storing a
    // finished colour.
    explicit Filled(const ThemeColor& token) : m_token(token) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_token.on(this)); }

private:
    ThemeColor m_token;
};

// The describe layout's "Back to chats" capsule.
class BackCapsule : public QPushButton {
public:
    BackCapsule() : QPushButton(QStringLiteral("Back to chats"))
    {
        setCursor(Qt::PointingHandCursor);
        setFont(AppFonts::system(13, QFont::Bold));
        setFlat(true);
    }
    // Left padding 12, chevron 11, gap 6, the text and right padding 12: a text 90 wide gives 131.
    // paintEvent places its parts by the same numbers, so the two change together.
    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        return {12 + 11 + 6 + fm.horizontalAdvance(text()) + 12, fm.height() + 14};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(Theme::border.on(this), 1));
        painter.setBrush(Theme::surfaceHi.on(this));
        // A radius of half the height rounds the ends fully, whatever height the font leads to.
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        const QColor ink = Theme::accent.on(this);
        // Dividing by 2.0 keeps the half: at height 30 the chevron starts at 9.5, not 9.
        Symbols::paint(painter, QRectF(12, (height() - 11) / 2.0, 11, 11), u"chevron.left", ink);
        painter.setPen(ink);
        painter.setFont(font());
        painter.drawText(QRectF(12 + 11 + 6, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        FocusRing::paint(painter, *this, box, box.height() / 2);
    }
};

// The flow layout's borderless "Chats" button.
class ChatsButton : public QPushButton {
public:
    ChatsButton() : QPushButton(QStringLiteral("Chats"))
    {
        setCursor(Qt::PointingHandCursor);
        setFont(AppFonts::system(12.5, QFont::DemiBold));
        setFlat(true);
    }
    // There is no left padding, so the chevron starts at the widget's edge and the text at 11 + 6
    // = 17, the offset paintEvent uses.
    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        return {11 + 6 + fm.horizontalAdvance(text()) + 2, fm.height() + 8};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor ink = Theme::textSecondary.on(this);
        Symbols::paint(painter, QRectF(0, (height() - 11) / 2.0, 11, 11), u"chevron.left", ink);
        painter.setPen(ink);
        painter.setFont(font());
        painter.drawText(QRectF(17, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        FocusRing::paint(painter, *this, QRectF(rect()), 4);
    }
};

} // namespace

// Has the view model make the dictation and hands everything on to the constructor below, which
// takes a ready one.
CreateAgentView::CreateAgentView(CreateAgentViewModel& vm, SessionViewModel& session,
                                 std::optional<QString> destinationProjectLabel, std::function<void()> onClose,
                                 QWidget* parent)
    : CreateAgentView(vm, session, std::move(destinationProjectLabel), std::move(onClose),
                      vm.makeDictation(), parent)
{
}

// `dictation` must not be null: it is dereferenced for the describe step. The destination and the
// close callback are set in the initialiser list because the builders called in the body read
// them.
CreateAgentView::CreateAgentView(CreateAgentViewModel& vm, SessionViewModel& session,
                                 std::optional<QString> destinationProjectLabel, std::function<void()> onClose,
                                 std::unique_ptr<BriefDictation> dictation, QWidget* parent)
    : QWidget(parent)
    , m_vm(vm)
    , m_session(session)
    , m_destination(std::move(destinationProjectLabel))
    , m_onClose(std::move(onClose))
    , m_dictation(std::move(dictation))
{
    // The order of adding is a rule here: the describe layout is index 0 and the flow shell index
    // 1, and syncStep and showsFlowLayout go by these numbers.
    m_layouts = new QStackedLayout(this);

    // The describe layout: the brief on the home backdrop.
    auto* describe = new VarnelHomeBackdrop;
    auto* describeColumn = new QVBoxLayout(describe);
    describeColumn->setContentsMargins(0, 0, 0, 0);
    describeColumn->setSpacing(0);
    describeColumn->addWidget(introTopBar());
    m_describe = new DescribeStepView(m_vm, m_session, *m_dictation, m_destination);
    describeColumn->addWidget(m_describe, 1);
    m_layouts->addWidget(describe);
    m_layouts->addWidget(activeFlowShell());

    // The callbacks share a plain pointer to the dictation this view owns, so they may run only as
    // long as m_dictation lives.
    BriefDictation* voice = m_dictation.get();
    m_shiftToTalk = new ShiftToTalk(
        this, [voice] { return voice->canHold(); }, [voice] { voice->startVoiceHold(); },
        [voice] { voice->stopVoiceIntoBrief(); });

    // All these signals share one handler, which reads the whole state anew. Several arriving for
    // one change therefore repeat work but cannot leave the parts disagreeing.
    for (auto changed : {&CreateAgentViewModel::stepChanged, &CreateAgentViewModel::creatingChanged,
                         &CreateAgentViewModel::roundChanged, &CreateAgentViewModel::kindChanged,
                         &CreateAgentViewModel::questionGroupChanged, &CreateAgentViewModel::clarifyQuestionsChanged,
                         &CreateAgentViewModel::draftChanged, &CreateAgentViewModel::teamDraftChanged})
        connect(&m_vm, changed, this, &CreateAgentView::syncStep);
    // Return presses the step's primary button, as a dialog's default button would — while
    // the keyboard is inside the wizard, not in the sidebar beside it.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* press = new QShortcut(QKeySequence(key), this);
        press->setContext(Qt::WidgetWithChildrenShortcut);
        connect(press, &QShortcut::activated, this, [this] { m_footer->pressPrimary(); });
    }
    // A focused button or page that the flow hides hands the focus to the next widget in
    // the window, often outside the wizard: the step on screen takes it back.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Acts only if the widget that lost the focus is inside the wizard and now hidden, and the
        // focus went outside or nowhere. A click into the sidebar leaves the old widget visible
        // and so keeps its focus. The call is queued so that the page switch under way finishes
        // first.
        if (old && isVisible() && isAncestorOf(old) && !old->isVisible() && !(now && isAncestorOf(now)))
            QMetaObject::invokeMethod(this, &CreateAgentView::focusCurrentStep, Qt::QueuedConnection);
    });
    m_insetSlide.setDuration(200);
    m_insetSlide.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_insetSlide, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { applyInset(value.toInt()); });
    const auto collapsed = ShellPreferences::sidebarCollapsed();
    // Set directly, so the wizard opens with its bars in place instead of sliding there. Both bars
    // must already be in m_topBars, as applyInset walks that list.
    applyInset(collapsed.value() ? collapsedSidebarInset : inset);
    // The main window's sidebar folding moves the top bar's leading edge with it.
    collapsed.observe(this, [this, collapsed] { setSidebarCollapsed(collapsed.value()); });
    syncStep();
}

// Defined here, where BriefDictation is a complete type, as the owning pointer needs in order to
// delete it.
CreateAgentView::~CreateAgentView() = default;

// Sets no margins of its own: entering the bar in m_topBars is what makes applyInset give it some.
// Without a close callback the button does nothing.
QWidget* CreateAgentView::introTopBar()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setSpacing(8);
    auto* back = new BackCapsule;
    connect(back, &QPushButton::clicked, this, [this] {
        if (m_onClose)
            m_onClose();
    });
    row->addWidget(back);
    row->addStretch();
    m_topBars << bar;
    return bar;
}

QWidget* CreateAgentView::workflowTopBar()
{
    auto* bar = new QWidget;
    // This height also identifies the bar: applyInset tells the two bars apart by a minimum height
    // of 54, so both places must change together.
    bar->setFixedHeight(54);
    auto* row = new QHBoxLayout(bar);
    row->setSpacing(12);
    auto* back = new ChatsButton;
    connect(back, &QPushButton::clicked, this, [this] {
        if (m_onClose)
            m_onClose();
    });
    row->addWidget(back);
    auto* divider = new OrvDivider(Theme::border, Qt::Vertical);
    divider->setFixedHeight(18);
    row->addWidget(divider);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(1);
    m_title = new ThemedLabel({}, AppFonts::inter(14, QFont::DemiBold), Theme::textPrimary);
    titles->addWidget(m_title);
    if (m_destination) {
        auto* forRow = new QHBoxLayout;
        forRow->setSpacing(4);
        auto* folder = new SymbolView(QStringLiteral("folder"), 10.5);
        folder->setColor(Theme::textFaint);
        forRow->addWidget(folder);
        forRow->addWidget(
            new ThemedLabel(QStringLiteral("For ") + *m_destination, AppFonts::inter(10.5), Theme::textFaint));
        forRow->addStretch();
        titles->addLayout(forRow);
    }
    row->addLayout(titles);
    row->addStretch();
    // Title and caption start empty and get their text from syncStep.
    m_caption = new ThemedLabel({}, AppFonts::mono(10, QFont::DemiBold), Theme::textFaint);
    row->addWidget(m_caption);
    m_topBars << bar;
    return bar;
}

// Builds rail and strip alike from the same progress, and the closing syncLayout() shows one of
// them. That call has to follow the creation of both and of their divider lines.
QWidget* CreateAgentView::activeFlowShell()
{
    auto* shell = new Filled(Theme::bg);
    auto* column = new QVBoxLayout(shell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(workflowTopBar());
    column->addWidget(new OrvDivider(Theme::border, Qt::Horizontal));

    const CreateFlowProgress progress(m_vm.step(), m_vm.creating(), m_vm.round());
    m_strip = new CreateStageRail(CreateStageRail::Form::strip, progress);
    m_stripLine = new OrvDivider(Theme::borderSoft, Qt::Horizontal);
    column->addWidget(m_strip);
    column->addWidget(m_stripLine);
    auto* middle = new QHBoxLayout;
    middle->setSpacing(0);
    m_rail = new CreateStageRail(CreateStageRail::Form::rail, progress);
    m_railLine = new OrvDivider(Theme::borderSoft, Qt::Vertical);
    middle->addWidget(m_rail);
    middle->addWidget(m_railLine);

    // The pages are chosen by pointer, not by index, so their order in this stack carries no
    // meaning.
    m_content = new QStackedLayout;
    m_generating = new GeneratingStepView(m_vm);
    m_content->addWidget(m_generating);
    m_clarify = new ClarifyStepView(m_vm);
    m_content->addWidget(m_clarify);
    m_review = new ReviewStepView(m_vm);
    m_content->addWidget(m_review);
    m_done = new CreateDoneStepView(m_vm, m_destination);
    m_content->addWidget(m_done);
    middle->addLayout(m_content, 1);
    column->addLayout(middle, 1);

    m_footerLine = new OrvDivider(Theme::border, Qt::Horizontal);
    column->addWidget(m_footerLine);
    m_footer = new CreateFlowFooter(m_vm, m_onClose);
    column->addWidget(m_footer);
    syncLayout();
    return shell;
}

bool CreateAgentView::showsFlowLayout() const
{
    return m_layouts->currentIndex() == 1;
}

QString CreateAgentView::stageCaption() const
{
    return m_caption->text();
}

QString CreateAgentView::flowTitle() const
{
    return m_title->text();
}

// Reports the footer's own flag, not whether it can be seen: in the describe step it is true
// although the other layout is in front.
bool CreateAgentView::footerShown() const
{
    return !m_footer->isHidden();
}

// Checks again whether the focus is inside the wizard, since this runs queued and something may
// have taken it meanwhile; in that case it is left alone. Describe focuses the brief's editor, the
// other steps their page as a whole.
void CreateAgentView::focusCurrentStep()
{
    QWidget* focus = QApplication::focusWidget();
    if (!isVisible() || (focus && isAncestorOf(focus)))
        return;
    if (m_vm.step() == Step::Describe)
        m_describe->editor()->setFocus(Qt::OtherFocusReason);
    else
        m_content->currentWidget()->setFocus(Qt::OtherFocusReason);
}

// Safe to repeat, as it sets everything from the model and keeps nothing between calls.
void CreateAgentView::syncStep()
{
    const Step step = m_vm.step();
    m_layouts->setCurrentIndex(step == Step::Describe ? 0 : 1);
    const bool team = m_vm.kind() == Kind::Team;
    m_title->setText(team ? QStringLiteral("Create team") : QStringLiteral("Create employee"));

    const CreateFlowProgress progress(step, m_vm.creating(), m_vm.round());
    m_rail->setProgress(progress);
    m_strip->setProgress(progress);
    // The first active stage names the caption; "Ready" remains when no stage is active.
    QString caption = QStringLiteral("Ready");
    for (CreateFlowStage stage : CreateFlowStages::allCases) {
        if (progress.status(stage) == CreateFlowStageStatus::Active) {
            caption = CreateFlowStages::rawValue(stage);
            break;
        }
    }
    m_caption->setText(caption);

    switch (step) {
    // Describe has its own layout and needs no page here. Sharing the generating page means that
    // page is already in place when the flow shell comes forward for the next step.
    case Step::Describe:
    case Step::Generating:
        m_content->setCurrentWidget(m_generating);
        break;
    case Step::Clarify:
        m_content->setCurrentWidget(m_clarify);
        break;
    case Step::Review:
        m_content->setCurrentWidget(m_review);
        break;
    case Step::Done:
        m_content->setCurrentWidget(m_done);
        break;
    }
    const bool footer = step != Step::Generating;
    m_footer->setVisible(footer);
    m_footerLine->setVisible(footer);
}

void CreateAgentView::syncLayout()
{
    // Exactly narrowWidth still counts as wide and shows the rail. Each display goes together with
    // its divider line.
    m_narrow = width() < narrowWidth;
    m_rail->setVisible(!m_narrow);
    m_railLine->setVisible(!m_narrow);
    m_strip->setVisible(m_narrow);
    m_stripLine->setVisible(m_narrow);
}

void CreateAgentView::setSidebarCollapsed(bool collapsed)
{
    const int target = collapsed ? collapsedSidebarInset : inset;
    // Stopped before the comparison, because a slide may just be passing the target on its way
    // elsewhere and would otherwise carry on.
    m_insetSlide.stop();
    if (target == m_topBarInset)
        return;
    if (MotionPreference::reduceMotion() || !isVisible()) {
        applyInset(target);
        return;
    }
    // Starts from the inset the bars have now, so a sidebar folded and unfolded again midway turns
    // the slide round without a jump.
    m_insetSlide.setStartValue(m_topBarInset);
    m_insetSlide.setEndValue(target);
    m_insetSlide.start();
}

// Also runs for each step of the slide, and records the inset so the next slide can start from it.
// Only the leading margin varies; the trailing one stays at `inset`. The fixed-height bar gets no
// vertical margins, the describe bar gets 12 above and below, which give it its height.
void CreateAgentView::applyInset(int leading)
{
    m_topBarInset = leading;
    for (QWidget* bar : m_topBars) {
        const bool intro = bar->minimumHeight() != 54;
        bar->layout()->setContentsMargins(leading, intro ? 12 : 0, inset, intro ? 12 : 0);
    }
}

// The choice between rail and strip depends on the width alone, so it is made again at each
// resize.
void CreateAgentView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    syncLayout();
}
