/*
 * Cleans a contact's profiles and decides whether it can be reached at all. isReachable tests the
 * texts for blankness itself, so its callers need not trim them or call keptHandles first.
 */
#include "Models/Contacts/ContactReach.h"

#include "Models/Text/TextTrim.h"

QString ContactReach::trimmed(QStringView text)
{
    return TextTrim::spacesAndTabs(text);
}

QList<CrmContactHandle> ContactReach::keptHandles(const QList<CrmContactHandle>& handles)
{
    QList<CrmContactHandle> kept;
    for (const CrmContactHandle& h : handles) {
        const QString text = trimmed(h.handle);
        // Tested after trimming, and the trimmed text is what is kept: " @shop " becomes "@shop",
        // while a handle of blanks alone is dropped.
        if (!text.isEmpty())
            kept.append(CrmContactHandle{h.platform, text, std::nullopt});
    }
    return kept;
}

bool ContactReach::isReachable(QStringView email, QStringView phone, const QList<CrmContactHandle>& handles)
{
    if (!TextTrim::isBlank(email) || !TextTrim::isBlank(phone))
        return true;
    for (const CrmContactHandle& h : handles)
        if (!TextTrim::isBlank(h.handle))
            return true;
    return false;
}
