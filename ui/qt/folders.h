// Where the game finds its pictures and keeps the player's files.
//
// A game whose pictures lie beside its program (the build folder, an
// unpacked folder) is portable: it keeps the player's files beside itself
// too. An installed game reads its pictures from <prefix>/share/ostrel and
// keeps the player's files in $XDG_DATA_HOME/ostrel, so nothing is ever
// written inside the install prefix.
#pragma once

#include <QString>

namespace ostrel {

struct GameFolders {
    QString data;      // save.dat, rak.dat, dat/, the text files, screenshots/
    QString pictures;  // cg/ and pics/, read only
    bool portable = false;
};

// Both folders for a program that lies in `programFolder`.
// `installedPictures` is where an installed game's pictures are, relative
// to the program's folder (or absolute); when they are not there the
// XDG_DATA_DIRS are searched for ostrel/pics.
GameFolders LocateFolders(const QString& programFolder, const QString& installedPictures);

// LocateFolders for this program, with the install layout it was built for.
GameFolders LocateFoldersOfThisProgram();

// Makes the data folder with its dat/ (where received characters go) if
// they are missing; false when it cannot.
bool PrepareDataFolder(const QString& data);

}  // namespace ostrel
