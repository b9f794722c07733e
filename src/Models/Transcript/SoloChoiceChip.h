#pragma once

#include <QString>
#include <QUuid>

#include <optional>

// One one-tap reply under the last answer of an employee chat: an emoji (or none), the
// label, and the text sent when tapped; without a send text the chip opens the goal tool.
// Every computation of the list makes fresh identities.
struct SoloChoiceChip {
    QUuid id = QUuid::createUuid();
    QString icon;
    QString label;
    std::optional<QString> sendText;

    bool operator==(const SoloChoiceChip&) const = default;
};
