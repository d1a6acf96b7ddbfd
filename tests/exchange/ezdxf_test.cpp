// The DXF export and import against an independent DXF library: Debian's python3-ezdxf
// reads what the export writes, and writes the drawings the import reads.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "exchange/cad_drawing.h"
#include "exchange/dxf_export.h"
#include "exchange/dxf_import.h"
#include "model/text_file.h"
#include "support/model_fixture.h"
#include "support/python_script.h"

namespace zor {
namespace {

::testing::AssertionResult runScript(const QStringList& args, QByteArray& out) {
    // Runs the helper script in the given mode and fills out with what it prints; the returned
    // assertion result carries the failure text, so callers can ASSERT on it directly.
    return test::runPythonScript(QStringLiteral("exchange/ezdxf_drawings.py"), args, out);
}

TEST(DxfWithEzdxf, TheExportReadsAsTheModelInAnotherReader) {
    Model m = test::startedModel();
    // PT holds one more entry than NPOINT, and the check below compares exactly NPOINT points, so
    // the trailing origin entry must never be exported. The fractional coordinates must survive
    // within 0.0005.
    m.POLY.PT = {{-200, -300}, {200, -300}, {200, 300.25}, {-200, 300}, {0, 0}};
    m.POLY.NPOINT = 4;
    m.STEELPOLY.PT = {{-50, -50}, {50, -50}, {0, 50.125}, {0, 0}};
    m.STEELPOLY.NPOINT = 3;
    m.NBAR = 3;
    // Bars are numbered from 1, leaving BAR[0] empty; circle i read back is matched with BAR[i +
    // 1]. Each TBAR is X, Y and diameter, so 40.5 should read back as a radius of 20.25.
    m.BAR = {TBAR{}, TBAR{-150, -250, 25}, TBAR{150.0004, 250, 32}, TBAR{0, 0, 40.5}};
    writeDxfDrawing(m);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("export.dxf"));
    // The export fills m.DXF_DATA with lines; the file is only there for the other reader to open.
    writeTextLines(file.toStdString(), m.DXF_DATA);

    QByteArray out;
    ASSERT_TRUE(runScript({QStringLiteral("read"), file}, out));
    const QJsonObject read = QJsonDocument::fromJson(out).object();
    const QJsonArray layers = read[QStringLiteral("layers")].toArray();
    EXPECT_TRUE(layers.contains(QStringLiteral("POLY")));
    EXPECT_TRUE(layers.contains(QStringLiteral("REBAR")));

    const QJsonArray polylines = read[QStringLiteral("polylines")].toArray();
    // The concrete outline comes first on layer POLY, then the steel outline on layer STEEL.
    ASSERT_EQ(polylines.size(), 2);
    const TPOLYSHAPE* outlines[] = {&m.POLY, &m.STEELPOLY};
    const char* names[] = {"POLY", "STEEL"};
    for (int k = 0; k < 2; ++k) {
        const QJsonObject p = polylines[k].toObject();
        EXPECT_EQ(p[QStringLiteral("layer")].toString().toStdString(), names[k]);
        EXPECT_TRUE(p[QStringLiteral("closed")].toBool());
        const QJsonArray points = p[QStringLiteral("points")].toArray();
        ASSERT_EQ(points.size(), outlines[k]->NPOINT);
        for (int i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].toArray()[0].toDouble(), outlines[k]->PT[i].X, 0.0005);
            EXPECT_NEAR(points[i].toArray()[1].toDouble(), outlines[k]->PT[i].Y, 0.0005);
        }
    }

    const QJsonArray circles = read[QStringLiteral("circles")].toArray();
    ASSERT_EQ(circles.size(), m.NBAR);
    for (int i = 0; i < circles.size(); ++i) {
        const QJsonObject c = circles[i].toObject();
        const TBAR& b = m.BAR[i + 1];
        EXPECT_EQ(c[QStringLiteral("layer")].toString(), QStringLiteral("REBAR"));
        EXPECT_NEAR(c[QStringLiteral("x")].toDouble(), b.X, 0.0005);
        EXPECT_NEAR(c[QStringLiteral("y")].toDouble(), b.Y, 0.0005);
        EXPECT_NEAR(c[QStringLiteral("r")].toDouble(), b.DB / 2, 0.0005);
    }
}

// The drawings the script writes, read as the import reads them.
struct Expected {
    // The base of the file name; the script's file is "<drawing>_<version>.dxf".
    const char* drawing;
    int concrete, steel;  // vertex counts
    std::vector<TBAR> bars;
};

// Every circle, on layer "0" too, in every release; the arc is never a bar.
const std::vector<TBAR> COLUMN_BARS{{50, 50, 25}, {350, 50, 27}, {350, 550, 29}, {50, 550, 31}};

class DxfFromEzdxf : public ::testing::TestWithParam<const char*> {
protected:
    // The script runs once per suite and writes every drawing into the shared temporary directory.
    // A failure is kept in written instead of failing here, so each test reports it through its
    // own ASSERT.
    static void SetUpTestSuite() {
        dir = std::make_unique<QTemporaryDir>();
        QByteArray out;
        written = runScript({QStringLiteral("write"), dir->path()}, out);
    }
    // Resetting the pointer removes the temporary directory and its drawings.
    static void TearDownTestSuite() { dir.reset(); }

