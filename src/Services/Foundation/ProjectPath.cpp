#include "Services/Foundation/ProjectPath.h"

#include "Net/Http/PathSegment.h"

QString projectPath(QStringView slug)
{
    return QStringLiteral("api/v2/projects/") + pathSegment(slug);
}
