/*
 * Frames the whole wizard and keeps it in step with the view model it owns. The constructor
 * restores the draft, builds the fixed frame, connects the signals and then runs the three sync
 * methods once by hand. After that, syncContent() swaps the card's content for the current step or
 * working phase, syncHero() rewrites the title and subtitle, and syncError() shows or clears the
 * error line. The steps hold references to the view model, so they must be destroyed before it.
 * The accessors at the end report what is on screen, read from the widgets.
 */
#include "Views/Projects/CreateProjectView.h"

#include "ViewModels/Projects/CreateProjectHeroText.h"
#include "ViewModels/Projects/CreateProjectWorkingText.h"
#include "Views/Projects/CreateProjectAboutStep.h"
#include "Views/Projects/CreateProjectFooterRow.h"
#include "Views/Projects/CreateProjectPeopleStep.h"
#include "Views/Projects/CreateProjectQuestionsStep.h"
#include "Views/Projects/CreateProjectReviewStep.h"
#include "Views/Projects/CreateProjectStepBar.h"
#include "Views/Projects/CreateProjectSurface.h"
#include "Views/Projects/CreateProjectWorkingView.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/DropShadow.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/VarnelHomeBackdrop.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// The close control: the symbol on a circle of the surface colour.
class CloseControl : public SymbolButton {
public:
    CloseControl() : SymbolButton(QStringLiteral("xmark"), 11, QSize(27, 27))
    {
        setColor(Theme::textFaint);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(QStringLiteral("Close project creation"));
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            // The inner block ends this painter before the base class paints the symbol, since two
            // painters may not be active on one widget at once.
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Theme::surface.on(this));
            painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        }
        SymbolButton::paintEvent(event);
    }
};

} // namespace

// The view model is created in the initialiser list because topBar() and column() connect to it or
// pass it on while the frame is being built.
CreateProjectView::CreateProjectView(DirectoryNavigation& navigation, std::function<void()> onClose,
                                     CreateProjectViewModel::Services services, QWidget* parent)
    : QWidget(parent)
    , m_wizard(std::make_unique<CreateProjectViewModel>(navigation, std::move(onClose), std::move(services)))
{
    // An unfinished wizard comes back as it was left.
    m_wizard->restoreDraft();

    auto* screen = new QVBoxLayout(this);
    screen->setContentsMargins(0, 0, 0, 0);
    screen->setSpacing(0);
    screen->addWidget(topBar());
    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area, its viewport and the page all leave their background unfilled, so the
    // backdrop from paintEvent() shows through around the card.
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* centre = new QHBoxLayout(page);
    centre->setContentsMargins(32, 0, 32, 0);
    centre->addStretch(1);
    // With a stretch of 100 against 1 and 1, the column takes nearly all the width until it
    // reaches its maximum; beyond that the two side stretches share the rest and centre it.
    centre->addWidget(column(), 100);
    centre->addStretch(1);
    m_scroll->setWidget(page);
    screen->addWidget(m_scroll, 1);

    CreateProjectViewModel* wizard = m_wizard.get();
    // Only these two signals rebuild the content. Reacting to text changes here would destroy the
    // field being typed in.
    for (auto changed : {&CreateProjectViewModel::stepChanged, &CreateProjectViewModel::workingPhaseChanged})
        connect(wizard, changed, this, &CreateProjectView::syncContent);
    for (auto changed : {&CreateProjectViewModel::stepChanged, &CreateProjectViewModel::workingPhaseChanged,
                         &CreateProjectViewModel::websiteChanged, &CreateProjectViewModel::labelChanged,
                         &CreateProjectViewModel::questionsChanged, &CreateProjectViewModel::questionGroupChanged,
                         &CreateProjectViewModel::createdProjectChanged})
        connect(wizard, changed, this, &CreateProjectView::syncHero);
    connect(wizard, &CreateProjectViewModel::errorChanged, this, &CreateProjectView::syncError);

    // Return presses the step's default button, as a dialog's default button would, while
    // the keyboard is inside the wizard. The multi-line editors take Return for themselves.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* press = new QShortcut(QKeySequence(key), this);
        // Limits the shortcut to times when the focus is in this view or a widget inside it, so
        // the key keeps its meaning elsewhere in the window.
        press->setContext(Qt::WidgetWithChildrenShortcut);
        connect(press, &QShortcut::activated, wizard, &CreateProjectViewModel::pressDefault);
    }
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, wizard, &CreateProjectViewModel::close);
    // A focused button or step that the wizard replaces would hand the keyboard to the next
    // widget in the window, often outside the wizard: the card takes it instead.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Acts only if the widget losing focus is inside this view and no longer visible, and the
        // focus has not landed on another widget inside it. Tabbing or clicking out of the wizard
        // leaves the old widget visible, so that is not undone. The call is queued so that focus
        // is not moved again in the middle of a focus change.
        if (old && isVisible() && isAncestorOf(old) && !old->isVisible() && !(now && isAncestorOf(now)))
            QMetaObject::invokeMethod(m_card, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    });

    // No signal has announced the restored state to this view, so each part is filled once here.
    syncContent();
    syncHero();
    syncError();
}

