#include "Models/Agents/ChatBackend.h"

QString ChatBackend::id() const
{
    if (auto a = agent())
        return a->id;
    return QStringLiteral("team:") + team()->slug;
}
