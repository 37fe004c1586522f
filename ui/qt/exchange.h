// The exchange of characters on a desktop: files dropped on the window or
// chosen in a dialog are received into dat/ (persist/receive.h), and the
// player's own rak.dat is shown in the desktop's file manager, ready to be
// sent.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "persist/receive.h"

class QMimeData;
class QObject;

namespace ostrel {

// The local files a drag carries: its URLs when every one is a local file;
// none for anything else (text, a web address, a mix), which is no file to
// receive.
QStringList LocalFilesOf(const QMimeData* data);

// A file received and what became of it.
struct ReceivedFile {
    QString path;
    Received received;
};

// The box after files were received in one go: the sentence alone for one
// file; for several, a line for each, its name first, so one box tells
// what became of every file.
QString ReceivedBoxText(const std::vector<ReceivedFile>& files);
// The status line: the sentence for one file; for several, the characters
// that came into dat/ with their numbers, or that none did.
QString ReceivedStatusText(const std::vector<ReceivedFile>& files);

// How the file manager was reached.
enum class FileManagerShown {
    Item,    // the file manager shows the file selected (FileManager1.ShowItems)
    Folder,  // it shows the folder (FileManager1.ShowFolders)
    Opened,  // the folder was opened by the desktop's handler of folders
    Failed,  // nothing could open it
};

// Shows `item` selected in its folder, or `folder` when `item` is empty, in
// the desktop's file manager: through the freedesktop interface
// org.freedesktop.FileManager1 on the session bus where a file manager
// offers it, else by opening the folder (QDesktopServices, xdg-open). The
// call does not wait for the file manager: `done` is called once, with how
// it went, while `context` lives.
void ShowInFileManager(const QString& folder, const QString& item, QObject* context,
                       const std::function<void(FileManagerShown)>& done);

}  // namespace ostrel
