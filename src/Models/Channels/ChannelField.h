#pragma once

#include <QString>

// One input of a telephony provider's connection form; identified by `key`, the body key under
// which its value is sent. `secure` fields are entered masked; `optional` ones may stay empty,
// every other one is required.
struct ChannelField {
    QString key;
    QString label;
    QString placeholder;
    bool secure = false;
    bool optional = false;

    bool operator==(const ChannelField&) const = default;
};
