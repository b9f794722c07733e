#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The tools of an employee that one switch grants or revokes together; identified by `id`.
struct PermissionGroup {
    QString id;
    QString symbol; // the name of its icon in the symbol table
    QString label;  // the switch's title
    QString detail; // the line under it
    QStringList tools;

    // A tool's name and category for display.
    struct ToolMeta {
        QString name;
        QString category;
        bool operator==(const ToolMeta&) const = default;
    };

    // The five groups, in order: email, calls, media, research, code.
    static const QList<PermissionGroup>& catalog();
    // The name and category of a tool id of the catalogue (compared exactly); any other id is
    // its own name in "general".
    static ToolMeta meta(const QString& toolId);

    bool operator==(const PermissionGroup&) const = default;
};
