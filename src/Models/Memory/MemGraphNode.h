#pragma once

#include <QString>

// One node of the knowledge graph: a category of facts or a kind of knowledge-base
// source, with how many it stands for. Identity: the label.
struct MemGraphNode {
    enum class Kind { memory, knowledge };

    QString label;
    Kind kind = Kind::memory;
    qint64 count = 0;

    bool operator==(const MemGraphNode&) const = default;
};
