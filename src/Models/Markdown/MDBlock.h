#pragma once

#include <QDebug>
#include <QList>
#include <QString>
#include <QStringList>

// One block of a parsed Markdown text, as the block parser gives it: a flat list of these
// makes the document (nesting is not a tree: a deeper list item starts a new list block
// with its larger indent). Inline Markdown inside the texts is left as written.
struct MDBlock {
    enum class Kind {
        heading,   // level (1 to 6) and text
        paragraph, // text: consecutive lines joined with "\n", as written
        code,      // text: the lines between the fences, as written
        bullet,    // indent and items
        ordered,   // indent, start and items
        olnum,     // number: a line holding only a list number
        quote,     // text: the quoted lines without their ">", joined with "\n"
        table,     // header cells and rows (each row keeps its own cell count)
        rule,
    };

    Kind kind = Kind::paragraph;
    int level = 0;
    QString text;
    int indent = 0; // columns of white space before the list marker (a tab counts 4)
    int start = 0;  // the number of an ordered list's first item
    int number = 0; // the number of an olnum line
    QStringList items;
    QStringList header;
    QList<QStringList> rows;

    static MDBlock heading(int level, QString text);
    static MDBlock paragraph(QString text);
    static MDBlock code(QString text);
    static MDBlock bullet(int indent, QStringList items);
    static MDBlock ordered(int indent, int start, QStringList items);
    static MDBlock olnum(int number);
    static MDBlock quote(QString text);
    static MDBlock table(QStringList header, QList<QStringList> rows);
    static MDBlock rule();

    bool operator==(const MDBlock&) const = default;
};

// A short readable form ("bullet@2[a | b]"), for logs and test failures.
QDebug operator<<(QDebug debug, const MDBlock& block);
