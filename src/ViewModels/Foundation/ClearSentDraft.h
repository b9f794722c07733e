#pragma once

#include <QString>

// A form's draft once the service took what was sent from it: emptied while it still holds the
// text as it stood when sent, kept when the user typed on while the request ran (that text is
// theirs and was never sent). Whether the draft was emptied.
inline bool clearSentDraft(QString& draft, const QString& sent)
{
    if (draft != sent)
        return false;
    draft.clear();
    return true;
}
