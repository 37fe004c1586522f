// The game's window: the menu bar, the pages drawn by the view, and the
// platform services the pages ask for.
#pragma once

#include <QMainWindow>
#include <memory>

#include "pages/form/form1.h"
#include "pages/form/host.h"
#include "ui/qt/view.h"

namespace ostrel {

class MainWindow : public QMainWindow, public Host {
    Q_OBJECT
public:
    // `folder` is the program folder (save files, pictures); by default the
    // folder that holds the program.
    explicit MainWindow(std::string folder = {});
    ~MainWindow() override;

    // Start-up: builds the game's window and runs its start-up.
    void Start(bool seedFromClock = true);
    Form1& app() { return *app_; }
    View& view() { return *view_; }

    // Host
    MsgResult MessageBox(const std::string& title, const std::string& text, MsgIcon icon,
                         MsgButtons buttons) override;
    void Beep() override;
    void DoEvents() override;
    void Quit() override;
    std::optional<Picture> LoadPicture(const std::string& path, int fillWidth = 0, int fillHeight = 0) override;
    std::string ProgramFolder() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void BuildMenu();
    std::unique_ptr<Form1> app_;
    View* view_ = nullptr;
    QWidget* canvas_ = nullptr;
    std::string folder_;
};

// Sets the application's fonts and the Japanese font fallbacks.
void SetUpFonts();

}  // namespace ostrel
