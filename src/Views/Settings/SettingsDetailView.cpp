/*
 * Shows one settings page at a time and builds it anew on each showPage(), even for the section
 * already shown. The constructor makes no page, so the column stays empty until the first call.
 * The page registry is held by reference and must outlive this view.
 */
#include "Views/Settings/SettingsDetailView.h"

#include "Views/Settings/SettingsInfoCard.h"
#include "Views/Settings/SettingsScaffold.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QVBoxLayout>

SettingsDetailView::SettingsDetailView(const SettingsPageViews& pages, SettingsPageContext context, QWidget* parent)
    : QWidget(parent)
    , m_pages(pages)
    , m_context(std::move(context))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void SettingsDetailView::showPage(SettingsSection section)
{
    m_section = section;
    // The old page may hold the control whose click led here: it goes once that returns.
    if (m_page) {
        // Until the delayed deletion runs, the old page is still in the layout; hidden, it takes
        // no room beside the new one.
        m_page->hide();
        m_page->deleteLater();
    }
    QWidget* page = m_pages.make(section, m_context);
    if (!page) {
        auto* later = new SettingsScaffold(SettingsSections::info(section).title, std::nullopt);
        later->addContent(new SettingsInfoCard(laterPageText));
        page = later;
    }
    m_page = page;
    layout()->addWidget(page);
}

void SettingsDetailView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Theme::bg.on(this));
}
