// Pictures from outside: whatever the bytes, decoding never crashes, never opens a local
// file (a folder of readable pictures and a style sheet, watched for any open, is the
// working folder, and "@HERE@" in an input stands for its path), and a picture comes out
// at exactly the box its kind asks for (an artifact's within its bounds).
//
// The first two bytes choose the kind and its size; the rest is the picture. The working
// folder changes before the run starts: give the corpus and artifacts as full paths.
#include "FuzzInput.h"
#include "Models/Media/RemoteImageProcessor.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

using FuzzInput::require;
using Variant = RemoteImageRequest::Variant;

namespace {

QTemporaryDir* g_folder = nullptr;
int g_watch = -1;

void write(const QString& name, const QByteArray& bytes)
{
    QFile file(g_folder->filePath(name));
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    require(file.write(bytes) == bytes.size());
}

QByteArray png()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Whether anything in the folder (or the folder itself) was opened since the last call.
bool folderOpened()
{
    alignas(inotify_event) char events[4096];
    bool opened = false;
    while (::read(g_watch, events, sizeof events) > 0)
        opened = true;
    return opened;
}

} // namespace

// Fontconfig, which text in an SVG wakes, keeps what it read of its configuration for the
// life of the process, unreferenced; none of it is ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts and the image plugins want an application. It stays for the life of the
    // process: destroyed at exit, it would leave the font caches of drawn text behind it.
    static QGuiApplication* app = new QGuiApplication(*argc, *argv);
    Q_UNUSED(app);
    g_folder = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/orvane-fuzz-pictures-XXXXXX"));
    require(g_folder->isValid());
    // libFuzzer leaves by exit(): the folder goes with the run.
    std::atexit([] { g_folder->remove(); });
    for (const QString& name : {QStringLiteral("picture.png"), QStringLiteral("#picture.png")})
        write(name, png());
    write(QStringLiteral("style.css"), "rect { fill: red }");
    require(QDir::setCurrent(g_folder->path()));
    g_watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    require(g_watch >= 0);
    require(::inotify_add_watch(g_watch, QFile::encodeName(g_folder->path()).constData(), IN_OPEN | IN_ACCESS) >= 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int side = 1 + data[1] % 64;
    Variant variant;
    switch (data[0] % 4) {
    case 0: variant = Variant::avatar(side); break;
    case 1: variant = Variant::serviceBadge(side); break;
    case 2: variant = Variant::thumbnail(side, 1 + data[0] / 4 % 64); break;
    default: variant = Variant::artifact(side, 1 + data[0] / 4 % 64); break;
    }
    QByteArray bytes(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    bytes.replace("@HERE@", QFile::encodeName(g_folder->path()));

    (void)RemoteImageProcessor::isSelfContainedSvg(bytes);
    const std::optional<QImage> image = RemoteImageProcessor::image(bytes, variant);
    require(!folderOpened());
    if (!image)
        return 0;
    require(!image->isNull());
    if (variant.kind == Variant::Kind::Artifact)
        require(image->width() >= 1 && image->width() <= variant.width && image->height() >= 1
                && image->height() <= variant.height);
    else
        require(image->size() == QSize(variant.width, variant.kind == Variant::Kind::Thumbnail ? variant.height : variant.width));
    return 0;
}
