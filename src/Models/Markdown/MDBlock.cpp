/*
 * Builds each kind of Markdown block and prints a block for debugging. A factory starts from a
 * default-constructed block, sets the kind and the fields that kind uses, and leaves the rest at
 * their defaults. The defaulted equality compares every field, so blocks of the same kind and
 * content are equal only because their unused fields match too.
 */
#include "Models/Markdown/MDBlock.h"

// The level is stored as given, with no range check; the block parser passes 1 to 6.
MDBlock MDBlock::heading(int level, QString text)
{
    MDBlock b;
    b.kind = Kind::heading;
    b.level = level;
    b.text = std::move(text);
    return b;
}

MDBlock MDBlock::paragraph(QString text)
{
    MDBlock b;
    b.kind = Kind::paragraph;
    b.text = std::move(text);
    return b;
}

MDBlock MDBlock::code(QString text)
{
    MDBlock b;
    b.kind = Kind::code;
    b.text = std::move(text);
    return b;
}

MDBlock MDBlock::bullet(int indent, QStringList items)
{
    MDBlock b;
    b.kind = Kind::bullet;
    b.indent = indent;
    b.items = std::move(items);
    return b;
}

// One number stands for the whole list: the numbers written on later items have no place in the
// block.
MDBlock MDBlock::ordered(int indent, int start, QStringList items)
{
    MDBlock b;
    b.kind = Kind::ordered;
    b.indent = indent;
    b.start = start;
    b.items = std::move(items);
    return b;
}

MDBlock MDBlock::olnum(int number)
{
    MDBlock b;
    b.kind = Kind::olnum;
    b.number = number;
    return b;
}

MDBlock MDBlock::quote(QString text)
{
    MDBlock b;
    b.kind = Kind::quote;
    b.text = std::move(text);
    return b;
}

MDBlock MDBlock::table(QStringList header, QList<QStringList> rows)
{
    MDBlock b;
    b.kind = Kind::table;
    b.header = std::move(header);
    b.rows = std::move(rows);
    return b;
}

MDBlock MDBlock::rule()
{
    MDBlock b;
    b.kind = Kind::rule;
    return b;
}

QDebug operator<<(QDebug debug, const MDBlock& block)
{
    // Taken before the format changes, so the caller's quoting and spacing come back when the
    // function returns.
    QDebugStateSaver saver(debug);
    debug.noquote().nospace();
    const auto cells = [](const QStringList& list) { return list.join(QStringLiteral(" | ")); };
    switch (block.kind) {
    case MDBlock::Kind::heading: debug << "h" << block.level << "(" << block.text << ")"; break;
    case MDBlock::Kind::paragraph: debug << "para(" << block.text << ")"; break;
    case MDBlock::Kind::code: debug << "code(" << block.text << ")"; break;
    case MDBlock::Kind::bullet: debug << "bullet@" << block.indent << "[" << cells(block.items) << "]"; break;
    case MDBlock::Kind::ordered:
        debug << "ordered@" << block.indent << "#" << block.start << "[" << cells(block.items) << "]";
        break;
    case MDBlock::Kind::olnum: debug << "olnum(" << block.number << ")"; break;
    case MDBlock::Kind::quote: debug << "quote(" << block.text << ")"; break;
    case MDBlock::Kind::table: {
        // A header A, B with one row 1, 2 prints as "table[A | B][1 | 2]".
        debug << "table[" << cells(block.header) << "]";
        for (const QStringList& row : block.rows)
            debug << "[" << cells(row) << "]";
        break;
    }
    case MDBlock::Kind::rule: debug << "rule"; break;
    }
    return debug;
}
