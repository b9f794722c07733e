// An employee's mailbox as the e-mail panel shows it: Ada's mail with unread rows and
// "Show older", an older page on its way ("Loading…"), an empty "Sent" list, a failed load,
// the first load, and the reader of a received message with its copy recipients and
// attachments.

#include "Gallery.h"
#include "GallerySamples.h"
#include "GalleryStandIn.h"

#include "LocalServer.h"
#include "App/Shell/MailWiring.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Mail/EmailInboxModel.h"
#include "Views/Mail/EmailInboxView.h"

#include <QDir>
#include <QPointer>
#include <QVBoxLayout>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

constexpr QSize panelSize{360, 560};
const QString milo = QStringLiteral("b8d1f4a2-6e3c-4c07-9b5a-3a2e7f1c9d84");
const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");

// The view in the panel's inset over a model of its own; `then` runs once, after the first
// load has come.
QWidget* mailbox(APIClient& client, const QString& agent, EmailInboxModel::Filter filter = EmailInboxModel::Filter::all,
                 std::function<void(EmailInboxModel&)> then = {})
{
    // The page is the parent of what is built here, so deleting it ends the mailbox. The filter is
    // set before the reload below, so that the first load starts with it in place.
    auto* page = new QWidget;
    auto* model = new EmailInboxModel(agent, emailInboxServices(client), page);
    model->setFilter(filter);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addWidget(new EmailInboxView(*model, page));
    // The lambda captures nothing and takes the model and callback as parameters, because a
    // coroutine keeps its parameters in its own frame while the lambda object is gone after this
    // statement. The load goes on after the page is returned. The page may be deleted meanwhile,
    // so the QPointer is tested again before the callback gets the model.
    auto loading = [](QPointer<EmailInboxModel> m, std::function<void(EmailInboxModel&)> after) -> QCoro::Task<void> {
        co_await m->reload();
        if (m && after)
            after(*m);
    }(model, std::move(then));
    return page;
}

// A mailbox of two pages whose older page never comes (for as long as the gallery runs).
APIClient& slowOlderPage()
{
    // Built on the first call and then shared; neither server nor client is ever deleted, so later
    // screens can go on using them.
    static APIClient* const client = [] {
        auto* server = new LocalServer;
        server->handle("GET", "/api/v2/user/email-inbox", [](const httplib::Request& req, httplib::Response& res) {
            // Only a request for an older page carries before_id. It is held for 30 seconds and
            // then gets a 504, so the picture has to be taken within that time.
            if (req.has_param("before_id")) {
                std::this_thread::sleep_for(std::chrono::seconds(30));
                res.status = 504;
                return;
            }
            res.status = 200;
            // The ids lie above 2^53, where a double can't hold odd numbers: 9007199254740995 and
            // 9007199254740997 would both turn into 9007199254740996. They must be read as 64-bit
            // integers to stay apart. The next_before_id repeats the id of the last row, and
            // unread_total is 1 because only the first row lacks a read_at.
            res.set_content(R"({"items": [
                {"id": 9007199254740999, "direction": "in", "from": "Nordbank <security@nordbank.example>", "subject": "Your sign-in code", "snippet": "Use this code to sign in to the business bank."},
                {"id": 9007199254740997, "direction": "out", "to": ["billing@kilnclay.example"], "subject": "Re: Invoice INV-2291", "snippet": "Thanks, the invoice is booked and paid on the 14th.", "read_at": "2026-03-07T10:00:00Z"},
                {"id": 9007199254740995, "direction": "in", "from": "orders@glazeworks.example", "subject": "Order confirmation #5523", "snippet": "Your order of 6 glaze sets has been received.", "read_at": "2026-03-06T08:00:00Z"}
            ], "next_before_id": 9007199254740995, "unread_total": 1})",
                            "application/json");
        });
        server->start();
        return new APIClient(QUrl(QString::fromStdString(server->baseURL())),
                             QDir::temp().filePath(QStringLiteral("orvane-gallery-mail-cookies")));
    }();
    return *client;
}

// Runs during static initialisation, after milo and ada above, which are initialised first because
// they come first in the file. Each page is built only when its lambda is called.
const bool registered = [] {
    Gallery::Registration(QStringLiteral("mail-inbox-rows"), panelSize,
                          [] { return mailbox(GalleryStandIn::client(), ada); }, 800);
    Gallery::Registration(QStringLiteral("mail-inbox-loading-older"), panelSize, [] {
        // The older page is asked for in the callback, once the first reply has brought its
        // next_before_id. The task is dropped at once, but the request stays on its way.
        return mailbox(slowOlderPage(), ada, EmailInboxModel::Filter::all,
                       [](EmailInboxModel& model) { auto older = model.loadMore(); });
    }, 800);
    Gallery::Registration(QStringLiteral("mail-inbox-sent-empty"), panelSize,
                          [] { return mailbox(GalleryStandIn::client(), milo, EmailInboxModel::Filter::outgoing); }, 600);
    Gallery::Registration(QStringLiteral("mail-inbox-error"), panelSize, [] {
        auto* owner = new QObject;
        QWidget* page = mailbox(*GallerySamples::unansweredClient(owner), ada);
        // The client must outlive the model that uses it, yet has to exist before the page does.
        // So its owner starts without a parent and joins the page last; Qt deletes children in the
        // order they were added, which leaves the owner until after the model and the view.
        owner->setParent(page);
        return page;
    }, 800);
    Gallery::Registration(QStringLiteral("mail-inbox-loading"), panelSize, [] {
        auto* owner = new QObject;
        QWidget* page = mailbox(*GallerySamples::waitingClient(owner), ada);
        owner->setParent(page);
        return page;
    });
    Gallery::Registration(QStringLiteral("mail-reader"), panelSize, [] {
        return mailbox(GalleryStandIn::client(), ada, EmailInboxModel::Filter::all, [](EmailInboxModel& model) {
            for (const AgentEmailMessage& m : model.items())
                if (!m.attachments.isEmpty()) {
                    // Only the first message with attachments is opened, and the loop ends there
                    // without touching the items again. If no message has attachments, the list
                    // stays on show.
                    model.open(m);
                    return;
                }
        });
    }, 800);
    return true;
}();

} // namespace
