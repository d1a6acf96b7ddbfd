// The program as the user meets it, under an X server with a window manager: its own
// start-up, real message boxes and file dialogs, answered by real key presses and clicks
// (xdotool). Every long command is made to show a box, each box is closed in turn by Enter,
// by a click on its button, by Esc and by the close button of its title bar, and at the end
// the main window is closed by its title bar, after which the program must end with 0.
//
// A second thread drives: it looks at the windows through calls run on the window thread
// (where they are, what they say) and sends the input through the X server. A box that does
// not close, a window that does not come, or a window thread that stops answering ends the
// run at once with the reason and status 1. Run by xserver/run_real_boxes.sh.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>

#include "app/main_window.h"
#include "app/startup.h"
#include "exchange/dxf_texts.h"
#include "exchange/ui/tables_window.h"
#include "mesh/sections.h"
#include "reports/ui/analysis_window.h"
#include "reports/ui/load_window.h"

#ifdef __SANITIZE_ADDRESS__
// Under AddressSanitizer (./test.sh --sanitize) two reports come from the system's
// libraries under X, not from the program, and only those are let through:
// - at start-up Qt's keyboard set-up has libxkbcommon-x11 copy names out of the X server's
//   replies with strndup and their exact lengths; the names lie end to end without a
//   terminating 0, which strndup allows, but the strict string checks read on to a 0.
//   String functions called from within that library go unchecked; every other caller's
//   stay checked.
// - at exit Qt's D-Bus connection leaves a read buffer of libdbus behind. Leaks allocated
//   within libdbus are not reported; all others are.
extern "C" const char* __asan_default_suppressions() { return "interceptor_via_lib:libxkbcommon-x11.so\n"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// How long a window may take to come or go, and the window thread to answer; generous,
// for a machine under load, and still far below the run's own time limit.
constexpr auto WINDOW_WAIT = 20s;

std::string folder;  // the run's files
std::thread driver;
std::atomic<bool> driven{false};

std::string describeWindows();

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "FAILED: %s\n", why.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

void say(const std::string& what) {
    std::printf("%s\n", what.c_str());
    std::fflush(stdout);
}

// Runs `fn` on the window thread and returns what it returns. The window thread answers
// from any event loop it turns, a box's included.
template <class F>
auto onGui(F fn) -> decltype(fn()) {
    using R = decltype(fn());
    auto done = std::make_shared<std::promise<R>>();
    std::future<R> result = done->get_future();
    QMetaObject::invokeMethod(
        qApp,
        [fn, done] {
            if constexpr (std::is_void_v<R>) {
                fn();
                done->set_value();
            } else {
                done->set_value(fn());
            }
        },
        Qt::QueuedConnection);
    if (result.wait_for(WINDOW_WAIT) != std::future_status::ready) fail("the window thread did not answer");
    return result.get();
}

// Waits until `ready` (run on the window thread) holds.
void waitUntil(const std::function<bool()>& ready, const std::string& what) {
    const auto end = Clock::now() + WINDOW_WAIT;
    while (!onGui(ready)) {
        if (Clock::now() > end) fail(what + "\nwindows: " + onGui(describeWindows));
        std::this_thread::sleep_for(30ms);
    }
}

void xdotool(const std::string& args) {
    const std::string command = "timeout 10 xdotool " + args;
    if (std::system(command.c_str()) != 0) fail("xdotool failed: " + command);
}

void clickAt(QPoint p) { xdotool("mousemove " + std::to_string(p.x()) + " " + std::to_string(p.y()) + " click 1"); }

void press(const char* key) { xdotool(std::string("key ") + key); }

std::string describeWindows() {
    std::string s;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        const QRect g = w->frameGeometry();
        s += "\n  " + std::string(w->metaObject()->className()) + " \"" + w->windowTitle().toStdString() + "\" at " +
             std::to_string(g.x()) + "," + std::to_string(g.y()) + " " + std::to_string(g.width()) + "x" +
             std::to_string(g.height()) + (w == QApplication::activeWindow() ? " (active)" : "");
        if (auto* box = qobject_cast<QMessageBox*>(w))
            s += ": " + QTextDocumentFragment::fromHtml(box->text()).toPlainText().toStdString();
    }
    return s;
}

