/*
 * Sorts files into type keys by comparing lower-cased text, then names and orders those keys. key
 * asks ext for the extension of the name, or else of the address, and tests it with the declared
 * kind and MIME type in a fixed order of rules. label and present work on finished keys alone. The
 * tables and patterns are function statics, built on first use and not changed afterwards.
 */
#include "Models/Artifacts/ArtifactTypeFilter.h"

#include <QByteArray>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

// present follows this list, so a key missing from it would be dropped there.
const QStringList& displayOrder()
{
    static const QStringList order{QStringLiteral("site"),  QStringLiteral("pdf"),   QStringLiteral("sheet"),
                                   QStringLiteral("document"), QStringLiteral("image"), QStringLiteral("video"),
                                   QStringLiteral("file")};
    return order;
}

bool isHex(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// The text with its %XX escapes decoded as UTF-8; none when an escape is malformed or
// the bytes are not UTF-8.
std::optional<QString> percentDecoded(const QString& text)
{
    if (!text.contains(QLatin1Char('%')))
        return text;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == QLatin1Char('%')) {
            // fromPercentEncoding does not report malformed escapes, so each is checked
            // beforehand: "100%" and "a%2" fail here, "a%20b" passes.
            if (i + 2 >= text.size() || !isHex(text.at(i + 1)) || !isHex(text.at(i + 2)))
                return std::nullopt;
            i += 2;
        }
    const QByteArray bytes = QByteArray::fromPercentEncoding(text.toUtf8());
    const QString decoded = QString::fromUtf8(bytes);
    // Bytes that are not UTF-8 decode to U+FFFD, which encodes back differently: "%FF" is one byte
    // but returns as three.
    if (decoded.toUtf8() != bytes)
        return std::nullopt;
    return decoded;
}

// Tests ranges because QChar's own letter and digit tests also accept other scripts.
bool isAsciiAlphanumeric(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

} // namespace

namespace ArtifactTypeFilter {

QString ext(const QString& nameOrAddress)
{
    QString text = nameOrAddress;
    static const QRegularExpression queryOrFragment(QStringLiteral("[?#]"));
    static const QRegularExpression separator(QStringLiteral("[/\\\\]"));
    // The query and the folders are cut before decoding, so an escaped "?" or "/" stays part of
    // the name: "a%3Fb.pdf" gives "pdf", where decoding first would cut it down to "a".
    const qsizetype cut = text.indexOf(queryOrFragment);
    if (cut >= 0)
        text.truncate(cut);
    if (text.isEmpty())
        return {};
    if (text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('\\'))) {
        const QStringList segments = text.split(separator, Qt::SkipEmptyParts);
        if (segments.isEmpty())
            return {};
        text = segments.last();
    }
    // A name that does not decode is used as it stands, so "100%.pdf" still gives "pdf".
    text = percentDecoded(text).value_or(text);
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    // A dot at the start counts, so ".pdf" gives "pdf"; "archive.tar.gz" gives "gz" and "name."
    // gives nothing.
    if (dot < 0 || dot == text.size() - 1)
        return {};
    const QString extension = text.mid(dot + 1).toLower();
    // The length and character checks turn away text that merely follows a dot: "v1.final draft"
    // fails on its space.
    if (extension.size() > 12)
        return {};
    for (const QChar c : extension)
        if (!isAsciiAlphanumeric(c))
            return {};
    return extension;
}

QString key(const std::optional<QString>& kind, const std::optional<QString>& name, const std::optional<QString>& url,
            const std::optional<QString>& mime)
{
    const QString k = kind.value_or(QString()).toLower();
    const QString m = mime.value_or(QString()).toLower();
    QString e = ext(name.value_or(QString()));
    // The address is consulted only when the name yields no extension: "notes.md" at
    // "/files/x.pdf" counts as "md".
    if (e.isEmpty())
        e = ext(url.value_or(QString()));
    const auto in = [](const QString& value, std::initializer_list<const char*> options) {
        for (const char* option : options)
            if (value == QLatin1String(option))
                return true;
        return false;
    };
    // The order of the rules settles conflicting input: kind "image" with the name "data.csv"
    // gives "sheet", because that rule is tested before the image rule.
    if (in(k, {"site", "website", "html"}) || in(e, {"html", "htm"}))
        return QStringLiteral("site");
    if (in(k, {"table", "sheet"}) || in(e, {"csv", "tsv", "xls", "xlsx", "ods", "numbers"}))
        return QStringLiteral("sheet");
    if (k == QLatin1String("pdf") || e == QLatin1String("pdf") || m.contains(QLatin1String("pdf")))
        return QStringLiteral("pdf");
    if (k == QLatin1String("image") || in(e, {"png", "jpg", "jpeg", "gif", "webp", "svg"})
        || m.startsWith(QLatin1String("image/")))
        return QStringLiteral("image");
    if (k == QLatin1String("video") || in(e, {"mp4", "webm", "mov", "m4v"}) || m.startsWith(QLatin1String("video/")))
        return QStringLiteral("video");
    // The kind only has to contain "doc" or "markdown", so "docx" and "google_doc" match as well.
    if (k.contains(QLatin1String("doc")) || k.contains(QLatin1String("markdown"))
        || in(e, {"md", "markdown", "txt", "doc", "docx", "rtf", "pages"}))
        return QStringLiteral("document");
    return QStringLiteral("file");
}

QString label(const QString& key)
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("site"), QStringLiteral("Site")},         {QStringLiteral("pdf"), QStringLiteral("PDF")},
        {QStringLiteral("sheet"), QStringLiteral("Sheet")},       {QStringLiteral("document"), QStringLiteral("Document")},
        {QStringLiteral("image"), QStringLiteral("Image")},       {QStringLiteral("video"), QStringLiteral("Video")},
    };
    return labels.value(key, QStringLiteral("File"));
}

QStringList present(const QStringList& keys)
{
    const QSet<QString> given(keys.cbegin(), keys.cend());
    QStringList out;
    // Walking the fixed order instead of the input sorts, removes duplicates and drops unknown
    // keys in one pass: "file", "pdf", "file" gives "pdf", "file".
    for (const QString& key : displayOrder())
        if (given.contains(key))
            out.append(key);
    return out;
}

} // namespace ArtifactTypeFilter
