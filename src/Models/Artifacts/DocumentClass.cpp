/*
 * Sorts a document into a kind through a fixed series of tests on its MIME hint, its extension and
 * its address. The first match returns, so the order of the tests is part of the result.
 */
#include "Models/Artifacts/DocumentClass.h"

namespace DocumentClass {

QString extension(QStringView fileName)
{
    // Without a slash lastIndexOf() gives -1, so mid(0) keeps the whole name. Cutting the
    // directories first keeps a dot in "v1.2/readme" from counting.
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const QStringView last = fileName.mid(slash + 1);
    // "a.tar.gz" gives "gz"; "notes." gives nothing, since no text follows its dot.
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    // A leading dot names a hidden file, not an extension.
    if (dot <= 0 || dot == last.size() - 1)
        return {};
    return last.mid(dot + 1).toString();
}

DocumentKind of(const QString& name, const std::optional<QUrl>& url, const std::optional<QString>& mime)
{
    const QString hint = mime.value_or(QString()).toLower();
    // The address outranks the name: a path ending in "report.pdf" beats the name "notes.md".
    QString ext = url ? extension(url->path()).toLower() : QString();
    if (ext.isEmpty())
        ext = extension(name).toLower();
    if (hint.contains(QLatin1String("pdf")) || ext == QLatin1String("pdf"))
        return DocumentKind::pdf;
    static const QStringList markdown{QStringLiteral("md"), QStringLiteral("markdown"), QStringLiteral("mdown"),
                                      QStringLiteral("mkd")};
    if (hint.contains(QLatin1String("markdown")) || hint == QLatin1String("text/x-markdown") || markdown.contains(ext))
        return DocumentKind::markdown;
    static const QStringList images{QStringLiteral("png"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"),
                                    QStringLiteral("gif"),  QStringLiteral("webp"), QStringLiteral("heic"),
                                    QStringLiteral("svg")};
    if (images.contains(ext) || hint.startsWith(QLatin1String("image/")))
        return DocumentKind::image;
    // Tested after the file kinds, because a PDF or picture served over http would otherwise be
    // classed as a web page.
    if (url && url->scheme().toLower().startsWith(QLatin1String("http")))
        return DocumentKind::web;
    return DocumentKind::other;
}

} // namespace DocumentClass