CreateProjectView::~CreateProjectView()
{
    // The steps read the wizard: they go first, with nothing of the frame left to react to
    // the keyboard leaving them.
    disconnect(qApp, nullptr, this, nullptr);
    // Takes the column, the card, the current step and the footer with it while m_wizard is still
    // alive. Left to the base class, they would be deleted only after the members, when their
    // references to the view model no longer hold.
    delete m_scroll;
}

QWidget* CreateProjectView::topBar()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 12, 16, 0);
    row->addStretch(1);
    m_close = new CloseControl;
    connect(m_close, &QAbstractButton::clicked, m_wizard.get(), &CreateProjectViewModel::close);
    row->addWidget(m_close);
    return bar;
}

// Builds the parts that outlast a change of step: title, subtitle, card with footer, error line
// and step bar. Texts start empty, and the card has no content until syncContent() puts it there.
QWidget* CreateProjectView::column()
{
    m_column = new QWidget;
    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The two spaces share what is left over, so a short column stands centred.
    column->addSpacerItem(new QSpacerItem(0, 28, QSizePolicy::Minimum, QSizePolicy::Expanding));

    m_title = new ThemedLabel({}, AppFonts::system(30, QFont::DemiBold), Theme::textPrimary);
    QFont title = m_title->font();
    title.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    m_title->setFont(title);
    m_title->setAlignment(Qt::AlignHCenter);
    m_title->setWordWrap(true);
    column->addWidget(m_title);
    column->addSpacing(10);
    m_subtitle = new ThemedLabel({}, AppFonts::inter(13), Theme::textSecondary);
    m_subtitle->setAlignment(Qt::AlignHCenter);
    m_subtitle->setWordWrap(true);
    m_subtitle->setMaximumWidth(540);
    // Centred by stretches rather than an alignment, so that it gets the height its lines
    // need at the width it has.
    auto* subtitleRow = new QHBoxLayout;
    subtitleRow->addStretch(1);
    subtitleRow->addWidget(m_subtitle, 100);
    subtitleRow->addStretch(1);
    column->addLayout(subtitleRow);
    column->addSpacing(24);

    m_card = new CreateProjectSurface({Theme::elev, 1, Theme::border, 1, 20});
    // The card can take focus by a click but is not a Tab stop. A click on its empty area thus
    // keeps the keyboard in the wizard, where Return and Escape work.
    m_card->setFocusPolicy(Qt::ClickFocus);
    DropShadow::apply(m_card, QColor(80, 50, 140, qRound(255 * 0.07)), 20, QPointF(0, 8));
    m_cardColumn = new QVBoxLayout(m_card);
    m_cardColumn->setContentsMargins(0, 0, 0, 0);
    m_cardColumn->setSpacing(0);
    // The footer sits in a box with its own margins, so hiding the box removes the padding along
    // with the buttons.
    m_footerBox = new QWidget;
    auto* footerRow = new QHBoxLayout(m_footerBox);
    footerRow->setContentsMargins(18, 14, 18, 14);
    m_footer = new CreateProjectFooterRow(*m_wizard);
    footerRow->addWidget(m_footer);
    m_cardColumn->addWidget(m_footerBox);
    column->addWidget(m_card);

    // The space above the error is a widget rather than layout spacing, because it has to be
    // hidden, and to keep its room, together with the error.
    m_errorGap = new QWidget;
    m_errorGap->setFixedHeight(10);
    column->addWidget(m_errorGap);
    m_error = new ThemedLabel({}, AppFonts::inter(12.5), Theme::danger);
    m_error->setWordWrap(true);
    column->addWidget(m_error);
    column->addSpacing(18);
    m_stepBar = new CreateProjectStepBar;
    column->addWidget(m_stepBar, 0, Qt::AlignHCenter);
    column->addSpacerItem(new QSpacerItem(0, 28, QSizePolicy::Minimum, QSizePolicy::Expanding));
    return m_column;
}

