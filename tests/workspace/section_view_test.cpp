#include <gtest/gtest.h>

#include <QPainter>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <vector>

#include "support/default_column.h"
#include "workspace/ui/section_view.h"
#include "workspace/view_fixture.h"

namespace {

// Colours as the view paints them.
const QRgb WHITE = qRgb(255, 255, 255);
const QRgb BLACK = qRgb(0, 0, 0);
const QRgb CONCRETE = qRgb(0xF5, 0xF5, 0xF5);
const QRgb CYAN = qRgb(0, 255, 255);
const QRgb YELLOW = qRgb(255, 255, 0);
const QRgb MAGENTA = qRgb(255, 0, 255);
const QRgb RED = qRgb(255, 0, 0);
const QRgb BLUE = qRgb(0, 0, 255);

void setOutline(zor::TPOLYSHAPE& p, std::initializer_list<zor::TPOS> pts) {
    p.PT.assign(pts);
    p.NPOINT = static_cast<int>(p.PT.size());
    p.PT.push_back({});
}

zor::TFIB triangle(int ty, zor::TPOS a, zor::TPOS b, zor::TPOS c) {
    zor::TFIB f;
    f.TY = ty;
    f.SHAPE = zor::SHAPE_TRIANGLE;
    f.POS[1] = a;
    f.POS[2] = b;
    f.POS[3] = c;
    f.X = (a.X + b.X + c.X) / 3;
    f.Y = (a.Y + b.Y + c.Y) / 3;
    return f;
}

zor::TFIB barFibre(double x, double y, double db) {
    zor::TFIB f;
    f.TY = zor::TY_REBAR;
    f.SHAPE = zor::SHAPE_BAR;
    f.X = x;
    f.Y = y;
    f.DB = db;
    return f;
}

}  // namespace

class SectionViewTest : public zor::test::ViewTest {
protected:
    // A meshed section at ZOOM 1 with its centre at the model origin: a model point
    // (x, y) is painted at (W/2 + x, H/2 - y), halves to even.
    void buildSection() {
        zor::Model& m = this->m();
        m.ZOOM = 1.0;
        setOutline(m.POLY, {{-150, -150}, {150, -150}, {150, 150}, {-150, 150}});
        setOutline(m.STEELPOLY, {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}});
        setOutline(m.REBARPOLY, {{-120, -120}, {120, -120}, {120, 120}, {-120, 120}});
        m.FIB = {zor::TFIB{},
                 triangle(zor::TY_CONCRETE, {-140, 140}, {-50, 140}, {-140, 50}),
                 triangle(zor::TY_STEEL, {50, 140}, {140, 140}, {140, 50}),
                 barFibre(60, -60, 20)};
        m.NFIB = 3;
        m.BAR = {zor::TBAR{}, zor::TBAR{60, -60, 20, 0, 0}, zor::TBAR{-60, -60, 32, 0, 0}};
        m.NBAR = 2;
        m.SEL[1] = 2;
        m.NSEL = 1;
    }
};

TEST_F(SectionViewTest, StartUpShowsHeaderCrossAndZeroCounters) {
    const QImage view = grabView();
    // No model, ZOOM 0: every point lands on the view centre, where the red cross is.
    const int cx = static_cast<int>(zor::Round(W / 2.0L)), cy = static_cast<int>(zor::Round(H / 2.0L));
    for (const QPoint d : {QPoint(-10, 0), QPoint(9, 0), QPoint(0, -10), QPoint(0, 9)})
        EXPECT_EQ(view.pixel(QPoint(cx, cy) + d), RED) << d.x() << "," << d.y();
    EXPECT_EQ(view.pixel(cx + 10, cy), WHITE);  // the line's end pixel stays out
    EXPECT_EQ(view.pixel(cx + 40, cy + 40), WHITE);
    // The three header lines: black text in the boxes below their top-left corners.
    auto darkPixels = [&](QRect box) {
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) n += qGray(view.pixel(x, y)) < 100;
        return n;
    };
    EXPECT_GT(darkPixels(QRect(10, 35, 120, 20)), 30);
    EXPECT_GT(darkPixels(QRect(10, 60, 80, 14)), 15);
    EXPECT_GT(darkPixels(QRect(10, 80, 100, 14)), 15);
    EXPECT_EQ(darkPixels(QRect(10, 100, 200, 40)), 0);
    for (int panel : {3, 5, 7, 9}) EXPECT_EQ(Form1->StatusBar1->panelText(panel), QStringLiteral("0")) << panel;
}

