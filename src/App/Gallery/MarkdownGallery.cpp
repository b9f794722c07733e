// Markdown text as the chat shows it: headings, joined lines, nested lists, code, a quote, a
// table wider than its column, a long report with numbered items and their sources, and
// lists numbered past nine.

#include "Gallery.h"

#include "ViewModels/Media/SiteFaviconSource.h"
#include "Views/Markdown/MarkdownText.h"
#include "Views/Widgets/Theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Registers one scene whose page shows the same Markdown widget in two styles side by side: the
// plain style on the left with one long text, the report style on the right with three texts
// stacked. The texts are raw UTF-8 literals that the page decodes with `fromUtf8` while it is
// built, so their emoji and long dashes come through. Line breaks and indentation inside the
// literals are part of what is shown. The page itself is created when the registered lambda runs.
const char* plainSample = R"(# Quarterly plan

The team met on Monday and agreed on three goals for the quarter. Each goal has an
owner and a date; the details are below.

## Goals

1. Ship the **new onboarding** flow by March 14
2. Cut the median reply time to *under two hours*
   - measured across all channels
   - reviewed every Friday
     - by the support lead
3. Publish the pricing page

- Price: 49 USD per seat
- 🔥 Hot lead from the webinar
- Follow up with `acme.example` about the pilot

> Keep the scope small.
> the first release only needs the basics

```
curl -s https://api.example.com/v1/goals?owner=me&status=open | jq '.items[] | {id, title, due}'
```

| Channel | Replies | Median time | Satisfaction | Notes from the weekly review |
|---|---|---|---|---|
| Email | 1,204 | 3 h 10 min | 92 % | Slower on weekends; one shared inbox handles most of the volume |
| Chat | 2,876 | 4 min | 95 % | Fast |
| Phone | 312 | — | 88 % |
| Social | 98 | 6 h | 81 % | Mentions only, direct messages are not counted yet |

---

See [the plan document](https://docs.example.com/plan) for the full list.

The rollout goes on from step 8:

8. Train the support team
9. Open the beta to ten customers
10. Collect the first round of feedback
11. Announce the launch)";

// The three items give their sources in different forms: two `Source:` lines after an indented
// paragraph, a `Sources:` line with plain words, and three links on one line parted by commas.
// Re-indenting the literal would change which item a line belongs to.
const char* reportSample = R"(Here is what I found about the three vendors.

1. **Northwind Analytics** — The strongest fit for the reporting needs. Their dashboards
cover every metric on the list, and the pricing is per workspace.

   Onboarding takes about two weeks with a dedicated manager.
   Source: [Pricing page](https://northwind.example/pricing)
   Source: [Case study](https://www.blog.example/northwind-case)
2. **Contoso Data** — Cheaper, but exports are limited to CSV.
   Sources: Sales call notes
3. **Fabrikam Insights** — Good APIs, no single sign-on yet.
   Sources: [Docs](https://docs.fabrikam.example/api), [Status](https://status.fabrikam.example), [Forum](https://forum.example/t/123)

- **Next step** — Book demos with the first two this week.)";

// A short answer whose numbered items are one line each.
const char* shortListSample = R"(## Supplier comparison

1. Northwind: ships in 2 days
2. Contoso: 12% cheaper, ships in 9 days
3. Fabrikam: best reviews

Sources: supplier sites)";

// A list numbered past nine: its numbers share one wider column.
const char* longListSample = R"(## Launch checklist, continued

8. Book the venue for the launch evening
9. Send the invitations
10. Confirm the caterer and the menu
11. Print the price cards
12. Brief the staff on the day)";

class Page : public QWidget {
public:
    Page()
    {
        // The gallery fetches nothing: links show without their site icons.
        SiteFaviconSource::setServiceTemplate(QUrl(QStringLiteral("data:,none")));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(32, 28, 32, 28);
        row->setSpacing(40);
        // Puts a view in a column of its own. The stretch under it takes the spare height, so the
        // view stays at the top, and the factor 1 on every column shares the width evenly between
        // them. It captures locals by reference and must not outlive the constructor.
        auto column = [&](QWidget* view) {
            auto* box = new QVBoxLayout;
            box->addWidget(view);
            box->addStretch(1);
            row->addLayout(box, 1);
        };
        column(new MarkdownText(QString::fromUtf8(plainSample), MarkdownPresentationStyle::plain, std::nullopt, true));
        // A column takes one widget, so the three reports are stacked in a plain holder first; its
        // zero margins keep their top level with the text on the left.
        auto* reports = new QWidget;
        auto* stack = new QVBoxLayout(reports);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(28);
        stack->addWidget(new MarkdownText(QString::fromUtf8(reportSample), MarkdownPresentationStyle::report));
        stack->addWidget(new MarkdownText(QString::fromUtf8(shortListSample), MarkdownPresentationStyle::report));
        stack->addWidget(new MarkdownText(QString::fromUtf8(longListSample), MarkdownPresentationStyle::report));
        column(reports);
    }

protected:
    // A plain `QWidget` subclass paints no background of its own. The colour is looked up at each
    // paint, for this widget, and not stored.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::bg.on(this)); }
};

// Constructed during static initialisation, before `main` has made an application object. Widgets
// can't exist that early, so the page is created inside the lambda and not here.
const Gallery::Registration markdown{QStringLiteral("markdown"), {1240, 1180}, [] { return new Page; }};

} // namespace
