// Avatars: placeholders with their initials at the sizes the interface uses, as rounded
// squares and circles, and the same avatars with a picture from an image host that the
// gallery answers itself (no network).

#include "Gallery.h"
#include "GalleryPictures.h"

#include "Services/Media/RemoteImageStore.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Media/AvatarView.h"
#include "Views/Widgets/Theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Lays sample avatars out in a grid, one row for a name in one shape and one column for a size, to
// show how names and shapes hold up as the size changes. The constructor builds everything once:
// it walks the shapes, then the samples, then the sizes, and gives the avatars the gallery's
// shared picture store. Samples without a URL stay placeholders.
class Page : public QWidget {
public:
    Page()
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(28, 24, 28, 24);
        column->setSpacing(14);
        auto* title = new QLabel(QStringLiteral("Avatars"));
        title->setFont(AppFonts::inter(22, QFont::DemiBold));
        column->addWidget(title);

        struct Sample {
            const char* name;
            const char* url;
        };
        const Sample samples[] = {
            {"Lead Finder", nullptr},
            {"nora growth lead", nullptr},
            {"équipe nord", nullptr},
            {"ßa b", nullptr},
            {"", nullptr},
            {"Ada Lovelace", "https://images.example.com/ada.png"},
            {"Maya Lindqvist", "https://images.example.com/maya.png"},
        };
        const qreal sizes[] = {18, 22, 32, 40, 64};

        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(14);
        grid->setVerticalSpacing(12);
        int row = 0;
        for (bool circle : {false, true}) {
            for (const Sample& sample : samples) {
                // Both values go into one arg call, so a percent sign in a name could not be taken
                // for a placeholder. The check on the first character gives the empty sample a
                // readable caption, while its avatar still gets the empty name.
                auto* label = new QLabel(QStringLiteral("%1 · %2")
                                             .arg(sample.name[0] ? QString::fromUtf8(sample.name) : QStringLiteral("(no name)"),
                                                  circle ? QStringLiteral("circle") : QStringLiteral("square")));
                label->setFont(AppFonts::inter(12));
                grid->addWidget(label, row, 0);
                int col = 1;
                for (qreal size : sizes) {
                    auto* avatar = new AvatarView(sample.url ? std::optional<QString>(QString::fromLatin1(sample.url))
                                                             : std::nullopt,
                                                  QString::fromUtf8(sample.name), size, circle);
                    avatar->setStore(&Gallery::pictureStore());
                    grid->addWidget(avatar, row, col++, Qt::AlignCenter);
                }
                // The count runs on across the shapes: the seven square rows are 0 to 6 and the
                // circles follow from 7.
                ++row;
            }
        }
        // Labels take column 0 and the five sizes columns 1 to 5, so the empty column 6 absorbs
        // the spare width. Adding a size means moving this index.
        grid->setColumnStretch(6, 1);
        column->addLayout(grid);
        column->addStretch();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::bg.on(this)); }
};

const Gallery::Registration avatars{QStringLiteral("avatars"), {720, 1180}, [] { return new Page; }, 600};

} // namespace