TEST_F(SectionViewTest, EveryLayerAtItsComputedPosition) {
    buildSection();
    const QImage view = grabView();
    auto pixel = [&](double x, double y, QPoint d = {}) { return view.pixel(at(x, y) + d); };
    EXPECT_EQ(pixel(170, 0), WHITE);                            // background
    EXPECT_EQ(pixel(-130, 130), CONCRETE);                      // concrete triangle
    EXPECT_EQ(pixel(-100, 140, {0, 0}), qRgb(0xDC, 0xDC, 0xDC));  // its edge
    EXPECT_EQ(pixel(130, 130), CYAN);                           // steel triangle
    EXPECT_EQ(pixel(-110, 110), YELLOW);                        // fibre centre dot
    EXPECT_EQ(pixel(-60, -60, {8, 0}), MAGENTA);                // bar 2, r = 16
    EXPECT_EQ(pixel(-60, -60, {16, 16}), YELLOW);               // its label cell at (sx+r, sy+r)
    EXPECT_EQ(pixel(-60, -60), BLUE);                           // bar 2 is selected
    EXPECT_EQ(pixel(-60, -60, {3, 0}), BLUE);
    EXPECT_EQ(pixel(60, -60), RED);                             // bar fibre over bar 1
    EXPECT_EQ(pixel(60, -60, {-10, 0}), BLACK);                 // its outline, r = 10
    EXPECT_EQ(pixel(60, -60, {10, 10}), YELLOW);                // bar 1's label stays visible
    EXPECT_EQ(pixel(0, 150), BLACK);                            // concrete outline, 2 pixels
    EXPECT_EQ(pixel(0, 150, {0, -1}), BLACK);
    EXPECT_EQ(pixel(0, -100), BLUE);                            // steel outline
    EXPECT_EQ(pixel(0, 0, {5, 0}), RED);                        // centre cross
    int dots = 0;                                               // dotted bar-layout polygon
    for (int x = -100; x <= 100; ++x) dots += pixel(x, 120) == RED;
    EXPECT_GT(dots, 20);
    EXPECT_LT(dots, 180);
}

TEST_F(SectionViewTest, SwitchingALayerOffRemovesOnlyItsShapes) {
    struct Probe {
        double x, y;
        QPoint d;
        QRgb on, off;
    };
    const struct {
        int layer;
        std::vector<Probe> probes;
    } cases[] = {
        {zor::LAYER_POLYLINE, {{0, 150, {}, BLACK, WHITE}, {0, -100, {}, BLUE, WHITE}}},
        // Bars go with their labels, although the label layer stays on.
        {zor::LAYER_REBAR, {{-60, -60, {8, 0}, MAGENTA, WHITE}, {-60, -60, {16, 16}, YELLOW, WHITE}}},
        // Mesh triangles and bar fibres; the bar shows through.
        {zor::LAYER_FIBER_MESH, {{-130, 130, {}, CONCRETE, WHITE}, {60, -60, {}, RED, MAGENTA}}},
        {zor::LAYER_FIBER_CENTER, {{-110, 110, {}, YELLOW, CONCRETE}}},
        {zor::LAYER_REBAR_DIAMETER, {{-60, -60, {16, 16}, YELLOW, WHITE}, {-60, -60, {8, 0}, MAGENTA, MAGENTA}}},
        // No step reads the last entry: the centre cross stays.
        {zor::LAYER_SECTION_CENTER, {{0, 0, {5, 0}, RED, RED}}},
    };
    buildSection();
    for (const auto& c : cases) {
        m().DISP_FLAG.assign(7, true);
        for (const Probe& p : c.probes) EXPECT_EQ(grabView().pixel(at(p.x, p.y) + p.d), p.on) << c.layer;
        m().DISP_FLAG[static_cast<std::size_t>(c.layer)] = false;
        const QImage view = grabView();
        for (const Probe& p : c.probes) EXPECT_EQ(view.pixel(at(p.x, p.y) + p.d), p.off) << c.layer;
    }
    // A selected bar shows its dot whatever the layers.
    m().DISP_FLAG.assign(7, false);
    EXPECT_EQ(grabView().pixel(at(-60, -60)), BLUE);
}

