/*
 * Runs the logo actions one at a time as coroutines on the main thread: check m_busy, take a
 * lifetime watch and a hold on the screen's work, call begin, await, then finish through end.
 * After each await the watch is tested before a member is touched, since the model may have gone.
 * A success makes the screen read the project again, and a changed address comes back through
 * projectChanged to follow.
 */
#include "ViewModels/Projects/ProjectLogoCardModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Projects/ProjectLogoFile.h"
#include "Net/Http/Background.h"
#include "ViewModels/Foundation/PropertyChange.h"
#include "ViewModels/Foundation/WorkInFlight.h"
#include "ViewModels/Projects/ProjectDetailModel.h"

#include <QFile>
#include <QFileInfo>

namespace {

// What reading the picked file came to: its bytes, or that it is too large or unreadable.
struct LogoBytes {
    // Starts as Unreadable, so the bare `return {}` of readLogo reports a failure.
    enum class State { Read, TooLarge, Unreadable } state = State::Unreadable;
    QByteArray data;
};

// Reads at most one byte more than is sent, so a file that grew since its size was read is
// refused as well.
LogoBytes readLogo(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    LogoBytes bytes;
    bytes.data = file.read(ProjectLogoFile::maxBytes + 1);
    // read gives an empty array both for an empty file and for a failure; only error() tells the
    // two apart.
    if (file.error() != QFileDevice::NoError)
        return {};
    // With a limit of 4 MiB, 4,194,304 bytes count as Read, and the one extra byte that may be
    // read makes it TooLarge.
    bytes.state = bytes.data.size() > ProjectLogoFile::maxBytes ? LogoBytes::State::TooLarge : LogoBytes::State::Read;
    return bytes;
}

} // namespace

// logoAddress reads m_screen, so m_screen must stay declared before m_shownAddress. Taking the
// address here keeps the first projectChanged from announcing a logo that was already there.
ProjectLogoCardModel::ProjectLogoCardModel(ProjectDetailModel& screen, Services services, QObject* parent)
    : QObject(parent)
    , m_screen(screen)
    , m_actions(std::move(services.actions))
    , m_shownAddress(logoAddress())
{
    connect(&screen, &ProjectDetailModel::projectChanged, this, &ProjectLogoCardModel::follow);
}

ProjectLogoCardModel::~ProjectLogoCardModel()
{
    // Makes the watches of suspended actions false, so that they return without touching a
    // destroyed model.
    m_lifetime.end();
}

void ProjectLogoCardModel::follow()
{
    const QString address = logoAddress();
    // projectChanged may come for other parts of the project; only a different address is
    // announced from here.
    if (address == m_shownAddress)
        return;
    m_shownAddress = address;
    Q_EMIT changed();
}

QString ProjectLogoCardModel::logoAddress() const
{
    const std::optional<Project>& project = m_screen.project();
    // A project not read yet, one without settings and one without a logo address all come out as
    // empty text.
    if (!project || !project->settings)
        return {};
    return project->settings->projectLogoUrl.value_or(QString());
}

bool ProjectLogoCardModel::placeholder() const
{
    const QString address = logoAddress();
    return address.isEmpty() || !QUrl(address, QUrl::StrictMode).isValid();
}

std::optional<QUrl> ProjectLogoCardModel::pictureAddress() const
{
    if (placeholder())
        return std::nullopt;
    const QUrl address(logoAddress(), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    // A relative address such as "/logos/a.png" is valid, so placeholder() is false for it, yet it
    // has no scheme and is refused here.
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || address.host().isEmpty())
        return std::nullopt;
    return address;
}

QString ProjectLogoCardModel::drawTitle() const
{
    return m_busy == Busy::Generate ? QStringLiteral("Drawing\u2026") : QStringLiteral("Draw one for me");
}

void ProjectLogoCardModel::toggleHint()
{
    // m_hint is kept when the field hides, so the text is back when it is shown again.
    m_hintShown = !m_hintShown;
    Q_EMIT changed();
}