// What a command prints on its standard output; "" when it fails.
std::string output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(("timeout 10 " + command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        if (pclose(pipe) != 0) return {};
    }
    return out;
}

// A window as the X server has it: the inside and the frame that the window manager put
// around it (the title bar on top).
struct Placement {
    QRect inside;
    QMargins frame;
    bool operator==(const Placement&) const = default;
    QRect outside() const { return inside.marginsAdded(frame); }
};

std::optional<Placement> placementOf(WId id) {
    const std::string hex = QString::number(id, 16).prepend(QStringLiteral("0x")).toStdString();
    const QString info = QString::fromStdString(output("xwininfo -id " + hex));
    const QString extents = QString::fromStdString(output("xprop -id " + hex + " _NET_FRAME_EXTENTS"));
    const auto field = [&](const char* name) {
        const QRegularExpressionMatch m = QRegularExpression(QString::fromLatin1(name) + QStringLiteral(":\\s*(-?\\d+)")).match(info);
        return m.hasMatch() ? std::optional<int>(m.captured(1).toInt()) : std::nullopt;
    };
    const auto x = field("Absolute upper-left X"), y = field("Absolute upper-left Y"), w = field("Width"), h = field("Height");
    const QRegularExpressionMatch f = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(extents);
    if (!x || !y || !w || !h) return std::nullopt;
    // A window that the window manager has not framed (yet), or does not frame (a menu),
    // has no extents.
    if (!f.hasMatch()) return Placement{QRect(*x, *y, *w, *h), QMargins()};
    return Placement{QRect(*x, *y, *w, *h),
                     QMargins(f.captured(1).toInt(), f.captured(3).toInt(), f.captured(2).toInt(), f.captured(4).toInt())};
}

// The input goes where the user would aim it only once the window manager has framed and
// placed the window and the program knows where it stands: the window (or the open menu)
// must be active, framed with a title bar (a menu has none), where the program thinks it
// is, and stand still.
Placement waitPlaced(const std::function<QWidget*()>& window, const std::string& what, bool active = true) {
    std::optional<Placement> last;
    int still = 0;
    const auto end = Clock::now() + WINDOW_WAIT;
    for (;; std::this_thread::sleep_for(30ms)) {
        if (Clock::now() > end) fail(what + " did not come up and take the focus\nwindows: " + onGui(describeWindows));
        struct Seen {
            WId id = 0;
            QRect inside;
            bool popup = false;
        };
        const std::optional<Seen> seen = onGui([&]() -> std::optional<Seen> {
            QWidget* w = window();
            if (!w || !w->isVisible()) return std::nullopt;
            const bool popup = QApplication::activePopupWidget() == w;
            if (active && !popup && QApplication::activeWindow() != w) return std::nullopt;
            return Seen{w->winId(), w->geometry(), popup};
        });
        std::optional<Placement> now = seen ? placementOf(seen->id) : std::nullopt;
        const bool ready = now && now->inside == seen->inside && (seen->popup || now->frame.top() > 0);
        if (!ready) now.reset();
        still = ready && now == last ? still + 1 : 0;
        last = now;
        if (still >= 2) return *now;
    }
}

// Clicks the middle of a component of the active window.
void clickWidget(const std::function<QWidget*()>& widget, const std::string& what) {
    waitPlaced([&] { return widget() ? widget()->window() : nullptr; }, "the window of " + what);
    const QPoint p = onGui([&] {
        QWidget* w = widget();
        if (!w->isEnabled()) fail(what + " is disabled");
        return w->mapToGlobal(w->rect().center());
    });
    clickAt(p);
}

// A click on the middle of a window's title bar brings it to the front.
void raiseByTitleBar(const std::function<QWidget*()>& window, const std::string& what) {
    const Placement p = waitPlaced(window, what, false);
    clickAt({p.inside.center().x(), p.inside.top() - p.frame.top() / 2});
    waitPlaced(window, what);
}

