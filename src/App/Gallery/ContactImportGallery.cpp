// The import sheet of a contact list at each of its stages, on the gallery's stand-in: no file
// yet, the file being read, the service's preview with its remarks, the upload on its way, the
// result with refused rows, the undone import, and an upload that failed part-way.

#include "Gallery.h"
#include "GalleryStandIn.h"

#include "App/Shell/ContactsWiring.h"
#include "ViewModels/Contacts/ContactImportModel.h"
#include "Views/Contacts/ContactImportSheet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// Each render imports into a book of its own, so that their scripted answers stay apart.
const QString picking = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
const QString parsing = QStringLiteral("b8d1f4a2-6e3c-4c07-9b5a-3a2e7f1c9d84");
const QString previewing = QStringLiteral("a7f09c3e-5d2b-4a86-8e14-b6c0d9e2f751");
const QString uploading = QStringLiteral("c41e8b27-6a9d-4f30-b5e2-8d17f3a90c64");
const QString finished = QStringLiteral("5a90f1d3-2b7c-4e86-a0d4-61c3e9b2f870");
const QString undone = QStringLiteral("91d4a7e0-3c58-4b2f-9e6a-c8f02b5d1e37");
const QString partWay = QStringLiteral("0f8e3b6c-7d21-4a95-b3c7-5e9a1f2d4b60");

QCoro::Task<void> nothing()
{
    co_return;
}

// A file of the gallery's own, kept while it runs.
QUrl sampleFile(const QString& name, const QByteArray& bytes)
{
    static QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return QUrl::fromLocalFile(path);
}

// Each build imports people of its own (every screen is built once light, once dark), so
// that a second import of the same book creates them too rather than updating them.
QByteArray freshDomain(const char* stem)
{
    static int builds = 0;
    return QByteArray(stem) + QByteArray::number(++builds) + ".example";
}

QByteArray fairLeads(int count)
{
    const QByteArray domain = freshDomain("fair");
    QByteArray out = "name,email,company,fax,notes\n";
    for (int i = 1; i <= count; ++i)
        out += "Person " + QByteArray::number(i) + ",p" + QByteArray::number(i) + "@" + domain + ",Acme,,\n";
    out += "Nobody Reachable,,Acme,,\n";
    return out;
}

QByteArray someRefused()
{
    const QByteArray domain = freshDomain("market");
    QByteArray out = "name,email\n";
    for (int i = 1; i <= 40; ++i)
        out += "Guest " + QByteArray::number(i) + ",guest" + QByteArray::number(i) + "@" + domain + "\n";
    for (int i = 1; i <= 7; ++i)
        out += "Stall " + QByteArray::number(i) + ",stall" + QByteArray::number(i) + "@\n";
    return out;
}

std::shared_ptr<ContactImportModel> model(const QString& agentId)
{
    return ContactImportModel::make(ContactImportTarget::agent(agentId),
                                    contactImportServices(GalleryStandIn::client()), nothing);
}

enum class Then { stay, upload, undo };

QCoro::Task<void> drive(std::shared_ptr<ContactImportModel> import, QUrl file, Then then)
{
    QList<QUrl> files;
    files.append(file);
    co_await import->handlePick(std::move(files));
    if (then == Then::stay || import->state().stage != ContactImportModel::Stage::preview)
        co_return;
    co_await import->upload();
    if (then == Then::undo)
        co_await import->undo();
}

ContactImportSheet* sheetFor(const QString& agentId, const QString& name, const QByteArray& bytes, Then then)
{
    auto import = model(agentId);
    auto* sheet = new ContactImportSheet(import);
    auto driving = drive(import, sampleFile(name, bytes), then);
    return sheet;
}

const bool registered = [] {
    const QSize size = ContactImportSheet::sheetSize;
    Gallery::Registration(QStringLiteral("contact-import-picking"), size,
                          [] { return new ContactImportSheet(model(picking)); });
    Gallery::Registration(QStringLiteral("contact-import-parsing"), size, [] {
        GalleryStandIn::scriptImportsOf(parsing, 0, false);
        return sheetFor(parsing, QStringLiteral("autumn-fair-leads.csv"), fairLeads(12), Then::stay);
    }, 600);
    Gallery::Registration(QStringLiteral("contact-import-preview"), size, [] {
        return sheetFor(previewing, QStringLiteral("autumn-fair-leads.csv"), fairLeads(12), Then::stay);
    }, 900);
    Gallery::Registration(QStringLiteral("contact-import-uploading"), size, [] {
        GalleryStandIn::scriptImportsOf(uploading, 2, false); // the dry run and the first chunk
        return sheetFor(uploading, QStringLiteral("newsletter.csv"), fairLeads(2500), Then::upload);
    }, 1500);
    Gallery::Registration(QStringLiteral("contact-import-done"), size, [] {
        return sheetFor(finished, QStringLiteral("market-stalls.tsv"), someRefused(), Then::upload);
    }, 1200);
    Gallery::Registration(QStringLiteral("contact-import-undone"), size, [] {
        return sheetFor(undone, QStringLiteral("market-stalls.tsv"), someRefused(), Then::undo);
    }, 1500);
    Gallery::Registration(QStringLiteral("contact-import-part-way"), size, [] {
        GalleryStandIn::scriptImportsOf(partWay, 2, true); // the second chunk fails
        return sheetFor(partWay, QStringLiteral("newsletter.csv"), fairLeads(2500), Then::upload);
    }, 1500);
    return true;
}();

} // namespace
