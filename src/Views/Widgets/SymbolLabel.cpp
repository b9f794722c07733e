/*
 * The symbol's size, gap and offset are worked out once from the constructor's font; later calls
 * pass straight to the two child widgets.
 */
#include "Views/Widgets/SymbolLabel.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

SymbolLabel::SymbolLabel(const QString& symbol, const QString& text, const QFont& font, const ThemeColor& token,
                         bool wraps, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    const QFontMetrics metrics(font);
    // At 13 points the gap is 5 (5.2 rounded); at 10 points and below it stays 4.
    row->setSpacing(std::max(4, qRound(AppFonts::pointsOf(font) * 0.4)));
    m_symbol = new SymbolView(symbol, std::round(AppFonts::pointsOf(font) * 1.1));
    m_symbol->setColor(token);
    // Centred on the first line of text.
    auto* symbolBox = new QVBoxLayout;
    // Half the height left over in one line goes above the symbol: a line of 20 and a symbol of 14
    // give 3. A symbol taller than the line gets 0.
    symbolBox->setContentsMargins(0, std::max(0, (metrics.height() - int(m_symbol->sizeHint().height())) / 2), 0, 0);
    symbolBox->addWidget(m_symbol);
    // Takes up the height of further wrapped lines, which keeps the symbol at the top.
    symbolBox->addStretch(1);
    row->addLayout(symbolBox);
    m_label = new ThemedLabel(text, font, token);
    m_label->setWordWrap(wraps);
    row->addWidget(m_label, 1);
}

QString SymbolLabel::text() const
{
    return m_label->text();
}

void SymbolLabel::setText(const QString& text)
{
    m_label->setText(text);
}

const QString& SymbolLabel::symbol() const
{
    return m_symbol->name();
}