// A menu command of the main window, chosen by clicks on the menu bar and the menu.
void chooseMenu(QMenu* TForm1::*menu, QAction* TForm1::*item, const std::string& what) {
    raiseByTitleBar([] { return Form1; }, "the main window");
    const QPoint title = onGui([&] {
        QMenuBar* bar = Form1->menuBar();
        return bar->mapToGlobal(bar->actionGeometry((Form1->*menu)->menuAction()).center());
    });
    clickAt(title);
    waitPlaced([&] { return static_cast<QWidget*>(Form1->*menu); }, "the menu of " + what);
    const QPoint entry = onGui([&] {
        QMenu* m = Form1->*menu;
        return m->mapToGlobal(m->actionGeometry(Form1->*item).center());
    });
    clickAt(entry);
    say("chose " + what);
}

QFileDialog* shownFileDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) return d;
    return nullptr;
}

// Types the whole path into the file dialog's name field and presses Enter.
void answerFileDialog(const std::string& path) {
    waitPlaced(shownFileDialog, "the file dialog");
    clickWidget([] { return static_cast<QWidget*>(shownFileDialog()->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))); },
                "the file name field");
    press("ctrl+a");
    xdotool("type --delay 5 -- '" + path + "'");
    const QString typed = QString::fromStdString(path);
    waitUntil([&] { return shownFileDialog()->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text() == typed; },
              "the name typed into the file dialog did not arrive");
    press("Return");
    waitUntil([] { return shownFileDialog() == nullptr; }, "the file dialog did not close on Enter");
}

QMessageBox* shownBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) return b;
    return nullptr;
}

enum class Closing { Enter, ClickButton, Escape, TitleBarButton };
constexpr Closing CLOSINGS[] = {Closing::Enter, Closing::ClickButton, Closing::Escape, Closing::TitleBarButton};
int boxesClosed = 0;

const char* nameOf(Closing how) {
    switch (how) {
        case Closing::Enter: return "Enter";
        case Closing::ClickButton: return "a click on its button";
        case Closing::Escape: return "Esc";
        case Closing::TitleBarButton: return "its title-bar close button";
    }
    return "";
}

// The close button of a window's title bar: openbox puts it last in the bar, at the right.
QPoint titleBarCloseButton(const Placement& p) {
    const QRect outside = p.outside();
    return {outside.right() - p.frame.top() / 2, outside.top() + p.frame.top() / 2};
}

// Waits for the box a command shows, checks that it says `expected`, closes it the next way
// in turn and checks that it has gone.
void closeBox(const std::string& expected) {
    const Closing how = CLOSINGS[boxesClosed++ % 4];
    const Placement placed = waitPlaced([] { return static_cast<QWidget*>(shownBox()); }, "a box saying \"" + expected + "\"");
    QPointer<QMessageBox> box;
    const std::string text = onGui([&] {
        box = shownBox();
        return QTextDocumentFragment::fromHtml(box->text()).toPlainText().toStdString();
    });
    if (text.find(expected) == std::string::npos) fail("a box says \"" + text + "\", not \"" + expected + "\"");
    switch (how) {
        case Closing::Enter: press("Return"); break;
        case Closing::Escape: press("Escape"); break;
        case Closing::ClickButton:
            clickAt(onGui([&] {
                // OK, or No in a question: the answer that changes nothing.
                QAbstractButton* b = box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok) : box->button(QMessageBox::No);
                if (!b) fail("the box \"" + text + "\" has neither OK nor No");
                return b->mapToGlobal(b->rect().center());
            }));
            break;
        case Closing::TitleBarButton: clickAt(titleBarCloseButton(placed)); break;
    }
    waitUntil([&] { return box.isNull() || !box->isVisible(); },
              "the box \"" + text + "\" did not close by " + nameOf(how));
    say("closed by " + std::string(nameOf(how)) + ": " + text);
}

// A command that shows no box has ended once what it does shows in the model and no
// dialog stands over the windows.
void waitEnded(const std::function<bool(const zor::Model& m)>& done, const std::string& what) {
    waitUntil([&] { return done(zor::ui::model()) && QApplication::activeModalWidget() == nullptr; }, what + " did not end");
}

void write(const std::string& name, const std::string& text) {
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out << text;
    if (!out) fail("cannot write " + name);
}

