// Helpers of the window tests: clicking as a player does, and screenshots
// for a person to look at after the run.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <string>

#include "ui/qt/main_window.h"

namespace ostrel::testing {

// Saves what the window shows into the build folder.
inline void Screenshot(QWidget& w, const char* name) {
    QImage shot = w.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    shot.save(QString(OSTREL_BUILD_DIR) + "/" + name);
}

// Clicks a control's widget the way a player does.
inline void Press(MainWindow& w, const std::string& name) {
    QWidget* widget = w.view().WidgetOf(name);
    ASSERT_NE(widget, nullptr) << name;
    ASSERT_TRUE(widget->isVisible()) << name;
    QTest::mouseClick(widget, Qt::LeftButton);
}

}  // namespace ostrel::testing
