/*
 * Shows one document in a fixed-size dialog and writes its text to a file on request. The labels,
 * the render key, the proposed file name and the saved text are all read from the one selection
 * the sheet owns. Saving drives the failure line: a finished attempt sets or clears it, a
 * cancelled one leaves it as it was.
 */
#include "Views/Memory/MemoryDocSheet.h"

#include "Models/Text/ShownText.h"

#include "Models/Memory/MemoryDocFile.h"
#include "Views/Markdown/MarkdownText.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

MemoryDocSheet::MemoryDocSheet(MemoryDocSelection selection, QWidget* parent)
    : ThemedDialog(parent), m_selection(std::move(selection))
{
    setFixedSize(sheetWidth, sheetHeight);
    setWindowTitle(ShownText::line(m_selection.title));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 16, 16, 16);
    header->setSpacing(10);
    QFont emoji = font();
    emoji.setPointSizeF(15);
    auto* icon = new ThemedLabel(m_selection.icon, emoji, Theme::textPrimary);
    icon->setObjectName(QStringLiteral("memoryDocIcon"));
    header->addWidget(icon);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(1);
    m_title = new ThemedLabel(m_selection.title, AppFonts::inter(14, QFont::DemiBold), Theme::textPrimary);
    m_title->setObjectName(QStringLiteral("memoryDocTitle"));
    titles->addWidget(m_title);
    m_meta = new ThemedLabel(m_selection.meta, AppFonts::mono(9.5), Theme::textFaint);
    m_meta->setObjectName(QStringLiteral("memoryDocMeta"));
    titles->addWidget(m_meta);
    // The titles take the spare width, which keeps the two buttons at the right edge.
    header->addLayout(titles, 1);

    auto* save = new QToolButton;
    save->setObjectName(QStringLiteral("memoryDocSave"));
    save->setIcon(Symbols::icon(QStringLiteral("square.and.arrow.down"), Theme::textSecondary.on(this), 14));
    PlainToolTip::set(*save, QStringLiteral("Save to disk"));
    // The button shows only an icon, so this name is what a screen reader can announce.
    save->setAccessibleName(QStringLiteral("Save to disk"));
    save->setCursor(Qt::PointingHandCursor);
    connect(save, &QAbstractButton::clicked, this, &MemoryDocSheet::saveToDisk);
    m_save = save;
    header->addWidget(save);
    auto* done = new CardButton(QStringLiteral("Done"), CardButton::Look::prominent, Theme::accent);
    done->setObjectName(QStringLiteral("memoryDocDone"));
    connect(done, &QAbstractButton::clicked, this, &QDialog::accept);
    m_done = done;
    header->addWidget(done);
    column->addLayout(header);
    column->addWidget(new OrvDivider);

    m_failure = new ThemedLabel(QString(), AppFonts::inter(11.5), Theme::danger);
    m_failure->setObjectName(QStringLiteral("memoryDocFailure"));
    m_failure->setWordWrap(true);
    m_failure->setContentsMargins(16, 8, 16, 8);
    // While hidden the line takes no room, so the body starts right under the divider until a save
    // fails.
    m_failure->setVisible(false);
    column->addWidget(m_failure);

    m_body = new MarkdownText(m_selection.content, MarkdownPresentationStyle::plain, m_selection.renderKey(), true);
    m_body->setObjectName(QStringLiteral("memoryDocBody"));
    auto* inset = new QWidget;
    auto* insetColumn = new QVBoxLayout(inset);
    insetColumn->setContentsMargins(18, 18, 18, 18);
    insetColumn->addWidget(m_body);
    // Takes the height a short text leaves over, so the text stays at the top.
    insetColumn->addStretch(1);
    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The inset follows the viewport's width, so the text is laid out to fit it; there is no
    // horizontal bar to reach anything wider. The vertical bar is always on, so the room for text
    // does not depend on the document's length.
    m_scroll->setWidgetResizable(true);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(inset);
    column->addWidget(m_scroll, 1);
    // Comes last because applyTheme dereferences the scroll area and the failure line, which are
    // null until built above.
    retheme();
}

void MemoryDocSheet::saveToDisk()
{
    const QString path = m_choose ? m_choose(this, m_selection.fileName)
                                  : QFileDialog::getSaveFileName(this, QStringLiteral("Save to disk"), m_selection.fileName);
    // An empty path means the user cancelled: nothing is written, and a message from an earlier
    // failed save stays in view.
    if (path.isEmpty())
        return;
    // The result holds a message only on failure. After a failed save, a successful second one
    // therefore empties the line and hides it again. What is written is the Markdown source, not
    // the rendered text.
    const std::optional<QString> failure = MemoryDocFile::save(path, m_selection.content);
    m_failure->setText(failure.value_or(QString()));
    m_failure->setVisible(failure.has_value());
}

void MemoryDocSheet::applyTheme()
{
    QPalette look = palette();
    look.setColor(QPalette::Window, Theme::bg.on(this));
    setPalette(look);
    QPalette area = m_scroll->palette();
    area.setColor(QPalette::Window, Theme::bg.on(this));
    m_scroll->setPalette(area);
    m_scroll->viewport()->setPalette(area);
    // A label paints no background of its own by default; without this the danger surface set
    // below would not show.
    m_failure->setAutoFillBackground(true);
    QPalette failure = m_failure->palette();
    failure.setColor(QPalette::Window, Theme::dangerSurface.on(this));
    m_failure->setPalette(failure);
}
