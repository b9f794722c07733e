// The shared look: every colour token, the brand gradient, both button styles in their
// states, the typing indicator and a row of symbols.

#include "Gallery.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/OrvOutlineButton.h"
#include "Views/Widgets/OrvPrimaryButton.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Transcript/TypingDots.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// One colour token as a filled box, with its name and its hex value beside it.
class Swatch : public QWidget {
public:
    // The token is copied, so the swatch does not depend on the reference it was given.
    Swatch(const char* name, const ThemeColor& token)
        : m_name(QString::fromLatin1(name))
        , m_token(token)
    {
        setFixedSize(150, 46);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Theme::border.on(this), 1));
        // The colour is resolved for this widget at every paint, as is the hex text below, so the
        // box and its printed value agree.
        p.setBrush(m_token.on(this));
        // The half-pixel offset centres the one-pixel outline on whole pixels, which keeps it
        // sharp under antialiasing. The box ends at 34.5 and the texts start at 42.
        p.drawRoundedRect(QRectF(0.5, 0.5, 34, 34), 8, 8);
        p.setPen(Theme::textPrimary.on(this));
        p.setFont(AppFonts::inter(12, QFont::DemiBold));
        p.drawText(QRectF(42, 0, width() - 42, 18), Qt::AlignLeft | Qt::AlignVCenter, m_name);
        p.setPen(Theme::textSecondary.on(this));
        p.setFont(AppFonts::mono(10.5));
        // HexRgb leaves out alpha, so a translucent token prints the same six digits as an opaque
        // one. The name comes in lower case: #faf7f2 is shown as #FAF7F2.
        p.drawText(QRectF(42, 17, width() - 42, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   m_token.on(this).name(QColor::HexRgb).toUpper());
    }

private:
    QString m_name;
    ThemeColor m_token;
};

class GradientStrip : public QWidget {
public:
    // Only the height is fixed; the width follows the page's column, and the gradient is made for
    // the resulting rectangle on each paint.
    GradientStrip() { setFixedHeight(36); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // Filling a path rather than the rectangle is what rounds the gradient's corners.
        path.addRoundedRect(QRectF(rect()), 10, 10);
        p.fillPath(path, Theme::brandGradient(QRectF(rect())));
    }
};

class Page : public QWidget {
public:
    Page()
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(28, 24, 28, 24);
        column->setSpacing(16);

        auto* title = new QLabel(QStringLiteral("Theme"));
        title->setFont(AppFonts::inter(22, QFont::DemiBold));
        column->addWidget(title);

        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(6);
        int i = 0;
        for (const auto& named : Theme::allColors()) {
            // Fills rows of six from left to right: index 13 lands in row 13 / 6 = 2, column 13 %
            // 6 = 1, both counted from zero. Six swatches of 150 with five gaps of 10 take 950,
            // which fits the 984 left between the margins at the registered width of 1040.
            grid->addWidget(new Swatch(named.name, *named.color), i / 6, i % 6);
            ++i;
        }
        column->addLayout(grid);
        column->addWidget(new GradientStrip);

        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(16);
        auto* primary = new OrvPrimaryButton(QStringLiteral("Hire employee"));
        auto* muted = new OrvPrimaryButton(QStringLiteral("Continue"));
        muted->setLookEnabled(false);
        auto* outline = new OrvOutlineButton(QStringLiteral("Cancel"));
        buttons->addWidget(primary);
        buttons->addWidget(muted);
        buttons->addWidget(outline);
        column->addLayout(buttons);

        auto* row = new QHBoxLayout;
        row->setSpacing(14);
        auto* typing = new QLabel(QStringLiteral("Writing a reply"));
        typing->setFont(AppFonts::inter(13));
        row->addWidget(typing);
        row->addWidget(new TypingDots);
        row->addSpacing(24);
        for (const char* name : {"sparkles", "person.crop.circle", "xmark.circle.fill", "gearshape",
                                 "paperplane.fill", "magnifyingglass", "checkmark.circle.fill",
                                 "exclamationmark.triangle.fill", "folder", "globe", "trash", "mic"}) {
            auto* symbol = new SymbolView(QString::fromLatin1(name), 20);
            row->addWidget(symbol);
        }
        // Repeats the row's first symbol with a colour set, so the default and the tinted look can
        // be compared side by side.
        auto* tinted = new SymbolView(QStringLiteral("sparkles"), 20);
        tinted->setColor(Theme::ink);
        row->addWidget(tinted);
        // Takes up the spare width, so the symbols stay together at the left; the stretch at the
        // end of the column does the same for the height.
        row->addStretch();
        column->addLayout(row);

        auto* mono = new QLabel(QStringLiteral("JetBrains Mono · 0123456789 · agent_42"));
        mono->setFont(AppFonts::mono(13));
        column->addWidget(mono);
        column->addStretch();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The painter is a temporary that ends with this statement, so painting is finished before
        // the event handler returns.
        QPainter(this).fillRect(rect(), Theme::bg.on(this));
    }
};

const Gallery::Registration theme{QStringLiteral("theme"), {1040, 560}, [] { return new Page; }, 400};

} // namespace
