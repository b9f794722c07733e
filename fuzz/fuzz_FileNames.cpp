// File names made from outside text. A name offered for saving an artifact is one path
// component that stays in its folder (no separator, no control character, never "." or
// "..", no leading dot or blank), and offering it again gives it again. A name announced
// in an upload's part header cannot end its quoted value or its line, whatever the file,
// field or media type is called.
#include "FuzzInput.h"
#include "Models/Artifacts/ArtifactFileName.h"
#include "Net/Http/APIClient.h"
#include "Services/Projects/ProjectUploader.h"

#include <QDir>

using FuzzInput::require;

namespace {

void checkComponent(const QString& name)
{
    require(!name.isEmpty() && name != u"." && name != u"..");
    require(!name.contains(u'/') && !name.contains(u'\\'));
    require(name.front() != u'.' && !name.front().isSpace() && !name.back().isSpace());
    for (const QChar c : name)
        require(c.category() != QChar::Other_Control);
    // Joined to a folder, it names an entry of that folder.
    const QString folder = QStringLiteral("/cache/files");
    const QString joined = QDir::cleanPath(QDir(folder).filePath(name));
    require(joined.startsWith(folder + u'/') && !joined.sliced(folder.size() + 1).contains(u'/'));
}

void checkPartHeader(const QString& text, const QByteArray& data)
{
    const MultipartFile file{text, ProjectUploader::safeName(text), text, data};
    const QString boundary = QStringLiteral("B");
    const QByteArray body = APIClient::multipartBody({file}, boundary);
    require(body.startsWith("--B\r\n") && body.endsWith("\r\n--B--\r\n"));
    const qsizetype headEnd = body.indexOf("\r\n\r\n");
    require(headEnd > 0);
    // The body of the part is the file, unchanged.
    require(body.size() == headEnd + 4 + data.size() + 9 && body.sliced(headEnd + 4, data.size()) == data);
    const QList<QByteArray> lines = body.left(headEnd).split('\n');
    require(lines.size() == 3);
    for (qsizetype i = 0; i < 2; ++i)
        require(lines.at(i).endsWith('\r') && lines.at(i).count('\r') == 1);
    require(!lines.at(2).contains('\r'));
    require(lines.at(1).startsWith("Content-Disposition: form-data; name=\"") && lines.at(1).count('"') == 4);
    require(lines.at(1).endsWith("\"\r"));
    require(lines.at(2).startsWith("Content-Type: "));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzInput::text(data, size);

    const QString base = ArtifactFileName::safeBaseName(text);
    checkComponent(base);
    require(ArtifactFileName::safeBaseName(base) == base);

    using Content = ArtifactFileName::Content;
    const std::optional<QUrl> urls[] = {std::nullopt,
                                        QUrl(QStringLiteral("https://svc.test/files/") + QString::fromLatin1(QUrl::toPercentEncoding(text))),
                                        QUrl(QStringLiteral("https://svc.test/files/report.") + QString::fromLatin1(QUrl::toPercentEncoding(text)))};
    for (const Content content : {Content::none, Content::pdf, Content::markdown, Content::note}) {
        for (const auto& url : urls) {
            const QString suggested = ArtifactFileName::suggested(text, content, url);
            checkComponent(suggested);
            require(suggested.startsWith(base));
            require(ArtifactFileName::suggested(suggested, content, url) == suggested);
        }
    }

    const QString announced = ProjectUploader::safeName(text);
    require(announced.size() == text.size());
    require(!announced.contains(u'\r') && !announced.contains(u'\n') && !announced.contains(u'"'));
    checkPartHeader(text, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
