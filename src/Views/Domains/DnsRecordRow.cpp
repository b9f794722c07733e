/*
 * Lays out one DNS record as a row of labels with an optional leading mark and a copy button, and
 * paints the rounded background behind them. The constructor does all the building from a Shown
 * value and keeps only the record's value and the missing flag. Mark and priority are optional
 * parts whose pointers stay null when they are left out.
 */
#include "Views/Domains/DnsRecordRow.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

// An unset `missing` is stored as false, so isMarkedMissing() alone can't tell a record that was
// seen from a row without a mark; mark() being null does.
DnsRecordRow::DnsRecordRow(const Shown& shown, QWidget* parent)
    : QWidget(parent)
    , m_value(shown.value)
    , m_missing(shown.missing.value_or(false))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(7);
    // Tests whether the optional holds anything, not what it holds: a stored false still gets a
    // mark, the check.
    if (shown.missing) {
        m_mark = new SymbolView(m_missing ? QStringLiteral("circle") : QStringLiteral("checkmark.circle.fill"), 9, this);
        m_mark->setColor(m_missing ? Theme::textFaint : Theme::success);
        m_mark->setContentsMargins(0, 2, 0, 0);
        row->addWidget(m_mark, 0, Qt::AlignTop);
    }

    auto* text = new QVBoxLayout;
    text->setSpacing(1);
    auto* names = new QHBoxLayout;
    names->setSpacing(6);
    auto* type = new ThemedLabel(shown.type, AppFonts::mono(9.5, QFont::Bold), Theme::textSecondary, this);
    // The "@" is for display only and replaces an empty name in the label.
    auto* name = new ThemedLabel(shown.name.isEmpty() ? QStringLiteral("@") : shown.name, AppFonts::mono(9.5),
                                 Theme::textPrimary, this);
    m_name = name;
    names->addWidget(type);
    names->addWidget(name);
    QList<ThemedLabel*> selectable{type, name};
    // Presence decides here too, so a priority of 0 is shown as "priority 0".
    if (shown.priority) {
        auto* priority = new ThemedLabel(QStringLiteral("priority ") + QString::number(*shown.priority), AppFonts::mono(9),
                                         Theme::textFaint, this);
        m_priority = priority;
        names->addWidget(priority);
        selectable << priority;
    }
    names->addStretch(1);
    text->addLayout(names);
    auto* value = new ThemedLabel(shown.value, AppFonts::mono(9.5), Theme::textSecondary, this);
    value->setWordWrap(true);
    selectable << value;
    for (ThemedLabel* label : selectable)
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->addWidget(value);
    row->addLayout(text, 1);
    row->addSpacing(4);

    m_copy = new SymbolButton(QStringLiteral("doc.on.doc"), 9, QSize(18, 18), this);
    m_copy->setColor(Theme::textFaint);
    PlainToolTip::set(*m_copy, QStringLiteral("Copy the value"));
    m_copy->setAccessibleName(QStringLiteral("Copy the value"));
    row->addWidget(m_copy, 0, Qt::AlignTop);
    // The lambda holds its own copy of the value, since `shown` may be a temporary that is gone
    // long before the click.
    connect(m_copy, &SymbolButton::clicked, this, [value = shown.value] {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(value);
    });
}

void DnsRecordRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // The half-pixel inset centres the 1-pixel pen inside the widget: at a width of 100 the
    // outline runs from 0.5 to 99.5, and the stroke covers 0 to 1 and 99 to 100 without being
    // clipped.
    outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.fillPath(outline, Theme::surface.on(this));
    painter.setPen(QPen(Theme::borderSoft.on(this), 1));
    painter.drawPath(outline);
}
