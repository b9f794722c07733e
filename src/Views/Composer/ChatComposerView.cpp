/*
 * Keeps a message card and the chat model in step. Typed text goes from the field to the model,
 * and model changes come back through the sync methods, with m_writingInput stopping the two
 * directions from echoing each other. The enabled and visible states of the buttons are worked out
 * afresh from the model in one place. Picked and dropped files take the same path into the model,
 * as do the ways of sending a message. Resize and layout events of the card choose between a full
 * and a compact action row, and the card's paint event is taken over to draw the boxes under the
 * buttons.
 */
#include "Views/Composer/ChatComposerView.h"

#include "ViewModels/Chat/ChatViewModel.h"
#include "ViewModels/Voice/VoiceInputModel.h"
#include "Views/Composer/ChatSuggestionRail.h"
#include "Views/Composer/ComposerToolRow.h"
#include "Views/Voice/VoiceInputView.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ComposerField.h"
#include "Views/Widgets/FocusRing.h"
#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Line breaks do not count as blank, so a text of one line break is not empty for isEmpty.
bool isBlankOrTab(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Only local files can be attached; anything else in a drop refuses the whole drop.
bool allLocal(const QList<QUrl>& urls)
{
    // Without this a drop that carries no addresses would pass the loop and be accepted.
    if (urls.isEmpty())
        return false;
    for (const QUrl& url : urls)
        if (!url.isLocalFile())
            return false;
    return true;
}

// A flat button drawing one symbol; the colours follow the theme when the palette
// changes. The composer draws its box under it (paintCard); the button draws the focus
// ring over that box instead of the style's rectangular focus frame.
class SymbolToolButton : public QToolButton {
public:
    explicit SymbolToolButton(qreal radius)
        : m_radius(radius)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        option.state &= ~QStyle::State_HasFocus;
        painter.drawComplexControl(QStyle::CC_ToolButton, option);
        FocusRing::paint(painter, *this, QRectF(rect()), m_radius);
    }

private:
    // Corner radius of the focus ring. For the attach, stop and send buttons it equals the radius
    // paintCard gives their boxes (14, 11 and 11), so the ring follows the box.
    qreal m_radius;
};

