#pragma once

#include <QString>

// One completed event of a server-sent event stream: its name and its data (the data
// lines joined with line feeds).
struct SSERawEvent {
    QString event;
    QString data;

    bool operator==(const SSERawEvent&) const = default;
};
