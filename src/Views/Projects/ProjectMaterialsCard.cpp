/*
 * Shows a project's materials and turns typing, clicks and drops into calls on the materials
 * model. The card keeps little state of its own: the model's changed signal runs sync, which reads
 * the model again and sets the widgets from it. The file rows are rebuilt as a group, and only
 * when the visible files differ from those last shown. Picked and dropped files both end in the
 * model's upload, and a running upload turns either way in off.
 */
#include "Views/Projects/ProjectMaterialsCard.h"

#include "ViewModels/Projects/ProjectMaterialsModel.h"
#include "Views/Projects/ProjectErrorLine.h"
#include "Views/Projects/ProjectMaterialRow.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ProjectCardFrame.h"
#include "Views/Widgets/SectionFailureRow.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The link field, on its rounded, outlined fill.
class LinkField : public ThemedLineEdit {
public:
    LinkField() : ThemedLineEdit(QStringLiteral("https://\u2026 paste a link"), AppFonts::inter(12))
    {
        setTextMargins(6, 0, 6, 0);
        setFixedHeight(QFontMetrics(font()).height() + 2 * 5);
        // Files dropped here go to the card, like anywhere else on it.
        setAcceptDrops(false);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            // This painter lives in its own block so that it has ended before the base class
            // paints the text on the same widget; two painters may not be active on one widget at
            // once. The fill has to come first, or it would cover the text.
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath shape;
            // The half-pixel inset centres the 1 wide outline on whole pixels. Without it half of
            // the line would fall outside the widget and be cut off.
            shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
            painter.setOpacity(isEnabled() ? 1.0 : 0.6);
            painter.fillPath(shape, Theme::surface.on(this));
            painter.setPen(QPen((hasFocus() ? Theme::accent : Theme::border).on(this), 1));
            painter.drawPath(shape);
        }
        ThemedLineEdit::paintEvent(event);
    }
};

// The count of all materials on a capsule.
class CountChip : public QWidget {
public:
    // Hands the label it creates back through the reference, so the card can set the count while
    // the chip's layout parents the label.
    explicit CountChip(ThemedLabel*& label)
    {
        auto* box = new QHBoxLayout(this);
        box->setContentsMargins(6, 2, 6, 2);
        label = new ThemedLabel(QString(), AppFonts::mono(9.5, QFont::DemiBold), Theme::textSecondary);
        box->addWidget(label);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        const QRectF box(rect());
        // A radius of half the height makes the ends full half circles at whatever size the text
        // gives.
        shape.addRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.fillPath(shape, Theme::surfaceHi.on(this));
    }
};

// The look also picks the text colour: accent for borderless, primary for the rest. An empty
// symbol name leaves the button without a symbol.
CardButton* smallButton(const QString& text, const QString& symbol, CardButton::Look look)
{
    auto* button = new CardButton(text, look, look == CardButton::Look::borderless ? Theme::accent : Theme::textPrimary);
    if (!symbol.isEmpty())
        button->setSymbol(symbol);
    return button;
}

} // namespace