// Made without a parent; the button gets one when the layout holding it belongs to a widget.
QToolButton* symbolButton(const QString& objectName, int side, qreal radius)
{
    auto* button = new SymbolToolButton(radius);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setFixedSize(side, side);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

ChatComposerView::ChatComposerView(ChatViewModel& vm, ComposerToolRowModel& tools,
                                   std::unique_ptr<VoiceInputModel> voice, QWidget* parent)
    : QWidget(parent)
    , m_vm(vm)
    , m_picker([](QWidget* parent) {
        // Qt expects the filters in one string, parted by two semicolons.
        return QFileDialog::getOpenFileUrls(parent, QString(), QUrl(), fileNameFilters().join(QStringLiteral(";;")));
    })
{
    setAcceptDrops(true);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    m_rail = new ChatSuggestionRail(m_vm);
    stack->addWidget(m_rail);
    // The card: chips, field, action row. Its outline and the boxes of its buttons are
    // drawn by the composer (paintCard).
    m_card = new QWidget;
    m_card->installEventFilter(this);
    stack->addWidget(m_card);

    auto* column = new QVBoxLayout(m_card);
    column->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
    column->setSpacing(10);

    m_chips = new QWidget;
    m_chipRow = new QHBoxLayout(m_chips);
    m_chipRow->setContentsMargins(0, 0, 0, 0);
    m_chipRow->setSpacing(6);
    column->addWidget(m_chips);

    // Two lines at least, eight at most; longer text scrolls inside the field.
    m_field = new ComposerField(2, 8);
    m_field->setObjectName(QStringLiteral("composerField"));
    m_field->setFont(AppFonts::inter(15));
    // Return does not pass through the send button, so the conditions that disable the button are
    // tested again here. False reports that nothing was sent.
    m_field->setSubmit([this] {
        if (m_vm.isUploading() || isEmpty(m_vm.input(), m_vm.staged().size()))
            return false;
        send();
        return true;
    });
    column->addWidget(m_field);

    auto* row = new QHBoxLayout;
    m_row = row;
    m_attach = symbolButton(QStringLiteral("attachButton"), 28, 14);
    PlainToolTip::set(*m_attach, attachHelpText);
    row->addWidget(m_attach);
    // The chat tools, after the attach button.
    m_toolSlot = new QHBoxLayout;
    m_toolSlot->setContentsMargins(0, 0, 0, 0);
    m_toolSlot->setSpacing(6);
    m_tools = new ComposerToolRow(tools);
    m_toolSlot->addWidget(m_tools);
    row->addLayout(m_toolSlot);
    // The layout owns the spacer; the pointer is kept so that applyRowForm can change its least
    // width.
    m_space = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    row->addItem(m_space);
    m_hint = new PlainLabel;
    m_hint->setFont(AppFonts::mono(10));
    row->addWidget(m_hint);
    // The voice button, beside the send button.
    m_voiceSlot = new QHBoxLayout;
    m_voiceSlot->setContentsMargins(0, 0, 0, 0);
    m_voiceSlot->setSpacing(6);
    m_voiceSlot->addWidget(new VoiceInputView(std::move(voice)));
    row->addLayout(m_voiceSlot);
    m_stop = symbolButton(QStringLiteral("stopButton"), 36, 11);
    PlainToolTip::set(*m_stop, stopHelpText);
    row->addWidget(m_stop);
    m_send = symbolButton(QStringLiteral("sendButton"), 36, 11);
    row->addWidget(m_send);
    // This makes the row's widgets children of the card. paintCard depends on it, because it uses
    // the buttons' geometry as card coordinates.
    column->addLayout(row);

    connect(m_attach, &QAbstractButton::clicked, this, &ChatComposerView::pickFiles);
    connect(m_send, &QAbstractButton::clicked, this, &ChatComposerView::send);
    connect(m_stop, &QAbstractButton::clicked, this, [this] {
        auto stopping = m_vm.stopTurn(); // runs on by itself
    });
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    // Lets the shortcut work while the focus is in the message field or another child.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] {
        // The shortcut calls send directly, so it has to respect the button's state itself:
        // nothing happens while the stop button has taken its place or there is nothing to send.
        if (m_send->isVisible() && m_send->isEnabled())
            this->send();
    });

    connect(m_field, &QPlainTextEdit::textChanged, this, [this] {
        if (m_writingInput)
            return;
        // While the flag is set, an inputChanged raised by setInput leaves the field alone.
        // Rewriting it here would throw the caret to the end in the middle of typing.
        m_writingInput = true;
        m_vm.setInput(m_field->toPlainText());
        m_writingInput = false;
        syncControls();
    });
    connect(&m_vm, &ChatViewModel::inputChanged, this, &ChatComposerView::syncInputFromModel);
    connect(&m_vm, &ChatViewModel::stagedChanged, this, &ChatComposerView::syncChips);
    // The braced list needs one element type, so a signal added here must have the same signature
    // as the others.
    for (auto signal : {&ChatViewModel::isThinkingChanged, &ChatViewModel::isUploadingChanged,
                        &ChatViewModel::isStoppingChanged, &ChatViewModel::backendChanged})
        connect(&m_vm, signal, this, &ChatComposerView::syncControls);
    connect(&m_vm.suggestions(), &ChatSuggestions::chipsChanged, this, &ChatComposerView::syncControls);

    // The first sync has to wait until all widgets exist, since syncControls touches nearly all of
    // them. The row starts in its full form; the card's first resize or layout request corrects
    // it.
    syncInputFromModel();
    syncChips();
    applyPalette();
    applyRowForm(false);
}

