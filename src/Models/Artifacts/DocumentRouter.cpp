/*
 * Decides where an opened document goes. route() lower-cases the MIME type, gets one extension
 * from fileExtension() and tests for the previewable kinds first; what is left is decided by the
 * address alone. The tests run in order and the first match returns, so moving one changes the
 * outcome.
 */
#include "Models/Artifacts/DocumentRouter.h"

#include "Models/Artifacts/DocumentClass.h"

namespace DocumentRouter {

// Built on the first call and kept for the life of the program, so the reference stays valid. The
// entries are lower-case and have no dot; a lookup needs its extension in the same form.
const QSet<QString>& quickLookExtensions()
{
    static const QSet<QString> extensions{
        QStringLiteral("docx"),  QStringLiteral("doc"),     QStringLiteral("xlsx"), QStringLiteral("xls"),
        QStringLiteral("pptx"),  QStringLiteral("ppt"),     QStringLiteral("key"),  QStringLiteral("pages"),
        QStringLiteral("numbers"), QStringLiteral("csv"),   QStringLiteral("tsv"),  QStringLiteral("rtf"),
        QStringLiteral("rtfd"),  QStringLiteral("txt"),     QStringLiteral("json"), QStringLiteral("xml"),
        QStringLiteral("yaml"),  QStringLiteral("yml"),     QStringLiteral("log"),  QStringLiteral("zip"),
        QStringLiteral("epub"),  QStringLiteral("ics"),     QStringLiteral("vcf")};
    return extensions;
}

QString fileExtension(const std::optional<QString>& name, const std::optional<QUrl>& url)
{
    if (url) {
        const QString fromAddress = DocumentClass::extension(url->path());
        if (!fromAddress.isEmpty())
            return fromAddress.toLower();
    }
    // The host of an address used as a name would otherwise be taken for a file name, with "com"
    // as its extension.
    if (!name || name->contains(QLatin1String("://")))
        return {};
    return DocumentClass::extension(*name).toLower();
}

DocumentRoute route(const std::optional<QString>& name, const std::optional<QUrl>& url,
                    const std::optional<QString>& mime)
{
    const QString m = mime.value_or(QString()).toLower();
    const QString e = fileExtension(name, url);
    if (m.contains(QLatin1String("pdf")) || e == QLatin1String("pdf"))
        return DocumentRoute::pdf;
    static const QSet<QString> markdown{QStringLiteral("md"), QStringLiteral("markdown"), QStringLiteral("mdown"),
                                        QStringLiteral("mkd")};
    if (m.contains(QLatin1String("markdown")) || markdown.contains(e))
        return DocumentRoute::markdown;
    // Wider than the image list in DocumentClass::of(): bmp and tiff count here as well.
    static const QSet<QString> images{QStringLiteral("png"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"),
                                      QStringLiteral("gif"),  QStringLiteral("webp"), QStringLiteral("heic"),
                                      QStringLiteral("bmp"),  QStringLiteral("tiff"), QStringLiteral("svg")};
    if (m.startsWith(QLatin1String("image/")) || images.contains(e))
        return DocumentRoute::image;
    // PDF, Markdown and images have returned by now, so those three routes can be given without
    // any address; a caller must not assume one for them.
    if (!url)
        return DocumentRoute::external;
    const QString scheme = url->scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return DocumentRoute::external;
    // Looks at the address again instead of using e, which may come from the name. A document
    // named "report.docx" under the path "/download" has e "docx" but goes to the browser.
    if (quickLookExtensions().contains(DocumentClass::extension(url->path()).toLower()))
        return DocumentRoute::quickLook;
    return DocumentRoute::web;
}

} // namespace DocumentRouter
