/*
 * Desktop exchange helpers: they take local paths from a drop, build the box and status texts
 * after files were received, and reveal a folder or file in the file manager. ShowInFileManager
 * calls FileManager1 on the session bus without waiting and falls back to QDesktopServices, both
 * when there is no bus and when the call fails, reporting the outcome to `done`.
 */
#include "ui/qt/exchange.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace ostrel {

namespace {
QString Sentence(const Received& r) { return QString::fromStdString(ReceiveMessage(r)); }

// How long a file manager may take to answer (one started for the call
// included) before the folder is opened the other way.
constexpr int kFileManagerTimeoutMs = 10000;
}  // namespace

// All or nothing: one non-local URL among local files empties the whole list.
QStringList LocalFilesOf(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    QStringList files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile() || url.toLocalFile().isEmpty()) return {};
        files << url.toLocalFile();
    }
    return files;
}

QString ReceivedBoxText(const std::vector<ReceivedFile>& files) {
    // One file gives its sentence alone; several are joined with '\r', each line led by its file
    // name.
    if (files.size() == 1) return Sentence(files.front().received);
    QStringList lines;
    for (const ReceivedFile& f : files) lines << QFileInfo(f.path).fileName() + "：" + Sentence(f.received);
    return lines.join('\r');
}

QString ReceivedStatusText(const std::vector<ReceivedFile>& files) {
    // Only files whose result is Received are listed; if none are, a fixed sentence is shown
    // instead.
    if (files.size() == 1) return Sentence(files.front().received);
    QStringList came;
    for (const ReceivedFile& f : files)
        if (f.received.result == ReceiveResult::Received)
            came << "『" + QString::fromStdString(f.received.name) + "』を " + QString::number(f.received.slot) + " 番";
    if (came.isEmpty()) return "新しく迎えた羅刹はいません。";
    return came.join("、") + "に迎えました。";
}

void ShowInFileManager(const QString& folder, const QString& item, QObject* context,
                       const std::function<void(FileManagerShown)>& done) {
    // Captures by value so it can still run from the reply handler after this function has
    // returned.
    const auto openFolder = [folder, done] {
        done(QDesktopServices::openUrl(QUrl::fromLocalFile(folder)) ? FileManagerShown::Opened
                                                                    : FileManagerShown::Failed);
    };
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus, `done` is called before this function returns.
    if (!bus.isConnected()) return openFolder();
    const bool selected = !item.isEmpty();
    QDBusMessage call =
        QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                       "org.freedesktop.FileManager1", selected ? "ShowItems" : "ShowFolders");
    // Both methods take a list of URIs and a second string argument, passed empty here.
    call << QStringList{QUrl::fromLocalFile(selected ? item : folder).toString()} << QString();
    // The watcher is parented to `context`, so it goes away with `context`, and the reply handler
    // never runs after that.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kFileManagerTimeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [watcher, selected, openFolder, done](QDBusPendingCallWatcher*) {
                         // deleteLater rather than delete, because the watcher is still the sender
                         // of the signal being handled.
                         watcher->deleteLater();
                         // No file manager there (or none that answers):
                         // the desktop's own way to open a folder.
                         if (watcher->isError()) return openFolder();
                         done(selected ? FileManagerShown::Item : FileManagerShown::Folder);
                     });
}

}  // namespace ostrel
