/*
 * Maps a file name to a media type by looking up the text after its last dot in a fixed table,
 * without opening the file.
 */
#include "Net/Http/MimeType.h"

#include <utility>

QString MimeType::from(const QString& filename)
{
    // Keys must be lower case, since the extension is lowered before the comparison.
    static constexpr std::pair<const char*, const char*> table[] = {
        {"png", "image/png"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"webp", "image/webp"},
        {"gif", "image/gif"},
        {"pdf", "application/pdf"},
        {"json", "application/json"},
        {"csv", "text/csv"},
        {"tsv", "text/tab-separated-values"},
        {"md", "text/markdown"},
        {"markdown", "text/markdown"},
        {"txt", "text/plain"},
        {"log", "text/plain"},
        {"rtf", "application/rtf"},
        {"yml", "application/x-yaml"},
        {"yaml", "application/x-yaml"},
        {"xml", "application/xml"},
        {"html", "text/html"},
        {"htm", "text/html"},
        {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"xls", "application/vnd.ms-excel"},
        {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
    };
    // Directories are cut off first, so the dot in "v1.2/readme" is not taken for the start of an
    // extension.
    const QString last = filename.section(QLatin1Char('/'), -1);
    const int dot = last.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QStringLiteral("application/octet-stream");
    // "a.tar.GZ" gives "gz", which is not listed and falls to the default; ".json" gives "json";
    // "name." gives an empty extension.
    const QString ext = last.mid(dot + 1).toLower();
    if (!ext.isEmpty()) {
        for (const auto& [e, type] : table)
            if (ext == QLatin1String(e))
                return QString::fromLatin1(type);
    }
    return QStringLiteral("application/octet-stream");
}
