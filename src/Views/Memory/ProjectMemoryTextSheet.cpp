/*
 * Lays out one stored text for reading: a header with title, meta line and "Done", and below it a
 * plain-text view that takes the remaining height. Everything is filled once from the selection in
 * the constructor; afterwards only the colours change, through applyTheme.
 */
#include "Views/Memory/ProjectMemoryTextSheet.h"

#include "Models/Text/ShownText.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

// The parameter is moved from here, so the body has to read `m_selection` and not `selection`.
ProjectMemoryTextSheet::ProjectMemoryTextSheet(ProjectMemoryTextSelection selection, QWidget* parent)
    : ThemedDialog(parent), m_selection(std::move(selection))
{
    setMinimumSize(minimumWidth, minimumHeight);
    setWindowTitle(ShownText::line(m_selection.title));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 16, 16, 16);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_title = new ThemedLabel(m_selection.title, AppFonts::inter(14, QFont::DemiBold), Theme::textPrimary);
    m_title->setObjectName(QStringLiteral("textSheetTitle"));
    titles->addWidget(m_title);
    m_meta = new ThemedLabel(m_selection.meta, AppFonts::mono(9.5), Theme::textFaint);
    m_meta->setObjectName(QStringLiteral("textSheetMeta"));
    m_meta->setVisible(!m_selection.meta.isEmpty());
    titles->addWidget(m_meta);
    header->addLayout(titles, 1);
    auto* done = new CardButton(QStringLiteral("Done"), CardButton::Look::prominent, Theme::ink);
    done->setObjectName(QStringLiteral("textSheetDone"));
    connect(done, &QAbstractButton::clicked, this, &QDialog::accept);
    m_done = done;
    // Keeps the button level with the title instead of centring it against both lines.
    header->addWidget(done, 0, Qt::AlignTop);
    column->addLayout(header);
    column->addWidget(new OrvDivider);

    // A read-only plain-text view: the text as stored, never read as markup, selectable and
    // copyable, wrapping at the sheet's width and scrolling below the header.
    m_content = new QPlainTextEdit;
    m_content->setObjectName(QStringLiteral("textSheetContent"));
    m_content->setReadOnly(true);
    // Has to follow setReadOnly, which sets interaction flags of its own and would undo the
    // selection by keyboard.
    m_content->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_content->setFrameShape(QFrame::NoFrame);
    m_content->setFont(AppFonts::inter(12));
    m_content->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_content->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_content->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // This margin belongs to the document, so it scrolls with the text and the scroll bar stays at
    // the sheet's edge.
    m_content->document()->setDocumentMargin(18);
    m_content->setPlainText(m_selection.content);
    column->addWidget(m_content, 1);
    // Stands last because applyTheme dereferences `m_content`.
    retheme();
}

void ProjectMemoryTextSheet::applyTheme()
{
    QPalette look = palette();
    look.setColor(QPalette::Window, Theme::bg.on(this));
    setPalette(look);
    // Read after the sheet's own palette is set, so the copy starts from what the view inherits.
    // Base then gives the view the sheet's background, and no box shows around the text.
    QPalette text = m_content->palette();
    text.setColor(QPalette::Base, Theme::bg.on(this));
    text.setColor(QPalette::Text, Theme::textPrimary.on(this));
    m_content->setPalette(text);
}
