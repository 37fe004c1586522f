/*
 * Finds where the pictures and the writable data live: beside the executable for a portable copy,
 * otherwise in an installed layout plus the per-user data folder.
 */
#include "ui/qt/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef OSTREL_INSTALLED_PICTURES
// Relative to the program folder, so /usr/bin resolves to /usr/share/ostrel.
#define OSTREL_INSTALLED_PICTURES "../share/ostrel"
#endif

namespace ostrel {

namespace {
bool HoldsPictures(const QDir& dir) { return dir.exists("pics") && dir.exists("cg"); }
}  // namespace

GameFolders LocateFolders(const QString& programFolder, const QString& installedPictures) {
    const QDir program(programFolder);
    if (HoldsPictures(program)) return {program.absolutePath(), program.absolutePath(), true};

    GameFolders folders;
    folders.portable = false;
    // A relative path is resolved against the program folder, and cleanPath folds the "..".
    QDir pictures(QDir::cleanPath(program.absoluteFilePath(installedPictures)));
    if (!HoldsPictures(pictures)) {
        const QString found = QStandardPaths::locate(QStandardPaths::GenericDataLocation, "ostrel/pics",
                                                     QStandardPaths::LocateDirectory);
        // absolutePath of the found pics directory is its parent; if nothing is found, the
        // unverified installed guess is kept.
        if (!found.isEmpty()) pictures = QFileInfo(found).absolutePath();
    }
    folders.pictures = pictures.absolutePath();
    folders.data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/ostrel";
    return folders;
}

GameFolders LocateFoldersOfThisProgram() {
    return LocateFolders(QCoreApplication::applicationDirPath(), QStringLiteral(OSTREL_INSTALLED_PICTURES));
}

// mkpath also creates the missing parents and returns true when dat/ already exists.
bool PrepareDataFolder(const QString& data) { return QDir().mkpath(QDir(data).filePath("dat")); }

}  // namespace ostrel