    static inline std::unique_ptr<QTemporaryDir> dir;
    // Starts as a failure, so a test asserts false if the setup never assigned it.
    static inline ::testing::AssertionResult written = ::testing::AssertionFailure();
};

TEST_P(DxfFromEzdxf, ImportAsTheScannerReadsThem) {
    ASSERT_TRUE(written);
    const std::string version = GetParam();
    const Expected cases[] = {
        {"column", 4, 4, COLUMN_BARS},
        {"three_outlines", 3, 0, {}},
        {"steel_only", 0, 4, {{200, 300, 20}}},
        {"no_circles", 4, 0, {}},
        {"one_centre", 4, 0, {{100, 100, 20}}},
        {"lower_case", 0, 0, {}},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(std::string(c.drawing) + "_" + version);
        Model m = test::startedModel();
        const QString file = dir->filePath(QStringLiteral("%1_%2.dxf").arg(c.drawing, version.c_str()));
        importDxfSection(m, readTextLines(file.toStdString()), 1271, 800);
        ASSERT_EQ(m.POLY.NPOINT, c.concrete);
        ASSERT_EQ(m.STEELPOLY.NPOINT, c.steel);
        ASSERT_EQ(m.NBAR, static_cast<int>(c.bars.size()));
        // BAR is 1-based, while the expected list is 0-based.
        for (int i = 1; i <= m.NBAR; ++i) {
            EXPECT_EQ(m.BAR[i].X, c.bars[i - 1].X);
            EXPECT_EQ(m.BAR[i].Y, c.bars[i - 1].Y);
            EXPECT_EQ(m.BAR[i].DB, c.bars[i - 1].DB);
        }
        if (c.concrete == 4) {
            // The outline in drawing order, no vertex at the origin from a header.
            EXPECT_EQ(m.POLY.PT[1].X, 400);
            EXPECT_EQ(m.POLY.PT[2].Y, 600);
            // The centroid of the 400 by 600 rectangle is x = 200.
            EXPECT_EQ(m.CENX, 200);
        }
        if (c.concrete == 3) {
            EXPECT_EQ(m.POLY.PT[2].Y, 20);
        }
        if (c.concrete == 0 && c.steel == 4) {
            EXPECT_EQ(m.CENX, 200);  // the steel outline's centroid
            EXPECT_EQ(m.CENY, 300);
        }
    }
}

// The same drawings as the drawing window opens them: the entities of the model space with
// their layers, and the picking import of the whole column.
TEST_P(DxfFromEzdxf, OpenInTheDrawingWindowsReader) {
    ASSERT_TRUE(written);
    const std::string version = GetParam();
    const auto d = readCadDrawing(dir->filePath(QStringLiteral("column_%1.dxf").arg(version.c_str())).toStdString());
    std::vector<std::string> classes;
    for (const CadEntityData& e : d->entities) classes.push_back(e.objectname + " " + e.layer);
    // R12 has no LWPOLYLINE, so in that release the outlines arrive as POLYLINE entities.
    const std::string outline = version == "R12" ? CAD_POLYLINE : CAD_LWPOLYLINE;
    // The model space keeps drawing order: the two outlines, then four circles alternating between
    // layers 0 and REBAR, then an arc and a line on layer 0.
    EXPECT_EQ(classes, (std::vector<std::string>{outline + " POLY", outline + " STEEL", "AcDbCircle 0", "AcDbCircle REBAR",
                                                  "AcDbCircle 0", "AcDbCircle REBAR", "AcDbArc 0", "AcDbLine 0"}));
    EXPECT_EQ(d->leftOut, 0);
    ASSERT_EQ(d->entities[0].points.size(), 4u);
    EXPECT_TRUE(d->entities[0].closed);
    EXPECT_EQ(d->entities[0].points[2].X, 400);
    EXPECT_EQ(d->entities[0].points[2].Y, 600);
    // Entity 5 is the fourth circle. Its diameter is 31 in COLUMN_BARS, giving a radius of 31 / 2
    // = 15.5.
    EXPECT_EQ(d->entities[5].radius, 15.5);
    ASSERT_NE(d->layerOf(d->entities[1]), nullptr);
    EXPECT_EQ(d->layerOf(d->entities[1])->name, "STEEL");
    // The extents span every entity, not only the outlines: the rectangle's top edge gives ymax
    // 600, while ymin reaches below it to -50.
    const CadExtents x = drawingExtents(*d);
    EXPECT_EQ(x.ymin, -50);
    EXPECT_EQ(x.ymax, 600);
}

// Each drawing is checked as written in three releases; the release name becomes the test name's
// suffix.
INSTANTIATE_TEST_SUITE_P(DxfImport, DxfFromEzdxf, ::testing::Values("R12", "R2000", "R2018"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace zor
