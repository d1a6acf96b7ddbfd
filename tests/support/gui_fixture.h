// Helpers for window tests: the windows created as at start-up, message boxes and file
// dialogs recorded and answered instead of shown, components found by object name.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QWidget>
#include <deque>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "model/engine_message.h"
#include "model/numbers.h"
#include "workspace/ui/section_view.h"

namespace zor::test {

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        numberSettings().decimalSeparator = '.';
        auto& hooks = zor::ui::dialogHooks();
        hooks.message = [this](const QString& text) { messages.push_back(text); };
        hooks.confirmYesNo = [this](const QString& text) {
            questions.push_back(text);
            if (answers.empty()) return false;
            const bool yes = answers.front();
            answers.pop_front();
            return yes;
        };
        hooks.openFile = [this](const QString& filter) {
            fileFilters.push_back(filter);
            return nextOpenFile;
        };
        hooks.saveFile = [this](const QString& filter) {
            fileFilters.push_back(filter);
            return nextSaveFile;
        };
        hooks.openDocument = [this](const QString& path) {
            openedDocuments.push_back(path);
            return documentsOpen;
        };
        zor::ui::showEngineMessages();
        zor::ui::drawStruObserver() = [this] { ++drawStruCalls; };
        createWindows();
    }

    void TearDown() override {
        zor::ui::destroyWindows();
        zor::ui::dialogHooks() = zor::ui::DialogHooks{};
        zor::ui::drawStruObserver() = nullptr;
        zor::engineMessageSink() = nullptr;
    }

    template <typename T = QWidget>
    T* find(QWidget* window, const char* name) {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << "no component " << name;
        return w;
    }

    zor::Model& m() { return zor::ui::model(); }

    QStringList messages;            // texts of the message boxes shown
    QStringList questions;           // texts of the Yes/No boxes asked
    std::deque<bool> answers;        // answers to the next Yes/No boxes (No when empty)
    QStringList fileFilters;         // filters of the file dialogs shown
    QString nextOpenFile;            // what the next open dialog returns (empty: cancel)
    QString nextSaveFile;            // what the next save dialog returns (empty: cancel)
    QStringList openedDocuments;     // files handed to the desktop's applications
    bool documentsOpen = true;       // whether the desktop opens them
    int drawStruCalls = 0;           // how many times the main window's DRAW_STRU ran
};

}  // namespace zor::test
