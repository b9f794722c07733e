// The artifact preview, one screen per kind it shows (a PDF, a Markdown document, a note,
// a table, a picture, a video, a failure and a link without a preview, the last in the side
// panel's style), and a column of artifact cards.

#include "App/Shell/ArtifactsWiring.h"
#include "Gallery.h"
#include "GallerySamples.h"
#include "GalleryPictures.h"

#include "Net/Http/APIClient.h"
#include "ViewModels/Artifacts/ArtifactPreviewModel.h"
#include "Views/Transcript/ChatArtifactCardView.h"
#include "Views/Artifacts/ChatArtifactPreviewView.h"
#include "Views/Widgets/Theme.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QVBoxLayout>

namespace {

// Builds the gallery's preview screens and a page of artifact cards from sample content, so no
// model has to load anything. The Registration objects are made during static initialisation, but
// the widgets are made only inside the lambdas handed to them, because a QWidget cannot exist
// before the QApplication. A preview lambda fills a Loaded value, describes the artifact with
// selectionOf and passes both to preview, which gives them to a model and the model to a view. The
// previews share one client and, together with the cards, the gallery's picture store.
const QString markdownSample = QStringLiteral(
    "# Launch checklist\n\nThe spring collection goes live on the **14th**. Before then:\n\n"
    "- Confirm the boutique stockists\n- Ship the sample boxes\n- Draft a short note for each stockist\n\n"
    "> Keep each note under four sentences.\n");

// A client on an address nothing answers, for models that never load.
APIClient& unanswered()
{
    // Made on the first call and kept for the rest of the process, so the reference handed to
    // artifactPreviewServices does not dangle however long a preview stays open.
    static APIClient* const client = GallerySamples::unansweredClient(nullptr);
    return *client;
}

// Describes an artifact as if it came from message 1. An empty url leaves the artifact's own url
// at its default instead of setting an empty QUrl; the note and table screens rely on this, as
// they pass none.
ArtifactPreviewSelection selectionOf(const QString& type, const QString& name, const QString& url = {})
{
    ArtifactPreviewSelection s;
    s.messageID = 1;
    s.artifact.type = type;
    s.artifact.name = name;
    if (!url.isEmpty())
        s.artifact.url = QUrl(url);
    return s;
}

QString samplePdf()
{
    // The name is fixed, so a second call overwrites the same file in the temporary folder instead
    // of leaving another one behind.
    const QString path = QDir::temp().filePath(QStringLiteral("orvane-gallery-plan.pdf"));
    QPdfWriter writer(path);
    // Page size and resolution are set before the painter opens, because they fix the coordinate
    // system it draws in. At 96 dots per inch an A4 page is about 794 by 1123 units, so the
    // positions below read like screen pixels.
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(96);
    QPainter p(&writer);
    QFont title(QStringLiteral("Inter"), 22, QFont::DemiBold);
    p.setFont(title);
    p.drawText(QPointF(60, 90), QStringLiteral("Spring launch plan"));
    p.setFont(QFont(QStringLiteral("Inter"), 11));
    const QStringList lines{QStringLiteral("1. Confirm stockists by March 1"), QStringLiteral("2. Ship samples by March 8"),
                            QStringLiteral("3. Launch on March 14")};
    // The baselines fall at 140, 166 and 192, which leaves the block filled from 240 clear of the
    // text. A fifth line would land at 244, inside that block, so a longer list means moving the
    // block down.
    for (int i = 0; i < lines.size(); ++i)
        p.drawText(QPointF(60, 140 + 26 * i), lines.at(i));
    p.fillRect(QRectF(60, 240, 420, 160), QColor(0xEDE7FF));
    // Ending the painter completes the PDF, so the path returned names a whole document and not
    // one still being written.
    p.end();
    return path;
}

ChatTablePreview sampleTable()
{
    ChatTablePreview t;
    t.table.id = QStringLiteral("tbl_stockists");
    t.table.name = QStringLiteral("Boutique stockists");
    t.table.description = QStringLiteral("Stockists who ordered since October, with their best sellers.");
    t.table.columns = {{QStringLiteral("n"), QStringLiteral("Stockist"), QStringLiteral("text")},
                       {QStringLiteral("c"), QStringLiteral("City"), QStringLiteral("text")},
                       {QStringLiteral("o"), QStringLiteral("Orders"), QStringLiteral("number")},
                       {QStringLiteral("a"), QStringLiteral("Active"), QStringLiteral("boolean")},
                       {QStringLiteral("b"), QStringLiteral("Best sellers"), QStringLiteral("list")}};
    // Cells are keyed by the column ids above, so a renamed column id has to change here as well.
    // The city is taken as a JSONValue and not as text so that a row can pass a null one, and the
    // list is taken by value so that it can be moved into its cell.
    const auto row = [](const char* id, const char* name, const JSONValue& city, double orders, bool active,
                        JSONValue::Array best) {
        return ChatTableRow{QString::fromLatin1(id),
                            {{QStringLiteral("n"), JSONValue(name)}, {QStringLiteral("c"), city},
                             {QStringLiteral("o"), JSONValue(orders)}, {QStringLiteral("a"), JSONValue(active)},
                             {QStringLiteral("b"), JSONValue(std::move(best))}}};
    };
    // The rows cover the awkward values: a large number and one with a fraction, both booleans,
    // lists of two, one and no entries, and in the last row a city that is null.
    t.rows = {row("r1", "Maison Lune", JSONValue("Lyon"), 1240, true, {JSONValue("Linen tote"), JSONValue("Field jacket")}),
              row("r2", "Nordlicht", JSONValue("Hamburg"), 86.5, false, {JSONValue("Wool scarf")}),
              row("r3", "Casa Verde", JSONValue("Porto"), 17, true, {}),
              row("r4", "Atelier Nord", JSONValue(), 3, true, {})};
    // Larger than the four rows given, so the preview stands for a table of which only the first
    // part was sent.
    t.total = 12;
    return t;
}

// Makes a preview that already has its content. The model needs services to be constructed, so it
// gets those of the client that never answers, and showLoaded then supplies the result directly.
// That has to happen before the model is moved into the view, which owns it from then on; the
// local pointer is null afterwards.
QWidget* preview(ArtifactPreviewSelection selection, ArtifactPreviewModel::Loaded loaded,
                 ChatArtifactPreviewView::Style style = ChatArtifactPreviewView::Style::sheet)
{
    auto model = std::make_unique<ArtifactPreviewModel>(std::move(selection), artifactPreviewServices(unanswered()));
    model->showLoaded(std::move(loaded));
    const bool panel = style == ChatArtifactPreviewView::Style::panel;
    // Only the panel style gets the two callbacks, and they do nothing when called. For a sheet
    // the nullptr turns into an empty std::function, which the view can tell apart from a callback
    // that is set.
    return new ChatArtifactPreviewView(std::move(model), style, false, panel ? std::function<void()>([] {}) : nullptr,
                                       panel ? std::function<void()>([] {}) : nullptr, &Gallery::pictureStore());
}

const QSize sheetSize{980, 680};

const Gallery::Registration pdf{"artifact-preview-pdf", sheetSize, [] {
    ArtifactPreviewModel::Loaded loaded;
    // The PDF is written when the screen is built, not when it is registered, so starting the
    // gallery alone leaves no file behind.
    loaded.pdfPath = samplePdf();
    return preview(selectionOf(QStringLiteral("document"), QStringLiteral("Launch plan.pdf"),
                               QStringLiteral("https://files.example.com/launch-plan.pdf")),
                   loaded);
}, 400};

const Gallery::Registration markdown{"artifact-preview-markdown", sheetSize, [] {
    ArtifactPreviewModel::Loaded loaded;
    loaded.markdownBody = markdownSample;
    return preview(selectionOf(QStringLiteral("document"), QStringLiteral("Launch checklist.md"),
                               QStringLiteral("https://files.example.com/launch-checklist.md")),
                   loaded);
}};

const Gallery::Registration note{"artifact-preview-note", sheetSize, [] {
    ArtifactPreviewModel::Loaded loaded;
    // The body is the same text as in the Markdown screen, so the two can be compared for how a
    // note and a document present it.
    loaded.note = UserNote{QStringLiteral("note_launch"), QStringLiteral("Launch checklist"), markdownSample, {}, {}, {}, {}};
    return preview(selectionOf(QStringLiteral("note"), QStringLiteral("Launch checklist")), loaded);
}};

const Gallery::Registration table{"artifact-preview-table", sheetSize, [] {
    ArtifactPreviewModel::Loaded loaded;
    loaded.table = sampleTable();
    return preview(selectionOf(QStringLiteral("table"), QStringLiteral("Boutique stockists")), loaded);
}};

const Gallery::Registration image{"artifact-preview-image", sheetSize, [] {
    // Nothing is preloaded for a picture: the view has only the selection's URL and the picture
    // store to work from.
    return preview(selectionOf(QStringLiteral("image"), QStringLiteral("Box swatch"),
                               QStringLiteral("https://files.example.com/swatch.png")),
                   {});
}, 400};

const Gallery::Registration video{"artifact-preview-video", sheetSize, [] {
    // The gallery has no clip to play: the sheet shows its player's frame.
    ArtifactPreviewModel::Loaded loaded;
    loaded.videoPath = QDir::temp().filePath(QStringLiteral("orvane-gallery-showroom.mp4"));
    return preview(selectionOf(QStringLiteral("video"), QStringLiteral("Showroom clip"),
                               QStringLiteral("https://files.example.com/showroom.mp4")),
                   loaded);
}};

const Gallery::Registration failed{"artifact-preview-unavailable", sheetSize, [] {
    ArtifactPreviewModel::Loaded loaded;
    // Only the error is set. The artifact still has its name and URL, so the screen shows a
    // failure for a known file and not an empty selection.
    loaded.error = QStringLiteral("HTTP 404");
    return preview(selectionOf(QStringLiteral("document"), QStringLiteral("Quarterly report.pdf"),
                               QStringLiteral("https://files.example.com/report.pdf")),
                   loaded);
}};

const Gallery::Registration panelLink{"artifact-preview-panel", {440, 680}, [] {
    // The Loaded value is empty, with neither content nor an error, which is how a link without a
    // preview differs from the failure above.
    return preview(selectionOf(QStringLiteral("link"), QStringLiteral("Spring lookbook"),
                               QStringLiteral("https://shop.example.com/lookbook")),
                   {}, ChatArtifactPreviewView::Style::panel);
}};

class CardsPage : public QWidget {
public:
    CardsPage()
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(32, 24, 32, 24);
        column->setSpacing(14);
        // Adds one card to the column, which also makes the page its parent. The title doubles as
        // the artifact's name, and an empty url leaves the artifact without one. A card that is
        // not openable gets an empty callback instead of one that does nothing.
        const auto card = [&](const QString& type, const QString& title, const QString& icon, const QString& url,
                              bool openable) {
            MessagePresentation p;
            p.variant = MessageVariant::artifact;
            p.title = title;
            p.icon = icon;
            ChatArtifactReference artifact;
            artifact.type = type;
            artifact.name = title;
            if (!url.isEmpty())
                artifact.url = QUrl(url);
            p.artifact = artifact;
            column->addWidget(new ChatArtifactCardView(p, QStringLiteral("14:05"),
                                                       openable ? std::function<void()>([] {}) : nullptr,
                                                       &Gallery::pictureStore()));
        };
        card(QStringLiteral("image"), QStringLiteral("Box swatch"), QStringLiteral("photo"),
             QStringLiteral("https://files.example.com/swatch.png"), true);
        card(QStringLiteral("document"), QStringLiteral("Spring launch plan"), QStringLiteral("doc.richtext"),
             QStringLiteral("https://files.example.com/plan.pdf"), true);
        card(QStringLiteral("table"), QStringLiteral("Boutique stockists"), QStringLiteral("tablecells"), {}, true);
        // The barest case: no icon, no URL and no callback, so the card has to hold together with
        // its title and time alone.
        card(QStringLiteral("payment"), QStringLiteral("Deposit for the spring order"), QString(), {}, false);
        column->addStretch();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The colour is asked for at each paint and not stored, so a repaint picks up whatever the
        // theme gives for this widget then.
        p.fillRect(rect(), Theme::bg.on(this));
    }
};

const Gallery::Registration cards{"artifact-cards", {720, 760}, [] { return new CardsPage; }, 400};

} // namespace
