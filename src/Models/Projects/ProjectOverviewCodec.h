#pragma once

#include "Models/Projects/ProjectOverview.h"

#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <array>

// The Markdown document in which a project keeps the eight sections of its profile (the
// memory block "shared_md"). It is stored and read by the wizard, the brief editor and
// the project screen alike, so its text is exact:
//
//   <!-- varnel:project-overview:v1 -->
//
//   <!-- varnel:field:product_audience:start -->
//   ## Product and audience
//   <the trimmed value, any number of lines; left out when empty>
//   <!-- varnel:field:product_audience:end -->
//
//   … one such block per section, in the order of fields(), joined by blank lines, with
//   no line feed at the end.
//
// Reading never fails and never drops text: whatever cannot be placed in a section
// (text outside the blocks, unknown or repeated blocks, markers without their partner)
// is appended to productAudience after a blank line. Both directions are linear scans.
namespace ProjectOverviewCodec {

// The document's first line.
inline constexpr QLatin1String versionMarker("<!-- varnel:project-overview:v1 -->");

// One section of the document: its key in the markers, its heading, and the profile
// field it holds.
struct DocumentField {
    QLatin1String wire;
    QLatin1String title;
    QString ProjectOverview::*path;
};

// The eight sections in document order, from productAudience to presenceChannels.
const std::array<DocumentField, 8>& fields();

// What the service stores at most, in UTF-16 code units (QString::size()): the
// description as the project's brief, and the document.
inline constexpr qsizetype descriptionLimit = 4000;
inline constexpr qsizetype documentLimit = 8000;

// The document of the profile's eight sections; the description stays out of it.
QString serialize(const ProjectOverview& overview);

// The profile read from a document (empty, foreign or damaged text included), with
// `description` as its description. A text without the version marker is taken whole,
// trimmed, as productAudience.
ProjectOverview parse(QStringView sharedMarkdown, const QString& description);

// How much of that room a profile takes: its description as it stands (blanks at the
// ends count) and the document it serializes to (which holds each section trimmed).
struct StorageSize {
    qsizetype description = 0;
    qsizetype document = 0;

    // Both limits may be reached, not passed.
    bool fits() const { return description <= descriptionLimit && document <= documentLimit; }
};
StorageSize measure(const ProjectOverview& overview);

// Whether the description and the document fit what the service stores.
bool fitsStorage(const ProjectOverview& overview);

} // namespace ProjectOverviewCodec
