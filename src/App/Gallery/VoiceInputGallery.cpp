// The composer's voice control in its three faces: the microphone, the recording pill at
// 1:05, and the transcribing row.

#include "Gallery.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Voice/VoiceInputButton.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

namespace {

// One row per face, with the caption in column 0 and the control in column 1. The faces are set
// directly, so nothing is recorded.
class Page : public QWidget {
public:
    Page()
    {
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(32, 24, 32, 24);
        grid->setHorizontalSpacing(24);
        grid->setVerticalSpacing(14);
        const auto add = [&](int row, const QString& title, VoiceInputButton::Face face) {
            // Made without a parent; adding it to the grid hands it to the page, as with the
            // button below.
            auto* label = new QLabel(title);
            label->setFont(AppFonts::inter(12, QFont::DemiBold));
            // Changes one role in a copy of the label's palette, so its other colours stay as they
            // were.
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, Theme::textSecondary.current());
            label->setPalette(p);
            grid->addWidget(label, row, 0);
            auto* button = new VoiceInputButton;
            // A fixed text instead of a running time, so the recording pill looks the same on
            // every run.
            button->setClock(QStringLiteral("1:05"));
            button->setFace(face);
            grid->addWidget(button, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
        };
        add(0, QStringLiteral("Idle"), VoiceInputButton::Face::microphone);
        add(1, QStringLiteral("Recording"), VoiceInputButton::Face::recording);
        add(2, QStringLiteral("Transcribing"), VoiceInputButton::Face::transcribing);
        // Column 2 and row 3 hold nothing and take up the spare space, which keeps the controls
        // together at the top left.
        grid->setColumnStretch(2, 1);
        grid->setRowStretch(3, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::bg.on(this)); }
};

const Gallery::Registration voiceInput{QStringLiteral("voice-input"), {420, 200}, [] { return new Page; }};

} // namespace
