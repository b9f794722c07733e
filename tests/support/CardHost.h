#pragma once

#include <QSize>
#include <QVBoxLayout>
#include <QWidget>

// A card where it lives in a tab: at the top of a column, a stretch below it, in a window of
// its own that the test shows. The column owns what it holds.
class CardHost : public QWidget {
public:
    explicit CardHost(QSize size) : m_column(new QVBoxLayout(this))
    {
        m_column->addStretch(1);
        resize(size);
    }

    // Puts `card` under the cards placed before it, above the stretch; returns it.
    template <class Card>
    Card* place(Card* card)
    {
        m_column->insertWidget(m_column->count() - 1, card);
        return card;
    }

private:
    QVBoxLayout* m_column;
};