void CreateProjectView::syncContent()
{
    const CreateProjectViewModel& wizard = *m_wizard;
    // The change may have been set off by a button inside the old content, so that is hidden now
    // and deleted once control is back in the event loop. Clearing m_content at once keeps the
    // step accessors from finding the old widgets.
    if (m_content) {
        m_cardColumn->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
        m_content = nullptr;
    }
    const ProjectIntakeStep step = wizard.step();
    // A working phase takes precedence over the step: while one is set, the progress view stands
    // in the card and no step form exists.
    if (const auto& phase = wizard.workingPhase()) {
        m_content = new CreateProjectWorkingView(CreateProjectWorkingText::of(*phase, wizard.website()));
    } else {
        m_content = new QWidget;
        auto* fields = new QVBoxLayout(m_content);
        const bool people = step == ProjectIntakeStep::People;
        // The footer brings its own top margin of 14, so the steps above it have none at the
        // bottom. The people step has no footer and gets 20 on all sides.
        fields->setContentsMargins(20, people ? 20 : 18, 20, people ? 20 : 0);
        switch (step) {
        case ProjectIntakeStep::About:
            fields->addWidget(new CreateProjectAboutStep(*m_wizard));
            break;
        case ProjectIntakeStep::Questions:
            fields->addWidget(new CreateProjectQuestionsStep(*m_wizard));
            break;
        case ProjectIntakeStep::Review:
            fields->addWidget(new CreateProjectReviewStep(*m_wizard));
            break;
        case ProjectIntakeStep::People:
            fields->addWidget(new CreateProjectPeopleStep(*m_wizard));
            break;
        }
    }
    // Index 0 places the content above the footer box, which stays in the layout throughout.
    m_cardColumn->insertWidget(0, m_content);
    giveBackErrorRoom(); // a new step lays out afresh
    m_footerBox->setVisible(!wizard.workingPhase() && step != ProjectIntakeStep::People);
    // The width follows the step alone, so the column does not change width when work starts or
    // ends within the same step.
    m_column->setMaximumWidth(step == ProjectIntakeStep::Review ? reviewColumnWidth : columnWidth);
    m_stepBar->setStep(step);
}

void CreateProjectView::syncHero()
{
    // The whole text is worked out anew from the view model, which is why a single handler can
    // serve seven different signals.
    const CreateProjectHeroText hero = CreateProjectHeroText::of(*m_wizard);
    m_title->setText(hero.title);
    m_subtitle->setText(hero.subtitle);
}

