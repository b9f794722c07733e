// The profile document's reader takes any text (random bytes, marker soup, CR LF, lone and
// reversed markers) without a crash or hang, keeps the brief it is given, and drops no
// more than the markers and headings it reads: everything else lands in a section. A
// profile whose eight sections hold no marker text reads back from its document as it
// was, each section trimmed.
// The input is a document; after a leading U+0002, the rest repeated to some 64 K code
// units (a reader slower than linear shows as a hang there). When it holds a U+0001 it is
// also a profile, its nine fields (the description first) separated by U+0001.
#include "FuzzInput.h"
#include "Models/Projects/ProjectOverviewCodec.h"

using FuzzInput::require;

namespace {

QString startMarker(const ProjectOverviewCodec::DocumentField& field)
{
    return QLatin1String("<!-- varnel:field:") + field.wire + QLatin1String(":start -->");
}

QString endMarker(const ProjectOverviewCodec::DocumentField& field)
{
    return QLatin1String("<!-- varnel:field:") + field.wire + QLatin1String(":end -->");
}

const QStringList& markers()
{
    static const QStringList all = [] {
        QStringList out{ProjectOverviewCodec::versionMarker};
        for (const auto& field : ProjectOverviewCodec::fields())
            out << startMarker(field) << endMarker(field);
        return out;
    }();
    return all;
}

qsizetype visible(QStringView text)
{
    qsizetype n = 0;
    for (const QChar c : text)
        n += c.isSpace() ? 0 : 1;
    return n;
}

// The most the reader may drop: the header once, and per section its two markers and its
// heading.
qsizetype structure()
{
    qsizetype n = visible(QString(ProjectOverviewCodec::versionMarker));
    for (const auto& field : ProjectOverviewCodec::fields())
        n += visible(startMarker(field)) + visible(endMarker(field)) + visible(QLatin1String("## ") + field.title);
    return n;
}

qsizetype visibleSections(const ProjectOverview& p)
{
    qsizetype n = 0;
    for (const auto& field : ProjectOverviewCodec::fields())
        n += visible(p.*field.path);
    return n;
}

void readDocument(const QString& document)
{
    const QString brief = QStringLiteral("brief");
    const ProjectOverview read = ProjectOverviewCodec::parse(document, brief);
    require(read.description == brief);
    require(read == ProjectOverviewCodec::parse(document, brief));
    const qsizetype given = visible(document);
    const qsizetype kept = visibleSections(read);
    require(kept <= given && kept >= given - structure());
    if (!document.contains(ProjectOverviewCodec::versionMarker))
        require(read.productAudience == document.trimmed());
}

void readBack(const QString& input)
{
    QStringList values = input.split(QChar(1));
    values.resize(9);
    for (QString& value : values) {
        // Cutting one marker can join another out of the text around it: cut until none is left.
        for (bool cut = true; cut;) {
            cut = false;
            for (const QString& marker : markers()) {
                if (value.contains(marker)) {
                    value.remove(marker);
                    cut = true;
                }
            }
        }
    }
    ProjectOverview profile;
    profile.description = values[0];
    const auto& fields = ProjectOverviewCodec::fields();
    for (size_t i = 0; i < fields.size(); ++i)
        profile.*fields[i].path = values[qsizetype(i) + 1];

    ProjectOverview expected = profile;
    expected.description = QStringLiteral("brief");
    for (const auto& field : fields)
        expected.*field.path = (expected.*field.path).trimmed();
    const QString document = ProjectOverviewCodec::serialize(profile);
    require(!document.endsWith(u'\n'));
    require(ProjectOverviewCodec::parse(document, QStringLiteral("brief")) == expected);
    require(ProjectOverviewCodec::serialize(expected) == document);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = FuzzInput::text(data, size);
    if (input.startsWith(QChar(2)) && input.size() > 1) {
        const QString unit = input.sliced(1);
        readDocument(unit.repeated(qMax<qsizetype>(1, 65536 / unit.size())));
        return 0;
    }
    readDocument(input);
    if (input.contains(QChar(1)))
        readBack(input);
    return 0;
}
