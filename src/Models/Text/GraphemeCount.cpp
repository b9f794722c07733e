/*
 * Runs Graphemes::count in the background and awaits it; the lambda holds its own copy of the
 * text.
 */
#include "Models/Text/GraphemeCount.h"

#include "Models/Text/Graphemes.h"
#include "Net/Http/Background.h"

namespace GraphemeCount {

QCoro::Task<qsizetype> apart(QString text)
{
    auto counting = runInBackground([text] { return Graphemes::count(text); });
    co_return co_await counting;
}

} // namespace GraphemeCount