ProjectMaterialsCard::ProjectMaterialsCard(ProjectMaterialsModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_picker(FilePickers::anyFiles(pickerTitle, pickerAcceptLabel))
{
    setAcceptDrops(true);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(18, 18, 18, 18);
    frame->setSpacing(14);

    // The content has its own layout inside the frame, because syncRows inserts rows into it by
    // index. The error line stays in the outer frame, below whatever is inserted.
    m_content = new QVBoxLayout;
    m_content->setSpacing(12);
    frame->addLayout(m_content);

    // Header: the title with its count, the subtitle, "View all".
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(7);
    auto* clip = new SymbolView(QStringLiteral("paperclip"), 12);
    clip->setColor(Theme::accent);
    titleRow->addWidget(clip);
    titleRow->addWidget(new ThemedLabel(QStringLiteral("Materials"), AppFonts::inter(14, QFont::DemiBold), Theme::textPrimary));
    m_chip = new CountChip(m_chipLabel);
    titleRow->addWidget(m_chip);
    titleRow->addStretch(1);
    titles->addLayout(titleRow);
    titles->addWidget(new ThemedLabel(QStringLiteral("Files and links every participant can use."), AppFonts::inter(10.5),
                                      Theme::textFaint));
    header->addLayout(titles, 1);
    m_viewAll = smallButton(QStringLiteral("View all"), QString(), CardButton::Look::borderless);
    header->addWidget(m_viewAll, 0, Qt::AlignTop);
    m_content->addLayout(header);
    connect(m_viewAll, &QAbstractButton::clicked, this, [this] { m_model.openMaterials(); });

    // The link area.
    auto* linkArea = new QVBoxLayout;
    linkArea->setSpacing(8);
    m_linkField = new LinkField;
    linkArea->addWidget(m_linkField);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    m_addLink = smallButton(QStringLiteral("Add link"), QStringLiteral("link.badge.plus"), CardButton::Look::bordered);
    m_upload = smallButton(QStringLiteral("Upload files"), QStringLiteral("arrow.up.doc"), CardButton::Look::bordered);
    buttons->addWidget(m_addLink);
    buttons->addWidget(m_upload);
    buttons->addStretch(1);
    linkArea->addLayout(buttons);
    m_uploadingRow = new QWidget;
    auto* uploading = new QHBoxLayout(m_uploadingRow);
    uploading->setContentsMargins(0, 0, 0, 0);
    uploading->setSpacing(7);
    uploading->addWidget(new ThemedSpinner(Theme::textSecondary, 12));
    uploading->addWidget(
        new ThemedLabel(QStringLiteral("Uploading project materials\u2026"), AppFonts::inter(10.5), Theme::textFaint));
    uploading->addStretch(1);
    linkArea->addWidget(m_uploadingRow);
    m_content->addLayout(linkArea);

    // textEdited fires for the user's typing but not for setText, so the text that sync writes
    // into the field does not come back to the model as an edit.
    connect(m_linkField, &QLineEdit::textEdited, this, [this](const QString& text) { m_model.setLinkDraft(text); });
    // Return and "Add link" make the same call. Progress and failure are not handled here; sync
    // reads them from the model.
    connect(m_linkField, &QLineEdit::returnPressed, this, [this] { auto adding = m_model.addLink(); });
    connect(m_addLink, &QAbstractButton::clicked, this, [this] { auto adding = m_model.addLink(); });
    connect(m_upload, &QAbstractButton::clicked, this, &ProjectMaterialsCard::pickFiles);

    // The empty state.
    m_emptyState = new QWidget;
    auto* empty = new QVBoxLayout(m_emptyState);
    empty->setContentsMargins(0, 4, 0, 4);
    empty->setSpacing(5);
    empty->addWidget(new SymbolLabel(QStringLiteral("tray"), QStringLiteral("No materials yet"),
                                     AppFonts::inter(11.5, QFont::Medium), Theme::textSecondary));
    auto* emptyHint = new ThemedLabel(QStringLiteral("Drop files here, or add a brief, research link or brand guide."),
                                      AppFonts::inter(10.5), Theme::textFaint);
    emptyHint->setWordWrap(true);
    empty->addWidget(emptyHint);
    m_content->addWidget(m_emptyState);
    m_failure = new SectionFailureRow([this] { m_model.retryLoad(); });
    m_content->addWidget(m_failure);

    // The rows go here, then the line of the rest.
    m_more = new ThemedLabel(QString(), AppFonts::inter(10.5), Theme::textFaint);
    m_content->addWidget(m_more);

    m_error = new ProjectErrorLine(QStringLiteral("Project materials error: "));
    frame->addWidget(m_error);
    frame->addStretch(1);

    // The signal reports later changes only, so sync also runs once by hand to fill the card. It
    // has to come last in the constructor, since it uses the widgets made above.
    connect(&m_model, &ProjectMaterialsModel::changed, this, &ProjectMaterialsCard::sync);
    sync();
}

void ProjectMaterialsCard::setFilePicker(FilePicker picker)
{
    m_picker = std::move(picker);
}

QString ProjectMaterialsCard::countText() const
{
    // isVisibleTo asks whether the chip would show if the card did, so these readers also work on
    // a card that is not on screen. A hidden widget may still hold text, such as "0" here, which
    // is why visibility is checked first.
    return m_chip->isVisibleTo(this) ? m_chipLabel->text() : QString();
}

QString ProjectMaterialsCard::moreText() const
{
    return m_more->isVisibleTo(this) ? m_more->text() : QString();
}

bool ProjectMaterialsCard::showsEmptyState() const
{
    return m_emptyState->isVisibleTo(this);
}

bool ProjectMaterialsCard::showsUploadingRow() const
{
    return m_uploadingRow->isVisibleTo(this);
}

QString ProjectMaterialsCard::errorText() const
{
    return m_error->isVisibleTo(this) ? m_error->text() : QString();
}

void ProjectMaterialsCard::sync()
{
    const QList<ProjectFile>& files = m_model.files();
    // The chip counts the full list, while the rows come from visibleFiles and the last line from
    // hiddenCount. With nine files and four visible, the chip says 9 and the line should account
    // for the other five.
    m_chip->setVisible(!files.isEmpty());
    m_chipLabel->setText(QString::number(files.size()));
    // Materials that could not be read are not "no materials".
    m_emptyState->setVisible(files.isEmpty() && m_model.filesRead());
    m_failure->setFailure(m_model.loadFailure());
    syncRows();
    const int hidden = m_model.hiddenCount();
    m_more->setText(QStringLiteral("%1 more in Materials").arg(hidden));
    m_more->setVisible(hidden > 0);

    // Written only when it differs, because setText moves the cursor to the end and clears the
    // undo history, which would disturb someone typing in the middle of a link.
    if (m_linkField->text() != m_model.linkDraft())
        m_linkField->setText(m_model.linkDraft());
    // The field stands disabled while its link is added; the keyboard it had comes back to it
    // after, with the text, so a refused link can be corrected at once.
    const bool adding = m_model.isAddingLink();
    // Must be read before the field is disabled, since disabling a widget takes its focus away.
    // The flag stays set over repeated syncs until the adding ends.
    if (adding && m_linkField->hasFocus())
        m_linkKeepsFocus = true;
    m_linkField->setEnabled(!adding);
    if (!adding && m_linkKeepsFocus) {
        m_linkKeepsFocus = false;
        QWidget* focus = QApplication::focusWidget();
        // Focus returns only if nothing has it or it sits on a widget inside this card. Someone
        // who moved on to another part of the window meanwhile keeps their place.
        if (!focus || isAncestorOf(focus))
            m_linkField->setFocus();
    }
    m_addLink->setText(m_model.isAddingLink() ? QStringLiteral("Adding\u2026") : QStringLiteral("Add link"));
    // The model decides when a link can be added, so the button's state follows the draft as far
    // as the model signals a change.
    m_addLink->setEnabled(m_model.canAddLink());
    m_upload->setText(m_model.isUploading() ? QStringLiteral("Uploading\u2026") : QStringLiteral("Upload files"));
    m_upload->setEnabled(!m_model.isUploading());
    m_uploadingRow->setVisible(m_model.isUploading());

    m_error->setError(m_model.error());
}

void ProjectMaterialsCard::syncRows()
{
    const QList<ProjectFile> shown = m_model.visibleFiles();
    // sync runs for reasons that have nothing to do with the files, such as typing or an upload
    // starting. Equal lists leave the rows standing, so their widgets and keyboard focus survive.
    if (shown == m_shownFiles && m_rows.size() == shown.size())
        return;
    m_shownFiles = shown;
    // Deleting a widget also takes it out of its layout, so the index of the last line is looked
    // up after this and not before.
    qDeleteAll(m_rows);
    m_rows.clear();
    // The rows stand right before the line of the rest.
    const int at = m_content->indexOf(m_more);
    // Inserting at a rising index keeps the files' order. The header, link area, empty state and
    // failure row hold 0 to 3, so the last line starts at 4; three rows take 4, 5 and 6 and push
    // it to 7.
    for (qsizetype i = 0; i < shown.size(); ++i) {
        auto* row = new ProjectMaterialRow(shown.at(i), m_model);
        m_content->insertWidget(at + int(i), row);
        m_rows.append(row);
    }
}

void ProjectMaterialsCard::pickFiles()
{
    // The picker is a replaceable callable and may be empty, and calling an empty one would throw
    // if it is a std::function.
    if (m_model.isUploading() || !m_picker)
        return;
    // The dialog runs its own event loop: the card may be gone when it returns.
    const QPointer<ProjectMaterialsCard> self(this);
    const QList<QUrl> chosen = m_picker(this);
    // The guard is tested first, because m_model below is reached through this card. An empty
    // choice, as after a cancelled dialog, starts no upload.
    if (!self || chosen.isEmpty())
        return;
    auto uploading = m_model.upload(chosen);
}

void ProjectMaterialsCard::paintEvent(QPaintEvent*)
{
    ProjectCardFrame::paint(*this);
}

void ProjectMaterialsCard::dragEnterEvent(QDragEnterEvent* event)
{
    // Only the presence of URLs is checked here. Whether these particular ones will do is left to
    // acceptsDrop at the drop.
    if (event->mimeData()->hasUrls() && !m_model.isUploading())
        event->acceptProposedAction();
}

void ProjectMaterialsCard::dragMoveEvent(QDragMoveEvent* event)
{
    // Checked again on each move, because an upload can start while the drag is already over the
    // card.
    if (m_model.isUploading())
        event->ignore();
    else
        event->acceptProposedAction();
}

void ProjectMaterialsCard::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // The model has the last word on the URLs; a refused drop is ignored, so the source is not
    // told that it was taken.
    if (!m_model.acceptsDrop(urls)) {
        event->ignore();
        return;
    }
    // Taken at once; the upload runs on.
    event->acceptProposedAction();
    auto uploading = m_model.upload(urls);
}
