/*
 * Runs one request at a time for a modal sheet whose inputs come from a subclass. The subclass
 * fills body(), calls finishBody() once and calls sync() as its inputs change. A press of the
 * primary button goes to run(), which awaits submit() and then either accepts or shows the failure
 * text. done() and the destructor leave marks that run() reads after its wait.
 */
#include "Views/Domains/SiteDomainSheet.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// canSubmit() is still pure virtual while this runs, so sync() can't be called here; the primary
// button starts enabled.
SiteDomainSheet::SiteDomainSheet(const QString& title, QSize size, QString primary, QString busyPrimary,
                                 QString failure, QWidget* parent)
    : ThemedDialog(parent)
    , m_primaryText(std::move(primary))
    , m_busyText(std::move(busyPrimary))
    , m_failure(std::move(failure))
{
    setModal(true);
    setWindowTitle(title);
    setFixedSize(size);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_title = new ThemedLabel(title, AppFonts::inter(14.5, QFont::DemiBold), Theme::textPrimary, this);
    m_title->setContentsMargins(16, 14, 16, 10);
    m_title->setWordWrap(false);
    m_title->setMinimumWidth(0);
    // Ignored drops the width hint, so a long title can't press against the fixed sheet width.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(m_title);
    column->addWidget(new OrvDivider(this));
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(16, 16, 16, 16);
    m_body->setSpacing(10);
    column->addLayout(m_body, 1);
    m_error = new ThemedLabel(QString(), AppFonts::inter(11.5), Theme::danger, this);
    m_error->setWordWrap(true);
    m_error->hide();
    column->addWidget(new OrvDivider(this));
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 11, 16, 11);
    buttons->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    // A focused auto-default button would take Return from the primary one.
    m_cancel->setAutoDefault(false);
    m_primary = new QPushButton(m_primaryText, this);
    m_primary->setDefault(true);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_primary);
    column->addLayout(buttons);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Dropping the task doesn't stop the coroutine, which runs on by itself.
    connect(m_primary, &QPushButton::clicked, this, [this] {
        if (!m_busy && canSubmit())
            auto running = run();
    });
}

SiteDomainSheet::~SiteDomainSheet()
{
    m_lifetime.end();
}

void SiteDomainSheet::finishBody()
{
    m_body->addWidget(m_error);
    m_body->addStretch(1);
}

void SiteDomainSheet::sync()
{
    m_primary->setText(m_busy ? m_busyText : m_primaryText);
    m_primary->setEnabled(!m_busy && canSubmit());
}

QCoro::Task<void> SiteDomainSheet::run()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    m_busy = true;
    sync();
    const bool taken = co_await submit();
    // The order matters: once the sheet is destroyed, m_closed can't be read, so the watch is
    // tested first.
    if (!watch || m_closed)
        co_return;
    m_busy = false;
    if (taken) {
        accept();
        co_return;
    }
    // The text stays through a retry; it changes only when an attempt fails or the sheet goes.
    m_error->setText(m_failure);
    m_error->show();
    sync();
}

void SiteDomainSheet::done(int result)
{
    // accept() and reject() both come through here, so a sheet closed but not yet deleted is
    // covered too.
    m_closed = true;
    ThemedDialog::done(result);
}

void SiteDomainSheet::applyTheme()
{
    QPalette look = palette();
    look.setColor(QPalette::Window, Theme::bg.on(this));
    setPalette(look);
    setAutoFillBackground(true);
}
