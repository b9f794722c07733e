#pragma once

#include "Models/Memory/OwnerMemoryScope.h"

#include <QList>
#include <QString>

#include <optional>

// The service's memory documents about the owner, by the file name the service gives them.
namespace OwnerMemoryDocs {

struct Doc {
    QString file;  // "goals.md"
    QString title; // "Goals"
    OwnerMemoryScope scope;

    bool operator==(const Doc&) const = default;
};

// The catalogue, in its fixed order: the account-wide documents, then the workspace's.
const QList<Doc>& all();

// The entry whose file name is exactly `file` (case-sensitive, no trimming, no folders).
std::optional<Doc> doc(const QString& file);

} // namespace OwnerMemoryDocs