std::string path(const std::string& name) { return folder + "/" + name; }

void drive() {
    using zor::test::circle2000;
    using zor::test::drawing;
    using zor::test::lwpolyline;
    // The outline and the bars on the layer "0", as a CAD program's default layer has them.
    write("layer0.dxf", drawing(lwpolyline("0", zor::test::RECT) + circle2000("0", 100, 100, 12.5) +
                                circle2000("0", 300, 500, 12.5)));
    // An I-section in concrete, whose thin plates a mesh of the usual size takes in part for
    // concrete.
    write("encased.dxf", drawing(lwpolyline("POLY", {{0, 0}, {800, 0}, {800, 1000}, {0, 1000}}) +
                                 lwpolyline("STEEL", zor::test::iShape(305, 308, 15.4, 15.4, 400, 500), "2B") +
                                 circle2000("0", 100, 100, 12.5) + circle2000("0", 700, 900, 12.5)));
    write("empty.csv", "");
    write("loads.csv", "No,LoadComb,P,Mx,My\n1,C1,100000,20000000,10000000\n");

    waitPlaced([] { return Form1; }, "the main window");

    // The imports and the runs on a section drawn on the wrong layer, not meshed.
    chooseMenu(&TForm1::CAD1, &TForm1::ImportDXF1, "Import DXF File");
    answerFileDialog(path("layer0.dxf"));
    closeBox("No polyline lies on the layer \"POLY\" nor on \"STEEL\"");

    chooseMenu(&TForm1::Analysis1, &TForm1::PMCurveAnalysis1, "P-M Curve Analysis");
    clickWidget([] { return Form3->Button3; }, "Run P-M Analysis");
    closeBox("The section has no fibres: mesh it first");
    clickWidget([] { return Form3->Button4; }, "Run Myy-Mzz Analysis");
    closeBox("The section has no fibres: mesh it first");
    clickWidget([] { return Form3->Button1; }, "Print PMM Report(Fig)");
    answerFileDialog(path("figures.pdf"));
    closeBox("The section has no fibres: mesh it first");

    chooseMenu(&TForm1::Analysis1, &TForm1::ImportLoading1, "Import Loading");
    clickWidget([] { return Form9->Button1; }, "Import CSV File");
    answerFileDialog(path("empty.csv"));
    closeBox("the file is empty");
    clickWidget([] { return Form9->Button1; }, "Import CSV File");
    answerFileDialog(path("loads.csv"));
    waitEnded([](const zor::Model& m) { return m.NFORCE == 1; }, "the import of the loads");
    clickWidget([] { return Form9->Button4; }, "Check Member");
    closeBox("The section has no fibres: mesh it first");

    // The mesh of a section it covers in part, and the export of its tables.
    chooseMenu(&TForm1::CAD1, &TForm1::ImportDXF1, "Import DXF File");
    answerFileDialog(path("encased.dxf"));
    waitEnded([](const zor::Model& m) { return m.STEELPOLY.NPOINT > 0; }, "the import of the encased I-section");
    chooseMenu(&TForm1::Section1, &TForm1::MeshSection1, "Mesh Section");
    closeBox("The mesh holds");

    chooseMenu(&TForm1::Analysis1, &TForm1::ShowTable1, "Show Table");
    clickWidget([] { return Form14->Button1; }, "Export All Tables to Excel");
    closeBox("No application opened the workbook");

    // The program ends by its main window's title-bar close button.
    raiseByTitleBar([] { return Form1; }, "the main window");
    const QPoint close = titleBarCloseButton(waitPlaced([] { return Form1; }, "the main window"));
    driven = true;
    clickAt(close);
    say("closed the main window");
}

void startDriver() {
    driver = std::thread([] {
        try {
            drive();
        } catch (const std::exception& e) {
            fail(e.what());
        }
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriver)

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    folder = argv[1];
    char* programArgs[] = {argv[0], nullptr};
    int programArgc = 1;
    const int status = zor::ui::runProgram(programArgc, programArgs);
    if (!driven) fail("the program ended before its main window was closed");
    driver.join();
    return status;
}
