/*
 * Draws a capsule button that can trade its title for a spinner and a busy text. setBusy()
 * switches the text, the enabled state and the spinner together. contentWidth() serves the size
 * hint, the spinner's place and the left edge of the busy text, so a change to what the button
 * shows has to be made there too.
 */
#include "Views/Settings/SettingsPrimaryButton.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/FocusRing.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QPainter>

SettingsPrimaryButton::SettingsPrimaryButton(const QString& title, bool busy, std::function<void()> action,
                                             QWidget* parent)
    : OrvCapsuleButton(title, QFont::DemiBold, parent)
    , m_title(title)
    , m_action(std::move(action))
{
    setFont(AppFonts::inter(12.5, QFont::DemiBold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_spinner = new ThemedSpinner(Theme::inkText, spinnerSide, this);
    m_spinner->hide();
    connect(this, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a button given no action ignores the click.
        if (!m_busy && m_action)
            m_action();
    });
    // Runs after the spinner is made, since setBusy() shows or hides it.
    setBusy(busy);
}

void SettingsPrimaryButton::setBusy(bool busy)
{
    m_busy = busy;
    setText(busy ? busyText : m_title);
    setEnabled(!busy);
    m_spinner->setVisible(busy);
    // The content's width has changed and the size policy is fixed, so the layout must ask for
    // sizeHint() again. A resize that follows places the spinner through resizeEvent(); the direct
    // call below covers a button whose size stays the same.
    updateGeometry();
    placeSpinner();
    update();
}

int SettingsPrimaryButton::contentWidth() const
{
    const int label = fontMetrics().horizontalAdvance(text());
    return m_busy ? spinnerSide + spacing + label : label;
}

QSize SettingsPrimaryButton::sizeHint() const
{
    return {contentWidth() + 2 * sidePadding, capsuleHeight};
}

void SettingsPrimaryButton::resizeEvent(QResizeEvent* event)
{
    OrvCapsuleButton::resizeEvent(event);
    placeSpinner();
}

void SettingsPrimaryButton::placeSpinner()
{
    // Centres spinner and label as one group: with a width of 120 and content of 80, the spinner
    // starts at 20.
    const int left = (width() - contentWidth()) / 2;
    m_spinner->setGeometry(left, (rect().height() - spinnerSide) / 2, spinnerSide, spinnerSide);
}

void SettingsPrimaryButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    // Busy shows its spinner at full strength; a form that may not save yet dims the button.
    if (!isEnabled() && !m_busy)
        painter.setOpacity(0.45);
    painter.fillPath(capsule(box), Theme::ink.on(this));
    painter.setPen(Theme::inkText.on(this));
    painter.setFont(font());
    QRectF textBox = box;
    // The busy text starts just past the spinner and its gap, aligned left; otherwise the title is
    // centred in the whole box.
    if (m_busy)
        textBox.setLeft((width() - contentWidth()) / 2.0 + spinnerSide + spacing);
    painter.drawText(textBox, (m_busy ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter, text());
    FocusRing::paint(painter, *this, box, box.height() / 2);
}