TEST_F(SectionViewTest, ImagePaintingMatchesTheWindow) {
    buildSection();
    const QImage view = grabView();
    QImage image(view.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    zor::ui::paintSectionView(painter, m(), W, H);
    painter.end();
    const QRect section(at(-170, 170), at(170, -170));
    EXPECT_EQ(view.copy(section), image.copy(section));
}

TEST_F(SectionViewTest, RepaintSetsTheStatusCounters) {
    buildSection();
    const int calls = drawStruCalls;
    Form1->DRAW_STRU();
    EXPECT_EQ(drawStruCalls, calls + 1);
    EXPECT_EQ(Form1->StatusBar1->panelText(3), QStringLiteral("3"));
    EXPECT_EQ(Form1->StatusBar1->panelText(5), QStringLiteral("4"));
    EXPECT_EQ(Form1->StatusBar1->panelText(7), QStringLiteral("2"));
    EXPECT_EQ(Form1->StatusBar1->panelText(9), QStringLiteral("1"));
}

TEST_F(SectionViewTest, FitButtonFitsTheOuterWindowAndRepaints) {
    setOutline(m().POLY, {{0, 0}, {400, 0}, {400, 600}, {0, 600}});
    Form1->CALC_POLY_CENTER_POINT();
    const int calls = drawStruCalls;
    find<QToolButton>(Form1, "ToolButton7")->click();
    EXPECT_DOUBLE_EQ(m().ZOOM, std::min(W * 0.6 / 400, H * 0.6 / 600));
    EXPECT_EQ(drawStruCalls, calls + 1);
    // The outline's middle is at the view centre of the window's outer size.
    EXPECT_EQ(grabView().pixel(at(200, 0) + QPoint(0, -1)), BLACK);
    EXPECT_EQ(at(200, 300), QPoint(static_cast<int>(zor::Round(W / 2.0L)), static_cast<int>(zor::Round(H / 2.0L))));

    // An outline without height fails with the division error and repaints nothing.
    setOutline(m().POLY, {{0, 0}, {400, 0}});
    find<QToolButton>(Form1, "ToolButton7")->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Floating point division by zero")});
    EXPECT_EQ(drawStruCalls, calls + 1);
}

TEST_F(SectionViewTest, ZoomButtonsAndWheelScaleAboutTheViewCentre) {
    m().ZOOM = 2.0;
    m().OFFX = 30;
    auto wheel = [&](int delta) {
        QWheelEvent e(QPointF(100, 100), surface->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface, &e);
    };
    const int calls = drawStruCalls;
    find<QToolButton>(Form1, "ToolButton9")->click();
    EXPECT_NEAR(m().ZOOM, 2.2, 1e-12);
    find<QToolButton>(Form1, "ToolButton10")->click();
    EXPECT_NEAR(m().ZOOM, 2.0, 1e-12);
    wheel(120);
    wheel(120);
    EXPECT_NEAR(m().ZOOM, 2.42, 1e-12);
    wheel(-120);
    EXPECT_NEAR(m().ZOOM, 2.2, 1e-12);
    EXPECT_EQ(drawStruCalls, calls + 5);
    EXPECT_EQ(m().OFFX, 30);
    find<QToolButton>(Form1, "ToolButton11")->click();  // redraw
    EXPECT_EQ(drawStruCalls, calls + 6);
}

TEST_F(SectionViewTest, ResizingKeepsTheZoomAndRecentresTheView) {
    buildSection();
    Form1->resize(1000, 640);
    W = Form1->outerWidth();
    H = Form1->outerHeight();
    EXPECT_EQ(m().ZOOM, 1.0);
    EXPECT_EQ(grabView().pixel(at(0, 0) + QPoint(5, 0)), RED);
    EXPECT_EQ(grabView().pixel(at(0, -100)), BLUE);
}

// Touchpads and fine wheels send small steps: they add up, one zoom step per 120 units.
TEST_F(SectionViewTest, SmallWheelStepsAddUpToOneZoomStep) {
    m().ZOOM = 2.0;
    auto wheel = [&](int delta) {
        QWheelEvent e(QPointF(100, 100), surface->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface, &e);
    };
    for (int i = 0; i < 3; ++i) wheel(30);
    EXPECT_EQ(m().ZOOM, 2.0);
    wheel(30);
    EXPECT_NEAR(m().ZOOM, 2.2, 1e-12);
    wheel(90);
    wheel(-60);  // back to 30 short of a step
    EXPECT_NEAR(m().ZOOM, 2.2, 1e-12);
    wheel(-90);
    EXPECT_NEAR(m().ZOOM, 2.2, 1e-12);
    wheel(-60);
    EXPECT_NEAR(m().ZOOM, 2.0, 1e-12);
    wheel(360);  // a fast turn: three steps at once
    EXPECT_NEAR(m().ZOOM, 2.0 * 1.331, 1e-12);
}

// Hundreds of zoom-in clicks: the zoom stops in time, and every repaint still draws the
// whole view, its centre cross last, without an error box.
TEST_F(SectionViewTest, AbsurdZoomStillPaints) {
    m() = zor::test::meshedDefaultColumn(100);
    Form1->CALC_POLY_ZONE();
    for (int i = 0; i < 500; ++i) find<QToolButton>(Form1, "ToolButton9")->click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    const zor::ScreenPoint cross = zor::sectionToScreen(m(), W, H, 0, 0);
    const QPoint centre(static_cast<int>(cross.x), static_cast<int>(cross.y));
    ASSERT_TRUE(surface->rect().contains(centre));
    EXPECT_EQ(grabView().pixel(centre + QPoint(5, 0)), RED);
    QTest::mouseMove(surface, centre);
    EXPECT_TRUE(messages.isEmpty());
}

// Bars wholly off the screen are passed over: the view painted with its edges far inside
// a larger picture shows the same as the view alone, also where bars of several
// diameters and their labels reach in from every side.
TEST_F(SectionViewTest, BarsOffTheScreenLeaveTheViewAsItWouldBe) {
    zor::Model& mm = m();
    mm.ZOOM = 1.0;
    mm.BAR = {zor::TBAR{}};
    const double halfW = W / 2.0, halfH = H / 2.0;
    const double diameters[] = {12, 20, 32, 40.4, 6};
    int k = 0;
    for (double d = -40; d <= 40; d += 3) {
        for (const auto& [x, y] : {std::pair{-halfW + d, 0.0}, std::pair{halfW + d, 10.0}, std::pair{20.0, halfH + d},
                                   std::pair{-30.0, -halfH + d}, std::pair{-halfW + d, halfH + d},
                                   std::pair{halfW + d, -halfH + d}}) {
            mm.BAR.push_back({x, y, diameters[k++ % 5], 0, 0});
        }
    }
    mm.BAR.push_back({3 * halfW, 0, 25, 0, 0});  // far off
    mm.NBAR = static_cast<int>(mm.BAR.size()) - 1;

    QImage alone(W, H, QImage::Format_RGB32);
    {
        QPainter painter(&alone);
        zor::ui::paintSectionView(painter, mm, W, H);
    }
    QImage inside(2 * W, 2 * H, QImage::Format_RGB32);
    inside.fill(Qt::white);
    {
        QPainter painter(&inside);
        painter.translate(W / 2, H / 2);
        zor::ui::paintSectionView(painter, mm, W, H);
    }
    EXPECT_EQ(inside.copy(W / 2, H / 2, W, H), alone);
}
