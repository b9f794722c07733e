/*
 * Lays out one site DNS record with a look-up mark, its texts and a copy button, on a painted
 * rounded background. The constructor stores the record and the missing flag and builds every
 * child from them once; no method here updates them later, so a new look-up result needs a new
 * row. Painting uses only the widget's size and the theme.
 */
#include "Views/Domains/SiteDnsRecordRow.h"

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

SiteDnsRecordRow::SiteDnsRecordRow(const SiteDnsRecord& record, bool missing, QWidget* parent)
    : QWidget(parent)
    , m_record(record)
    , m_missing(missing)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(7);
    // Unlike the texts, the mark depends on `missing` alone; symbol and colour are chosen by the
    // same flag and have to stay in step.
    m_mark = new SymbolView(missing ? QStringLiteral("circle") : QStringLiteral("checkmark.circle.fill"), 9, this);
    m_mark->setColor(missing ? Theme::textFaint : Theme::success);
    m_mark->setContentsMargins(0, 2, 0, 0);
    row->addWidget(m_mark, 0, Qt::AlignTop);

    auto* text = new QVBoxLayout;
    text->setSpacing(1);
    auto* names = new QHBoxLayout;
    names->setSpacing(6);
    auto* type = new ThemedLabel(record.type, AppFonts::mono(9.5, QFont::Bold), Theme::textSecondary, this);
    // Only the label gets the "@"; record() still returns the empty name.
    auto* name = new ThemedLabel(record.name.isEmpty() ? QStringLiteral("@") : record.name, AppFonts::mono(9.5),
                                 Theme::textPrimary, this);
    names->addWidget(type);
    names->addWidget(name);
    names->addStretch(1);
    text->addLayout(names);
    auto* value = new ThemedLabel(record.value, AppFonts::mono(9.5), Theme::textSecondary, this);
    // Long values break over several lines instead of widening the row.
    value->setWordWrap(true);
    for (ThemedLabel* label : {type, name, value})
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->addWidget(value);
    // The stretch factor of 1 gives the text column the spare width, which keeps the copy button
    // at the right edge.
    row->addLayout(text, 1);
    row->addSpacing(4);

    m_copy = new SymbolButton(QStringLiteral("doc.on.doc"), 9, QSize(18, 18), this);
    m_copy->setColor(Theme::textFaint);
    PlainToolTip::set(*m_copy, QStringLiteral("Copy the value"));
    m_copy->setAccessibleName(QStringLiteral("Copy the value"));
    row->addWidget(m_copy, 0, Qt::AlignTop);
    // The value is copied into the lambda, as the `record` reference need not outlive the
    // constructor. What is copied is the full value, whatever part of it is selected.
    connect(m_copy, &SymbolButton::clicked, this, [value = record.value] {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(value);
    });
}

void SiteDnsRecordRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // Moved in by half the pen's width, so that the 1-pixel border falls inside the widget and
    // isn't cut off at its edges.
    outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.fillPath(outline, Theme::surface.on(this));
    // The border is drawn after the fill, which would otherwise cover its inner half.
    painter.setPen(QPen(Theme::borderSoft.on(this), 1));
    painter.drawPath(outline);
}
