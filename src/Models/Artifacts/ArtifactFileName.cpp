/*
 * Makes the file name offered when an artifact is saved. suggested cleans the name through
 * safeBaseName and adds an extension only when the result has none, going by the preview's content
 * first and the address second.
 */
#include "Models/Artifacts/ArtifactFileName.h"

#include "Models/Artifacts/DocumentClass.h"

namespace ArtifactFileName {

QString safeBaseName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            out.append(QLatin1Char('_'));
        else if (c.category() != QChar::Other_Control)
            out.append(c);
    }
    // Separators are already replaced here, so "../a.txt" arrives as ".._a.txt" and leaves as
    // "_a.txt", while ".." leaves nothing and becomes "document".
    qsizetype start = 0;
    // A leading colon would make Qt's file classes read the name as a resource path.
    while (start < out.size()
           && (out.at(start) == QLatin1Char('.') || out.at(start) == QLatin1Char(':') || out.at(start).isSpace()))
        ++start;
    out = out.mid(start).trimmed();
    return out.isEmpty() ? QStringLiteral("document") : out;
}

QString suggested(const QString& name, Content content, const std::optional<QUrl>& url)
{
    const QString base = safeBaseName(name);
    if (!DocumentClass::extension(base).isEmpty())
        return base;
    switch (content) {
    case Content::pdf:
        return base + QStringLiteral(".pdf");
    case Content::markdown:
    case Content::note:
        return base + QStringLiteral(".md");
    case Content::none:
        break;
    }
    if (url) {
        const QString ext = DocumentClass::extension(url->path());
        // The extension comes from the address, so it goes through the same cleaning as the name.
        if (!ext.isEmpty())
            return base + QLatin1Char('.') + safeBaseName(ext);
    }
    return base;
}

} // namespace ArtifactFileName