// Gives the width a form would need, whether or not it is the one in use. With the hint there are
// five items and so four gaps, without it four items and three gaps. The flexible space is not
// counted as an item and enters only through leastSpace.
int ChatComposerView::actionRowWidth(bool compact) const
{
    // Every item the form shows at its own width, the spacing between them and the least
    // flexible space. The attach, stop and send buttons have fixed sizes.
    int width = 0;
    int items = 0;
    const auto add = [&](int itemWidth) {
        width += itemWidth;
        ++items;
    };
    add(m_attach->width());
    add(m_tools->widthFor(compact));
    if (showsKeyHint(compact))
        add(m_hint->sizeHint().width());
    add(m_voiceSlot->sizeHint().width());
    // isVisibleTo ignores whether the card itself is on screen, so the answer is also right before
    // the composer is first shown.
    add(m_stop->isVisibleTo(m_card) ? m_stop->width() : m_send->width());
    return width + (items - 1) * rowSpacing(compact) + leastSpace(compact);
}

// The compact form gives up the key hint, but an upload in progress is still announced.
bool ChatComposerView::showsKeyHint(bool compact) const
{
    return !compact || m_vm.isUploading();
}

void ChatComposerView::chooseRowForm()
{
    // The full form is measured even while the compact one is in use. The choice therefore depends
    // on the width alone and cannot swing back and forth. If the full row needs 400, an inner
    // width of 400 keeps it and 399 switches to compact.
    const bool compact = actionRowWidth(false) > m_card->width() - cardPadding * 2;
    // Applying a form raises new layout requests, which lead back here; acting only on a change
    // ends that circle.
    if (compact != m_compact)
        applyRowForm(compact);
}

void ChatComposerView::applyRowForm(bool compact)
{
    m_compact = compact;
    m_row->setSpacing(rowSpacing(compact));
    m_space->changeSize(leastSpace(compact), 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    // A spacer's changed size takes effect only once its layout is invalidated.
    m_row->invalidate();
    m_tools->setCompact(compact);
    m_hint->setVisible(showsKeyHint(compact));
}

QSize ChatComposerView::minimumSizeHint() const
{
    // Never narrower than the compact action row: below the full row's width the composer
    // switches to it, and nothing in it is squeezed.
    const QSize own = QWidget::minimumSizeHint();
    return {actionRowWidth(true) + cardPadding * 2, own.height()};
}

// A staged file is enough to send without text. Two blanks and no file are empty; no text and one
// file are not.
bool ChatComposerView::isEmpty(const QString& input, qsizetype stagedCount)
{
    if (stagedCount > 0)
        return false;
    for (QChar c : input)
        if (!isBlankOrTab(c))
            return false;
    return true;
}

// Built once and kept for the whole run, so the returned reference stays valid.
const QStringList& ChatComposerView::fileNameFilters()
{
    static const QStringList filters{
        QStringLiteral("Documents and images (*.pdf *.png *.jpg *.jpeg *.gif *.webp *.heic *.bmp *.tif *.tiff *.svg "
                       "*.txt *.text *.rtf *.json *.html *.htm *.xml *.csv *.tsv *.md *.markdown *.xlsx *.xls *.ods "
                       "*.numbers *.docx *.yaml *.yml)"),
        QStringLiteral("All files (*)"),
    };
    return filters;
}

// An empty picker is allowed and makes the attach button do nothing.
void ChatComposerView::setFilePicker(FilePicker picker)
{
    m_picker = std::move(picker);
}

// The pointers last until the next syncChips, which deletes the chips with their buttons.
QList<QAbstractButton*> ChatComposerView::chipRemoveButtons() const
{
    return m_chipRemoves;
}

void ChatComposerView::attach(const QList<QUrl>& files)
{
    if (files.isEmpty())
        return;
    auto adding = m_vm.addFiles(files); // runs on by itself; the chat model reports failures
}

void ChatComposerView::pickFiles()
{
    if (!m_picker)
        return;
    // A cancelled dialog returns no files, and attach ignores an empty list.
    attach(m_picker(this));
}

void ChatComposerView::send()
{
    auto sending = m_vm.send(); // runs on by itself; a failure restores the text
}

bool ChatComposerView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_card && event->type() == QEvent::Paint) {
        // The filter runs inside the card's paint event, the time when a painter may be opened on
        // the card. Returning true then keeps the card from handling the event itself.
        paintCard();
        return true;
    }
    // The card's width, or what the row needs (a goal count, an upload's hint), changed.
    if (watched == m_card && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        chooseRowForm();
    return QWidget::eventFilter(watched, event);
}

