#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QUrl>

// Files of contacts as owners export them, for the import's tests: written into a folder of
// the test's and picked by address.
namespace ContactImportFixtures {

// A header and `count` people, each with an e-mail the service takes.
inline QByteArray people(int count, const QByteArray& domain = "example.com")
{
    QByteArray out = "name,email,company\n";
    for (int i = 1; i <= count; ++i)
        out += "Person " + QByteArray::number(i) + ",p" + QByteArray::number(i) + "@" + domain + ",Acme\n";
    return out;
}

// A header and three people, the last two with addresses the service refuses at import (the
// dry run takes them: they have an e-mail).
inline QByteArray someRefused()
{
    return "name,email\nAda Berg,ada@berg.example\nNo Host,nohost@\nJust Text,just text\n";
}

// Windows-1251: "Иван Петров" and "Мария Соколова".
inline QByteArray russian1251()
{
    return "name,email\n"
           "\xc8\xe2\xe0\xed \xcf\xe5\xf2\xf0\xee\xe2,ivan@example.ru\n"
           "\xcc\xe0\xf0\xe8\xff \xd1\xee\xea\xee\xeb\xee\xe2\xe0,maria@example.ru\n";
}

// Windows-1252: "Müller, café" as a name and a company.
inline QByteArray western1252()
{
    return "name,email,company\nAnna M\xfcller,anna@mueller.example,Caf\xe9 Blau\n";
}

// UTF-8 with its byte-order mark: "Zoë".
inline QByteArray utf8WithMark()
{
    return "\xef\xbb\xbfname,email\nZo\xc3\xab Lind,zoe@lind.example\n";
}

// A binary file with a NUL byte among otherwise readable text.
inline QByteArray withNul()
{
    return QByteArray("name,email\nAda,ada@x.example\n\0\x01\x02", 32);
}

inline QUrl write(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    file.close();
    return QUrl::fromLocalFile(path);
}

} // namespace ContactImportFixtures
