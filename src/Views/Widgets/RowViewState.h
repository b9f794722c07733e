#pragma once

#include <QVariant>

// A row widget of the message list that holds state the reader made: a card unfolded, a
// form opened and half typed. The list lets row widgets go whenever a row changes or
// leaves the band around the viewport, and makes new ones when needed; it asks a widget
// for this state as it lets it go and hands it to the row's next widget, so the state
// lasts as long as the row stays in the transcript. An invalid QVariant is the state a
// new widget starts in.
class RowViewState {
public:
    virtual ~RowViewState() = default;
    virtual QVariant rowViewState() const = 0;
    // Called on a freshly made widget, before it is measured.
    virtual void restoreRowViewState(const QVariant& state) = 0;
};