QString ProjectLogoCardModel::hintToggleTitle() const
{
    return m_hintShown ? QStringLiteral("Hide style") : QStringLiteral("Add a style hint");
}

void ProjectLogoCardModel::setHint(const QString& text)
{
    if (changes(m_hint, text))
        Q_EMIT changed();
}

void ProjectLogoCardModel::begin(Busy busy)
{
    // Must run before the action's first await: from here on the busy checks turn away a second
    // start.
    m_busy = busy;
    m_error.clear();
    Q_EMIT changed();
}

void ProjectLogoCardModel::end(const std::exception_ptr& failure, const QString& fallback)
{
    // Without a failure m_error is left as it is, which lets upload set its own text and then call
    // end with nothing.
    if (failure)
        m_error = userFacingMessage(failure, fallback).value_or(QString());
    m_busy = Busy::None;
    Q_EMIT changed();
}

QCoro::Task<void> ProjectLogoCardModel::upload(QList<QUrl> files)
{
    if (files.isEmpty() || m_busy != Busy::None)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    // Lives in the coroutine's frame, so the hold lasts until whichever co_return ends the action.
    const WorkInFlight::Hold held = m_screen.work().hold();
    begin(Busy::Upload);
    const QString path = files.first().toLocalFile();
    const QFileInfo info(path);
    // toLocalFile is empty for an address that is not a local file, and isFile is false for a
    // folder or a missing path.
    if (path.isEmpty() || !info.isFile()) {
        m_error = ProjectLogoFile::uploadFailedText;
        end({}, {});
        co_return;
    }
    if (info.size() > ProjectLogoFile::maxBytes) {
        m_error = ProjectLogoFile::tooLargeText;
        end({}, {});
        co_return;
    }
    // The path is captured by value and no member is used, because the model may go while the file
    // is being read.
    auto reading = runInBackground([path] { return readLogo(path); });
    LogoBytes bytes = co_await reading;
    if (!watch)
        co_return;
    if (bytes.state != LogoBytes::State::Read) {
        m_error = bytes.state == LogoBytes::State::TooLarge ? ProjectLogoFile::tooLargeText
                                                            : ProjectLogoFile::uploadFailedText;
        end({}, {});
        co_return;
    }
    const QString name = info.fileName();
    // attempt turns a throw into an outcome, so end is still reached and m_busy is released.
    const Outcome<void> sent = co_await attempt(
        m_actions.upload(m_screen.slug(), std::move(bytes.data), name, ProjectLogoFile::mime(name), {}));
    if (!watch)
        co_return;
    if (sent)
        m_screen.reloadNow();
    end(sent.failure, ProjectLogoFile::uploadFailedText);
}

QCoro::Task<void> ProjectLogoCardModel::generate()
{
    if (m_busy != Busy::None)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    const WorkInFlight::Hold held = m_screen.work().hold();
    begin(Busy::Generate);
    // Text typed before the field was hidden stays behind.
    const QString hint = m_hintShown ? m_hint : QString();
    // hint was copied before the await, so typing during the drawing does not alter what was sent.
    const Outcome<void> drawn = co_await attempt(m_actions.generate(m_screen.slug(), hint, {}));
    if (!watch)
        co_return;
    if (drawn) {
        // No signal of its own is needed: the changed() that end emits covers the hint and its
        // field as well.
        m_hint.clear();
        m_hintShown = false;
        m_screen.reloadNow();
    }
    end(drawn.failure, ProjectLogoFile::drawFailedText);
}

QCoro::Task<void> ProjectLogoCardModel::remove()
{
    if (m_busy != Busy::None)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    const WorkInFlight::Hold held = m_screen.work().hold();
    begin(Busy::Remove);
    const Outcome<void> removed = co_await attempt(m_actions.remove(m_screen.slug(), {}));
    if (!watch)
        co_return;
    // The address is not cleared here; the old logo stands until the screen has read the project
    // again.
    if (removed)
        m_screen.reloadNow();
    end(removed.failure, ProjectLogoFile::removeFailedText);
}
