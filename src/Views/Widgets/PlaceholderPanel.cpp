/*
 * Centres a title and a detail line between two stretches and paints the background itself. The
 * close button is created by the first setOnClose call; later calls only swap the stored action,
 * which is read at each click.
 */
#include "Views/Widgets/PlaceholderPanel.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/OrvOutlineButton.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/TokenLabel.h"
#include "Views/Widgets/VarnelHomeBackdrop.h"

#include <QPainter>
#include <QVBoxLayout>

PlaceholderPanel::PlaceholderPanel(const QString& title, const QString& detail, bool backdrop, QWidget* parent)
    : QWidget(parent)
    , m_backdrop(backdrop)
{
    // Tells Qt that paintEvent covers every pixel, so nothing is erased beforehand; a change to
    // the painting has to keep the whole rectangle filled.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(8);
    column->addStretch();
    m_title = new TokenLabel(title);
    m_title->setFont(AppFonts::inter(17, QFont::DemiBold));
    m_title->setColor(Theme::textPrimary);
    m_title->setAlignment(Qt::AlignCenter);
    column->addWidget(m_title);
    m_detail = new TokenLabel(detail);
    m_detail->setFont(AppFonts::inter(12.5));
    m_detail->setColor(Theme::textSecondary);
    m_detail->setAlignment(Qt::AlignCenter);
    m_detail->setVisible(!detail.isEmpty());
    column->addWidget(m_detail);
    column->addStretch();
}

QString PlaceholderPanel::title() const
{
    return m_title->text();
}

void PlaceholderPanel::setTitle(const QString& title)
{
    m_title->setText(title);
}

void PlaceholderPanel::setDetail(const QString& detail)
{
    m_detail->setText(detail);
    // A hidden label takes no room in the layout, so an empty detail leaves no gap.
    m_detail->setVisible(!detail.isEmpty());
}

void PlaceholderPanel::setOnClose(std::function<void()> onClose)
{
    m_onClose = std::move(onClose);
    // The button stays even when an empty function is passed; a click then does nothing.
    if (m_close)
        return;
    m_close = new OrvOutlineButton(QStringLiteral("Close"));
    m_close->setFixedWidth(160);
    // The cast relies on the layout set in the constructor, so a subclass must not replace it with
    // another kind.
    auto* column = static_cast<QVBoxLayout*>(layout());
    // The last item is the bottom stretch, so count() - 1 inserts just above it: with four items
    // the spacing goes to index 3, then with five the button goes to index 4.
    column->insertSpacing(column->count() - 1, 10);
    column->insertWidget(column->count() - 1, m_close, 0, Qt::AlignHCenter);
    connect(m_close, &QPushButton::clicked, this, [this] {
        if (m_onClose) {
            const auto onClose = m_onClose; // closing may delete this panel
            onClose();
        }
    });
}

void PlaceholderPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_backdrop)
        VarnelHomeBackdrop::paint(painter, QRectF(rect()), Theme::bg.on(this));
    else
        painter.fillRect(rect(), Theme::bg.on(this));
}
