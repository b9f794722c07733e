/*
 * Lays out one document as a clickable card: the icon, the title over a one-line preview, and a
 * chevron drawn by a small local widget. The texts are read from the row's own copy of the
 * document once, at construction, and a click builds the selection from that same copy.
 */
#include "Views/Memory/WorkspaceDocRow.h"

#include "Models/Memory/MemoryDocRows.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

class Chevron : public QWidget {
public:
    Chevron() { setFixedSize(10, 12); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        Symbols::paint(painter, QRectF(rect()), u"chevron.right", Theme::textFaint.on(this));
    }
};

} // namespace

// The base class is constructed before m_doc, so the click handler captures `this` and reads m_doc
// only when it runs, by which time the member is set. An empty openDocument makes the click do
// nothing.
WorkspaceDocRow::WorkspaceDocRow(WorkspaceDoc doc, std::function<void(const MemoryDocSelection&)> openDocument,
                                 QWidget* parent)
    : MemoryRowCard(
          [this, open = std::move(openDocument)] {
              if (open)
                  open(MemoryDocSelection::forWorkspaceDoc(m_doc));
          },
          parent),
      m_doc(std::move(doc))
{
    setObjectName(QStringLiteral("workspaceDocRow"));
    setAccessibleName(m_doc.title);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(9, 9, 9, 9);
    line->setSpacing(9);
    QFont emoji = font();
    emoji.setPointSizeF(13);
    line->addWidget(new ThemedLabel(m_doc.icon, emoji, Theme::textPrimary));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    m_title = new ThemedLabel(m_doc.title, AppFonts::inter(12, QFont::DemiBold), Theme::textPrimary);
    m_title->setObjectName(QStringLiteral("workspaceDocTitle"));
    m_title->setWordWrap(true);
    texts->addWidget(m_title);
    m_preview = new ClampedLabel(MemoryDocRows::workspacePreview(m_doc), AppFonts::inter(10.5), Theme::textSecondary, 1);
    m_preview->setObjectName(QStringLiteral("workspaceDocPreview"));
    texts->addWidget(m_preview);
    // The texts take all spare width, which keeps the chevron at the right edge.
    line->addLayout(texts, 1);
    line->addSpacing(8);
    line->addWidget(new Chevron);
}