// Qt delivers a drop only where the drag was accepted, so a mixed set of local and remote files is
// already turned away on entry.
void ChatComposerView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls() && allLocal(event->mimeData()->urls()))
        event->acceptProposedAction();
}

void ChatComposerView::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!allLocal(urls))
        return;
    event->acceptProposedAction();
    attach(urls);
}

void ChatComposerView::syncInputFromModel()
{
    // Equal text is left alone, because setPlainText would reset the caret and the undo history.
    // The flag keeps the field's textChanged from writing the same text back to the model.
    if (!m_writingInput && m_field->toPlainText() != m_vm.input()) {
        m_writingInput = true;
        m_field->setPlainText(m_vm.input());
        // setPlainText leaves the caret at the start; a restored or suggested text should be
        // continued at its end.
        m_field->moveCursor(QTextCursor::End);
        m_writingInput = false;
    }
    syncControls();
}

// Builds the chips anew from the staged files instead of comparing old and new. The colours are
// fixed into each chip here, which is why a palette change also has to come through this method.
void ChatComposerView::syncChips()
{
    while (QLayoutItem* item = m_chipRow->takeAt(0)) {
        // takeAt hands over the item but not its widget, so both are deleted. For the stretch at
        // the end the widget is null, which delete accepts.
        delete item->widget();
        delete item;
    }
    m_chipRemoves.clear();
    const QColor content = Theme::textSecondary.on(this);
    for (const Attachment& file : m_vm.staged()) {
        auto* chip = new QWidget;
        chip->setObjectName(QStringLiteral("stagedChip"));
        chip->setAttribute(Qt::WA_StyledBackground);
        // The selector by object name keeps the background off the labels and the button inside
        // the chip.
        chip->setStyleSheet(QStringLiteral("#stagedChip { background: %1; border-radius: 10px; }")
                                .arg(Theme::surfaceHi.on(this).name()));
        auto* row = new QHBoxLayout(chip);
        row->setContentsMargins(8, 4, 8, 4);
        row->setSpacing(4);
        auto* icon = new PlainLabel;
        icon->setPixmap(Symbols::pixmap(file.kind == QStringLiteral("image") ? u"photo" : u"doc", content, 11,
                                        devicePixelRatioF()));
        row->addWidget(icon);
        auto* name = new PlainLabel(file.name);
        name->setFont(AppFonts::inter(11));
        QPalette p = name->palette();
        p.setColor(QPalette::WindowText, content);
        name->setPalette(p);
        row->addWidget(name);
        auto* remove = symbolButton(QStringLiteral("removeStaged"), 16, 8);
        remove->setIcon(Symbols::icon(u"xmark.circle.fill", content, 11));
        PlainToolTip::set(*remove, QStringLiteral("Remove %1").arg(file.name));
        // The handler outlives this loop and the model's list may change meanwhile, so it holds
        // its own copy of the attachment.
        const Attachment staged = file;
        connect(remove, &QAbstractButton::clicked, this, [this, staged] { m_vm.removeStaged(staged); });
        row->addWidget(remove);
        m_chipRemoves.append(remove);
        m_chipRow->addWidget(chip);
    }
    m_chipRow->addStretch(1);
    m_chips->setVisible(!m_vm.staged().isEmpty());
    syncControls();
}

