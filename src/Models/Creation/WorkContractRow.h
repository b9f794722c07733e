#pragma once

#include "Core/Foundation/JSONValue.h"

#include <QList>
#include <QString>

#include <optional>

// One labelled line of a generated work contract ("Outcome", "Ask before", …).
struct WorkContractRow {
    QString label;
    QString value;
    bool operator==(const WorkContractRow&) const = default;
};

// The work contract of a generated work profile, in a fixed order of ten labels. A label
// takes the first of its keys that holds a non-empty string, or an array with non-empty
// strings (one is taken as it is; several become "• " lines). Nothing for a profile that
// is absent or not an object; a label without a usable key is left out.
QList<WorkContractRow> qxWorkContractRows(const std::optional<JSONValue>& profile);
