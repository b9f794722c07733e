#pragma once

#include "Views/Widgets/Theme.h"

#include <QFont>
#include <QString>
#include <QWidget>

class SymbolView;
class ThemedLabel;

// A text with a symbol before it, both in one Theme colour: the symbol as tall as the
// text's capitals and a little more, on the first line; the text plain, one line or
// wrapped onto as many as it needs.
class SymbolLabel : public QWidget {
    Q_OBJECT
public:
    SymbolLabel(const QString& symbol, const QString& text, const QFont& font, const ThemeColor& token,
                bool wraps = false, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    const QString& symbol() const;
    ThemedLabel* label() const { return m_label; }
    SymbolView* symbolView() const { return m_symbol; }

private:
    SymbolView* m_symbol;
    ThemedLabel* m_label;
};