void CreateProjectView::syncError()
{
    const QString& error = m_wizard->error();
    const bool shown = !error.isEmpty();
    // An error that an answer clears leaves its room until the step changes: the column
    // stands centred, and closing the line would move the card under the owner's pointer.
    const bool keepRoom = !shown && !m_error->isHidden();
    for (QWidget* part : {static_cast<QWidget*>(m_error), m_errorGap}) {
        QSizePolicy policy = part->sizePolicy();
        // When a shown error clears, m_error is not yet hidden, so keepRoom is true and the room
        // is retained. If a second empty error arrives, m_error is hidden and keepRoom is false,
        // but the flag already set carries over. A new error switches the flag off, as a visible
        // line needs no reserved room.
        policy.setRetainSizeWhenHidden(keepRoom || (!shown && policy.retainSizeWhenHidden()));
        part->setSizePolicy(policy);
    }
    // The old text is left in place when the error clears: the reserved height comes from that
    // text, and emptying it would let the card move after all.
    if (shown)
        m_error->setText(error);
    m_error->setAccessibleName(shown ? QStringLiteral("Error: ") + error : QString());
    m_error->setVisible(shown);
    m_errorGap->setVisible(shown);
}

// Ends the reservation made in syncError(). A visible error is not affected, because the flag
// matters only for hidden widgets.
void CreateProjectView::giveBackErrorRoom()
{
    for (QWidget* part : {static_cast<QWidget*>(m_error), m_errorGap}) {
        QSizePolicy policy = part->sizePolicy();
        policy.setRetainSizeWhenHidden(false);
        part->setSizePolicy(policy);
    }
}

// The wizard opens with the keyboard in its first field (on the about step, the project's name).
void CreateProjectView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Focus is placed on the first showing only. When the view is hidden and shown again, the
    // keyboard is left where it was.
    if (m_opened || !m_content)
        return;
    m_opened = true;
    // The search goes depth first in the order the children were added, so the first enabled text
    // field that is not hidden wins. isVisibleTo() looks no further up than this view, so the
    // state of the window around it has no say.
    for (QWidget* child : m_content->findChildren<QWidget*>())
        if ((qobject_cast<QLineEdit*>(child) || qobject_cast<QPlainTextEdit*>(child) || qobject_cast<QTextEdit*>(child))
            && child->isEnabled() && child->isVisibleTo(this)) {
            child->setFocus();
            return;
        }
}

void CreateProjectView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Paints the full area on each call, whatever part was asked for, so the backdrop is always
    // laid out for the whole view.
    VarnelHomeBackdrop::paint(painter, rect(), Theme::bg.on(this));
}

QString CreateProjectView::heroTitle() const
{
    return m_title->text();
}

QString CreateProjectView::heroSubtitle() const
{
    return m_subtitle->text();
}

int CreateProjectView::columnMaximumWidth() const
{
    // This is the limit set for the current step, not the width the column has at the moment.
    return m_column->maximumWidth();
}

bool CreateProjectView::showsError() const
{
    // Asks for the line's own state, so the answer is right even before the window is shown. Room
    // kept for a cleared error does not count as showing one.
    return !m_error->isHidden();
}

bool CreateProjectView::footerShown() const
{
    return !m_footerBox->isHidden();
}

CreateProjectAboutStep* CreateProjectView::aboutStep() const
{
    // Null unless this step is the current content, so also during a working phase. The step is a
    // child of the padded m_content widget, hence the search; the next three accessors work the
    // same way.
    return m_content ? m_content->findChild<CreateProjectAboutStep*>() : nullptr;
}

CreateProjectQuestionsStep* CreateProjectView::questionsStep() const
{
    return m_content ? m_content->findChild<CreateProjectQuestionsStep*>() : nullptr;
}

CreateProjectReviewStep* CreateProjectView::reviewStep() const
{
    return m_content ? m_content->findChild<CreateProjectReviewStep*>() : nullptr;
}

CreateProjectPeopleStep* CreateProjectView::peopleStep() const
{
    return m_content ? m_content->findChild<CreateProjectPeopleStep*>() : nullptr;
}

CreateProjectWorkingView* CreateProjectView::workingView() const
{
    // The working view is placed in the card directly, without a padded wrapper, so m_content
    // itself is cast. The cast gives null for a step form and for null.
    return qobject_cast<CreateProjectWorkingView*>(m_content);
}