// Reads the state from the model and keeps none of its own besides m_compact, so it may be called
// after any change, in any order and more than once.
void ChatComposerView::syncControls()
{
    const bool empty = isEmpty(m_vm.input(), m_vm.staged().size());
    const bool uploading = m_vm.isUploading();
    // A team chat keeps its send button while a reply is pending: a team turn is not stopped here.
    const bool stops = m_vm.isThinking() && m_vm.backend().agent();
    // Stop and send exclude each other, and the action row's width counts just one of them.
    m_stop->setVisible(stops);
    m_stop->setEnabled(!m_vm.isStopping());
    m_send->setVisible(!stops);
    m_send->setEnabled(!empty && !uploading);
    // At the limit no further files can be picked; removing a chip enables the button again
    // through syncChips.
    m_attach->setEnabled(m_vm.staged().size() < ChatViewModel::maxStagedFiles);
    // Suggestions give way as soon as there is text or a file, and return when both are gone.
    m_rail->setVisible(empty && !m_vm.suggestions().chips().isEmpty());
    m_hint->setText((uploading ? uploadingHintText : keyHintText).toUpper());
    m_hint->setVisible(showsKeyHint(m_compact));
    QString partner;
    if (const Agent* agent = m_vm.backend().agent())
        partner = agent->name;
    else if (const auto* team = m_vm.backend().team())
        partner = team->label;
    m_field->setPlaceholderText(QStringLiteral("Message %1\u2026").arg(partner));
    const QColor faint = Theme::textFaint.on(this);
    // The icon colour has to match the box paintCard draws: faint on the plain surface when empty,
    // white on the gradient otherwise.
    m_send->setIcon(Symbols::icon(u"paperplane.fill", empty ? faint : QColor(Qt::white), 12));
    // The button boxes belong to the card's painting, so updating the buttons alone would leave
    // old boxes behind.
    m_card->update();
}

void ChatComposerView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Once per chat model: it remembers that it asked.
    if (!m_vm.suggestions().requested())
        auto loading = m_vm.suggestions().load(); // runs on by itself; never fails
}

void ChatComposerView::paintCard()
{
    QPainter painter(m_card);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // A pen one unit wide is centred on its path. Moving the path in by 0.5 keeps the whole line
    // inside: on a card 100 wide it runs from 0.5 to 99.5 and fills the outermost pixels.
    card.addRoundedRect(QRectF(m_card->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    painter.fillPath(card, Theme::elev.on(this));
    painter.setPen(QPen(Theme::border.on(this), 1));
    painter.drawPath(card);

    // Draws under a button, since children are painted after their parent. Hidden buttons are
    // skipped, so stop and send never both get a box, and a transparent outline leaves the fill
    // without an edge.
    const auto paintBox = [&painter, this](QWidget* button, const QBrush& fill, const QColor& outline, qreal radius) {
        if (!button->isVisible())
            return;
        QPainterPath box;
        box.addRoundedRect(QRectF(button->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        painter.fillPath(box, fill);
        if (outline.alpha() > 0) {
            painter.setPen(QPen(outline, 1));
            painter.drawPath(box);
        }
    };
    paintBox(m_attach, Theme::surface.on(this), Theme::borderSoft.on(this), 14);
    paintBox(m_stop, Theme::danger.on(this), Qt::transparent, 11);
    if (isEmpty(m_vm.input(), m_vm.staged().size()))
        paintBox(m_send, Theme::surface.on(this), Theme::borderSoft.on(this), 11);
    else
        paintBox(m_send, Theme::brandGradient(QRectF(m_send->geometry())), Qt::transparent, 11);
}

// The colours are stored in icons, palettes and style sheets, so they have to be set again. The
// new palettes go to child widgets and raise no further palette change on the composer itself.
void ChatComposerView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyPalette();
        syncChips();
    }
}

void ChatComposerView::applyPalette()
{
    QPalette hint = m_hint->palette();
    hint.setColor(QPalette::WindowText, Theme::textFaint.on(this));
    m_hint->setPalette(hint);
    m_attach->setIcon(Symbols::icon(u"plus", Theme::textSecondary.on(this), 13));
    m_stop->setIcon(Symbols::icon(u"stop.fill", Qt::white, 11));
    // The send icon's colour depends on the input as well as the theme, so it is set there and not
    // here.
    syncControls();
}
