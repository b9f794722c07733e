#include "Views/Projects/SiteCollectionsCard.h"

#include "ViewModels/Projects/SiteCollectionsModel.h"
#include "Views/Projects/ProjectArtifactRow.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// One form: its symbol, then the name with its status, the submissions line and the fields.
class CollectionRow : public QWidget {
public:
    explicit CollectionRow(const SiteCollection& collection)
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(10, 9, 10, 9);
        row->setSpacing(9);
        auto* icon = new SymbolView(QStringLiteral("tray"), 12);
        icon->setColor(Theme::textSecondary);
        row->addWidget(icon, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* title = new QHBoxLayout;
        title->setSpacing(6);
        const QString name = collection.collection.trimmed().isEmpty() ? collection.id : collection.collection.trimmed();
        title->addWidget(new ClampedLabel(name, AppFonts::inter(12.5, QFont::Medium), Theme::textPrimary, 1), 1);
        if (!collection.status.trimmed().isEmpty())
            title->addWidget(new ThemedLabel(collection.status.trimmed().toUpper(), AppFonts::mono(9), Theme::textFaint));
        texts->addLayout(title);
        texts->addWidget(new ThemedLabel(SiteCollectionsModel::detailLine(collection), AppFonts::mono(9), Theme::textFaint));
        const QString columns = SiteCollectionsModel::columnsLine(collection);
        if (!columns.isEmpty())
            texts->addWidget(new ClampedLabel(columns, AppFonts::inter(11), Theme::textSecondary, 2));
        row->addLayout(texts, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override { ProjectArtifactRow::paintFrame(*this); }
};

} // namespace

SiteCollectionsCard::SiteCollectionsCard(std::unique_ptr<SiteCollectionsModel> model, QWidget* parent)
    : QWidget(parent), m_model(std::move(model))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_body = new QWidget;
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new ThemedLabel(SiteCollectionsModel::headingText, AppFonts::mono(9.5, QFont::Bold), Theme::textFaint));
    outer->addWidget(m_body);
    connect(m_model.get(), &SiteCollectionsModel::changed, this, &SiteCollectionsCard::sync);
    sync();
}

SiteCollectionsCard::~SiteCollectionsCard() = default;

QStringList SiteCollectionsCard::texts(const QWidget* row)
{
    QStringList out;
    for (const QLabel* label : row->findChildren<QLabel*>())
        out.append(label->text());
    return out;
}

void SiteCollectionsCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_model->appear();
}

void SiteCollectionsCard::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_model->disappear();
}

void SiteCollectionsCard::sync()
{
    qDeleteAll(m_rows);
    m_rows.clear();
    auto* column = static_cast<QVBoxLayout*>(m_body->layout());
    for (const SiteCollection& collection : m_model->collections()) {
        auto* row = new CollectionRow(collection);
        column->addWidget(row);
        m_rows.append(row);
    }
    m_body->setVisible(!m_rows.isEmpty());
}
