// The game's window: the menu bar, the pages drawn by the view, and the
// platform services the pages ask for; the zoom, full screen, screenshots
// and the keys a player expects on a desktop.
#pragma once

#include <QMainWindow>
#include <QSize>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "pages/form/form1.h"
#include "pages/form/host.h"
#include "ui/qt/exchange.h"
#include "ui/qt/folders.h"
#include "ui/qt/gamepad.h"
#include "ui/qt/view.h"
#include "ui/record/recording.h"

class QAction;
class QActionGroup;
class QMenu;
class QMimeData;

namespace ostrel {

inline constexpr int kMaxZoom = 4;

// The largest zoom (1 to 4) at which the window fits `area`: a framed
// window within a desktop's free area, or the full screen.
int ZoomThatFits(QSize area, bool fullScreen);

class MainWindow : public QMainWindow, public Host {
    Q_OBJECT
public:
    // A portable game in `folder` (pictures and the player's files); by
    // default the folders are found from where the program lies.
    explicit MainWindow(std::string folder = {});
    explicit MainWindow(const GameFolders& folders);
    ~MainWindow() override;

    // Start-up: builds the game's window and runs its start-up, with the
    // pages drawn at `zoom` from the first (ShowAsRemembered with the same
    // zoom then draws nothing again).
    void Start(bool seedFromClock = true, int zoom = 1);
    // The zoom of the last run; on the first start the largest that fits
    // the screen.
    int RememberedZoom() const;
    // Shows the window at the zoom and in the full screen of the last run;
    // on the first start at the largest zoom that fits the screen.
    void ShowAsRemembered();
    Form1& app() { return *app_; }
    View& view() { return *view_; }
    const GameFolders& folders() const { return folders_; }

    int zoom() const { return view_ ? view_->zoom() : 1; }
    // The largest zoom that fits the window's screen now.
    int MaxZoom() const;
    // Zooms the whole window (1 to MaxZoom()) and remembers it.
    void SetZoom(int zoom);
    bool isFullScreenMode() const { return fullScreen_; }
    // Full screen (the page centred on black) or a window; remembered.
    void SetFullScreen(bool on);
    // Writes what the page shows as a PNG into the data folder's
    // screenshots/ and says so in the status line; the file, or "" when it
    // could not be written.
    QString SaveScreenshot();
    QString statusText() const;
    // The window's command with this shortcut ("F12", "Ctrl++"), if any.
    QAction* ActionFor(const QKeySequence& keys) const;

    // Records every input of the game and every random value it draws into
    // `path` (ui/record/recording.h), from now on; before Start() the
    // recording begins with the program. False (and the status line says
    // why) when the file cannot be written.
    bool StartRecording(const QString& path);
    // The menu's "記録を始める": the game starts again from the title and is
    // recorded into the data folder's records/; the file, or "".
    QString RecordFromTheTitle();
    void StopRecording();
    bool isRecording() const { return recorder_.isOpen(); }
    // The game as a fresh start makes it, in the same window.
    void Restart();

    // Receives the character files at `paths` into the data folder's dat/
    // (persist/receive.h), in one input of the game: each is recorded as
    // the headless player's "receive FILE"; then the status line and one box
    // say what became of them. Also the menu's dialog and a drop of files
    // on the window. What became of each, or nothing while the game is
    // busy with another input.
    std::vector<ReceivedFile> ReceiveFiles(const QStringList& paths);
    // The menu's "羅刹を受け取る…": a dialog to choose the files to receive.
    void ChooseFilesToReceive();
    // The menu's "羅刹を送る": the data folder in the desktop's file manager
    // with rak.dat selected; without rak.dat, a box says how to make one and
    // the folder is shown. The status line says how it went.
    void ShowExportToSend();

    // Plays with gamepads from now on (ui/qt/gamepad.h); the status line says
    // when one is connected or drops out. False when SDL cannot find pads
    // here: the game runs as before without them.
    bool EnableGamepads();
    Gamepads* gamepads() { return gamepads_; }
    // What a pad's button does: the keyboard's actions. Directions move the
    // focus, A presses the focused button (or "▼", or else shows the first
    // button), B the page's cancel button, Start its default button; Back
    // opens the menu bar, where the d-pad walks, A chooses and B closes. A
    // message box takes A as Yes or OK and B as No (as Escape, where it has
    // only OK).
    void OnPad(PadButton button);
    // Opens the menu bar at its first menu, as F10 does; the arrows, Enter
    // and Escape walk it until it closes.
    void OpenMenuBar();

    // Host
    MsgResult MessageBox(const std::string& title, const std::string& text, MsgIcon icon,
                         MsgButtons buttons) override;
    void Beep() override;
    void DoEvents() override;
    void Quit() override;
    std::optional<Picture> LoadPicture(const std::string& path, PictureSize size = {}) override;
    std::string ProgramFolder() override;
    std::string PictureFolder() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // Files dropped on the window are received; anything else is not taken.
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void BuildMenu();
    // A menu is open, or the keys walk the menu bar (which ends the walk
    // once the menu has closed).
    bool MenuInUse();
    void BuildViewMenu();
    void BuildRecordMenu();
    void UpdateRecordMenu();
    // The window's menu of the exchange: receive and send.
    void BuildExchangeMenu();
    // A modal box of the window in the game's look; the button pressed
    // (QMessageBox's). Used for the game's boxes and the window's own.
    int ShowBox(const QString& title, const QString& text, MsgIcon icon, MsgButtons buttons);
    // Whether a drag carries files the window can receive now.
    bool TakesDrop(const QMimeData* data) const;
    // Builds the view of the game and connects it to the window.
    void MakeView(int zoom = 1);
    void ApplyZoom(int zoom);
    void UpdateViewMenu();
    // Says `text` in the status line, for `seconds` (0: until the next).
    void ShowStatus(const QString& text, int seconds = 0);
    // A file as the status line names it.
    QString ShownPath(const QString& path) const;
    // Moves the window so that it is centred on `centre` and lies within
    // the screen's free area; again whenever its size settles later.
    void KeepOnScreen(QPoint centre);

    std::unique_ptr<Form1> app_;
    View* view_ = nullptr;
    QWidget* stage_ = nullptr;   // the central area: black in full screen
    QWidget* canvas_ = nullptr;  // the page, centred on the stage
    GameFolders folders_;
    bool fullScreen_ = false;
    std::optional<QPoint> centre_;  // where a window that grew stays centred
    std::vector<QMenu*> menus_;
    std::map<int, QAction*> zoomActions_;
    QAction* zoomIn_ = nullptr;
    QAction* zoomOut_ = nullptr;
    QAction* fullScreenAction_ = nullptr;
    QAction* screenshotAction_ = nullptr;
    QAction* recordAction_ = nullptr;
    QAction* stopRecordAction_ = nullptr;
    QString receiveFolder_;  // where the dialog last chose files to receive
    Recorder recorder_;
    Gamepads* gamepads_ = nullptr;
    bool walkingMenu_ = false;  // OpenMenuBar's walk is on
};

// Sets the application's fonts and the Japanese font fallbacks.
void SetUpFonts();

}  // namespace ostrel
