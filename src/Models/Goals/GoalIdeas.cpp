/*
 * Builds the short list of goal suggestions from three sources in falling priority: the curated
 * ideas for the chosen service, the example tasks passed in, and a general set of defaults. The
 * two tables are constant and built once, while chips() keeps its working state in locals. Each
 * candidate goes through one shared filter that drops blanks and repeats and stops at the limit,
 * so the order in which the sources are offered decides both what is shown first and what is cut.
 */
#include "Models/Goals/GoalIdeas.h"

#include <QSet>

namespace GoalIdeas {

// The reference stays valid until the program's static objects are destroyed, so callers can
// iterate without copying. chips() finds a row by its exact service name and takes ideas from the
// front, so the order within a row matters while the order of the rows does not, as long as the
// names stay unique. The same idea may stand in several rows, as "Keep CPA at or below target,
// checked daily" does, because only one row is used per call.
const QList<ServiceIdeas>& curated()
{
    // Built once, on first use; a function-local static is safe when two threads race to it.
    static const QList<ServiceIdeas> table{
        {QStringLiteral("Google Ads"),
         {QStringLiteral("Audit search terms and add negatives every week"),
          QStringLiteral("Keep CPA at or below target, checked daily"),
          QStringLiteral("Deliver a full wasted-spend audit"),
          QStringLiteral("Add 20 negative keywords from real search terms"),
          QStringLiteral("Write 5 new ad variants to test"),
          QStringLiteral("Move budget to converting campaigns every week")}},
        {QStringLiteral("Meta Ads"),
         {QStringLiteral("Refresh fatigued creatives every week"),
          QStringLiteral("Keep frequency in a healthy band, checked daily"),
          QStringLiteral("Deliver a creative fatigue audit"),
          QStringLiteral("Write 5 new ad variants to test"),
          QStringLiteral("Keep CPA at or below target, checked daily"),
          QStringLiteral("Report CPM and ROAS movement every week")}},
        {QStringLiteral("X (Twitter)"),
         {QStringLiteral("Post every day and reply while threads are live"),
          QStringLiteral("Reply to every mention each day"),
          QStringLiteral("Publish 5 threads worth reading"),
          QStringLiteral("Deliver a content plan from what is trending"),
          QStringLiteral("Report engagement and reach every week"),
          QStringLiteral("Find 20 conversations worth joining")}},
        {QStringLiteral("Threads"),
         {QStringLiteral("Post every day and reply in the hot window"),
          QStringLiteral("Reply to every mention each day"),
          QStringLiteral("Publish 5 posts built on rising topics"),
          QStringLiteral("Deliver a hook and format test plan"),
          QStringLiteral("Report saves, shares and reach every week"),
          QStringLiteral("Find 20 rising topics worth joining")}},
        {QStringLiteral("Telegram"),
         {QStringLiteral("Answer every chat within the SLA, every day"),
          QStringLiteral("Keep first response under a minute, checked daily"),
          QStringLiteral("Draft 20 macros from the most common questions"),
          QStringLiteral("Resolve routine questions without a human, daily"),
          QStringLiteral("Escalate only what truly needs a human, daily"),
          QStringLiteral("Report recurring issues every week")}},
        {QStringLiteral("Email Marketing"),
         {QStringLiteral("Deliver a welcome sequence ready to send"),
          QStringLiteral("Deliver a cart recovery sequence with exit rules"),
          QStringLiteral("Win back 500 lapsed customers"),
          QStringLiteral("Deliver a month of campaigns on a calendar"),
          QStringLiteral("Deliver a list health and sunset plan"),
          QStringLiteral("Test one subject line variable every week")}},
        {QStringLiteral("LinkedIn"),
         {QStringLiteral("Book 30 qualified meetings"),
          QStringLiteral("Send 100 personalised connection requests"),
          QStringLiteral("Find 50 leads that match the ICP"),
          QStringLiteral("Publish 3 posts every week"),
          QStringLiteral("Reply to inbound messages each day"),
          QStringLiteral("Deliver a 5-touch outreach sequence")}},
        {QStringLiteral("Web Design"),
         {QStringLiteral("Ship a landing page live at a public URL"),
          QStringLiteral("Audit the landing page for drop-off points"),
          QStringLiteral("Keep load speed inside the fast bar, checked weekly"),
          QStringLiteral("Deliver a pitch deck ready to present"),
          QStringLiteral("Produce 9 ad creatives in square, landscape and portrait"),
          QStringLiteral("Deliver an accessibility audit with the fixes")}},
        {QStringLiteral("Research"),
         {QStringLiteral("Deliver a sourced competitive teardown"),
          QStringLiteral("Deliver a market size built two ways"),
          QStringLiteral("Track 5 competitors and report every week"),
          QStringLiteral("Deliver a pricing comparison across rivals"),
          QStringLiteral("Answer 10 open questions with sources"),
          QStringLiteral("Deliver a regulation and risk scan")}},
        {QStringLiteral("Order Desk"),
         {QStringLiteral("Connect a merchant account and take one live payment"),
          QStringLiteral("Get the first payment link paid"),
          QStringLiteral("Turn 20 enquiries into confirmed orders"),
          QStringLiteral("Chase every unpaid link within a day"),
          QStringLiteral("Log every order with price and buyer, daily"),
          QStringLiteral("Deliver a price list and discount rules ready to bill")}},
        {QStringLiteral("Google Maps"),
         {QStringLiteral("Reply to every new review in 24h"),
          QStringLiteral("Improve local search ranking"),
          QStringLiteral("Raise the average star rating"),
          QStringLiteral("Flag and dispute fake reviews")}},
        {QStringLiteral("Airbnb"),
         {QStringLiteral("Reply to guest messages in minutes"),
          QStringLiteral("Send check-in info on time every stay"),
          QStringLiteral("Increase 5-star reviews"),
          QStringLiteral("Cut negative reviews this quarter")}},
        {QStringLiteral("Amazon"),
         {QStringLiteral("Fix all suppressed listings"),
          QStringLiteral("Answer buyer messages within an hour"),
          QStringLiteral("Protect account health this month"),
          QStringLiteral("Recover FBA reimbursements")}},
        {QStringLiteral("Yelp"),
         {QStringLiteral("Answer new Yelp leads in minutes"),
          QStringLiteral("Reply to every review this month"),
          QStringLiteral("Turn 50 inquiries into bookings"),
          QStringLiteral("Raise the Yelp star rating")}},
        {QStringLiteral("Instagram"),
         {QStringLiteral("Reply to every DM within an hour"),
          QStringLiteral("Turn 50 DMs into leads"),
          QStringLiteral("Grow engaged followers this month"),
          QStringLiteral("Route warm leads to sales daily")}},
        {QStringLiteral("Facebook"),
         {QStringLiteral("Post 5 times a week consistently"),
          QStringLiteral("Reply to all comments in 24h"),
          QStringLiteral("Grow the Page following"),
          QStringLiteral("Answer every Page message fast")}},
        {QStringLiteral("Shopify"),
         {QStringLiteral("Recover 30% of abandoned carts"),
          QStringLiteral("Answer order questions in minutes"),
          QStringLiteral("Keep listings and stock error-free"),
          QStringLiteral("Launch a promo and report sales")}},
        {QStringLiteral("Reddit"),
         {QStringLiteral("Find 20 relevant threads a week"),
          QStringLiteral("Post helpful replies without spam"),
          QStringLiteral("Grow karma and brand mentions"),
          QStringLiteral("Turn threads into signups")}},
        {QStringLiteral("Calendly"),
         {QStringLiteral("Book 30 qualified meetings"),
          QStringLiteral("Reply to inbound leads in 2 minutes"),
          QStringLiteral("Cut no-shows with reminders"),
          QStringLiteral("Rebook every no-show")}},
        {QStringLiteral("Trustpilot"),
         {QStringLiteral("Reply to every review this month"),
          QStringLiteral("Raise the TrustScore"),
          QStringLiteral("Recover unhappy reviewers"),
          QStringLiteral("Flag fake reviews for removal")}},
        {QStringLiteral("Typeform"),
         {QStringLiteral("Launch an on-brand survey"),
          QStringLiteral("Route every response to the team"),
          QStringLiteral("Follow up on all submissions"),
          QStringLiteral("Lift the form completion rate")}},
        {QStringLiteral("TripAdvisor"),
         {QStringLiteral("Reply to every rating in 24h"),
          QStringLiteral("Raise the TripAdvisor ranking"),
          QStringLiteral("Recover 1-star reviewers"),
          QStringLiteral("Keep the profile and photos current")}},
        {QStringLiteral("KakaoTalk"),
         {QStringLiteral("Answer every Channel chat fast"),
          QStringLiteral("Grow Channel followers this month"),
          QStringLiteral("Send a weekly broadcast"),
          QStringLiteral("Set up auto-replies for FAQs")}},
        {QStringLiteral("Coupang"),
         {QStringLiteral("Hold the Item Winner on top SKUs"),
          QStringLiteral("Answer buyer inquiries in an hour"),
          QStringLiteral("Protect the seller score"),
          QStringLiteral("Fix all suppressed listings")}},
        {QStringLiteral("Lazada"),
         {QStringLiteral("Join the next campaign and vouchers"),
          QStringLiteral("Answer buyer chats across markets"),
          QStringLiteral("Keep seller metrics healthy"),
          QStringLiteral("Improve key listings ranking")}},
        {QStringLiteral("Naver SmartStore"),
         {QStringLiteral("Improve product search ranking"),
          QStringLiteral("Answer buyer Q&A within an hour"),
          QStringLiteral("Reply to every review"),
          QStringLiteral("Launch a store promotion")}},
    };
    return table;
}

// These suit no service in particular and fill whatever room the other sources leave. With no
// service and no tasks they are the whole result, in this order, up to maxChips.
const QStringList& defaults()
{
    // Built once on first use, like the curated table, and shared by all later calls.
    static const QStringList ideas{QStringLiteral("Complete 10 priority tasks this week"),
                                   QStringLiteral("Deliver one sourced report by Friday"),
                                   QStringLiteral("Answer every inbound inquiry same day"),
                                   QStringLiteral("Find 5 measurable process improvements"),
                                   QStringLiteral("Resolve the top 3 blockers this week"),
                                   QStringLiteral("Publish a weekly progress summary")};
    return ideas;
}

// Both inputs are optional, and an absent one simply contributes nothing. For example, with no
// service and the tasks "Call back leads", "call  back LEADS" and a blank, the first is kept, the
// second is a repeat and the third is dropped; the six defaults then follow, so seven candidates
// remain before the maxChips cut. The result can be shorter than maxChips when the sources run
// out.
QStringList chips(const std::optional<QString>& service, const std::optional<QStringList>& exampleTasks)
{
    QStringList result;
    // Holds the lower-cased keys of the accepted chips, while the result keeps their original
    // capitals. It spans all three sources, so a task that repeats a service idea is caught too.
    QSet<QString> seen;
    // Captures the list and the set by reference, so every call continues from what earlier calls
    // accepted. It must not outlive this function.
    const auto offer = [&](const QString& text) {
        // Checked before anything else, so the limit holds whichever source is being offered. The
        // loops below need no check of their own: once the list is full, their remaining calls do
        // nothing.
        if (result.size() >= maxChips)
            return;
        // Every run of white space becomes one space, and none is left at either end.
        const QString cleaned = text.simplified();
        // The key is for comparison only. Case and spacing do not make two ideas different, but
        // punctuation does: "Reply daily" and "Reply daily." both stay.
        const QString key = cleaned.toLower();
        // The first spelling offered wins. A task written "publish a WEEKLY progress summary" is
        // shown that way, and the default with the same words is then skipped. Blank text takes up
        // no place.
        if (key.isEmpty() || seen.contains(key))
            return;
        // The key is recorded only for text that is really added, so the set and the list grow in
        // step.
        seen.insert(key);
        result.append(cleaned);
    };

    // An absent service becomes an empty name. No row has one, so the search below finds nothing
    // and the tasks come first.
    const QString name = service.value_or(QString());
    for (const ServiceIdeas& row : curated()) {
        // The match is exact, including capitals: "google ads" does not find "Google Ads". An
        // unknown service is no error; it just gets no curated ideas.
        if (row.service != name)
            continue;
        // Rows hold either six or four ideas, and first() must not be asked for more than the list
        // has, hence the min. The cut comes before the filter, so an idea dropped as a repeat is
        // not replaced by a later one from the same row.
        for (const QString& idea : row.ideas.first(std::min(row.ideas.size(), maxServiceIdeas)))
            offer(idea);
        // Only the first matching row counts, so a second row with the same name would never be
        // reached.
        break;
    }
    // Tasks have no limit of their own, so a long list can take all the places the service ideas
    // left and push the defaults out entirely.
    for (const QString& task : exampleTasks.value_or(QStringList()))
        offer(task);
    // Offered last so that general ideas never displace specific ones.
    for (const QString& idea : defaults())
        offer(idea);
    return result;
}

} // namespace GoalIdeas
