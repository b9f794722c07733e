#pragma once

#include <QString>

#include <optional>

// A web address the owner typed or pasted to add as a source, read once for every screen that
// takes one. A project's materials take the address as typed and only when it names its
// scheme (the service judges the rest); an employee's knowledge sources take it completed
// and checked here.
struct TypedLink {
    // The text without the blanks around it.
    QString address;
    // `address` begins with "http://" or "https://", written so.
    bool schemeTyped = false;
    // The address to store as an employee's source: "https://" put in front when no scheme
    // was typed, then an http or https address whose host has a dot, fully encoded. Nothing
    // when the text is blank, holds a space, or is no such address.
    std::optional<QString> completed;

    static TypedLink read(const QString& text);

    bool operator==(const TypedLink&) const = default;
};
