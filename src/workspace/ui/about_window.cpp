/*
 * Builds the about box. AboutPicture paints a column section and an interaction curve entirely in
 * code. TForm12 places it beside the name, version and description labels, above an OK button that
 * closes the window. The picture has a fixed size, holds no state, and repaints everything on each
 * paintEvent.
 */
#include "workspace/ui/about_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/fields.h"
#include "zor_version.h"

namespace {

// A reinforced concrete column with an encased steel section, and a P-M interaction curve.
class AboutPicture : public QWidget {
public:
    explicit AboutPicture(QWidget* parent) : QWidget(parent) {
        setFixedSize(150, 210);
        // paintEvent covers every pixel, with the gradient filling the whole rectangle first, so
        // Qt need not clear the background beforehand.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, 0, height());
        sky.setColorAt(0, QColor(232, 240, 252));
        sky.setColorAt(1, QColor(200, 216, 240));
        p.fillRect(rect(), sky);

        // the section: 100 x 100 with sixteen bars at the cover and an I-section inside
        const QRectF column(25, 12, 100, 100);
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.setBrush(QColor(190, 190, 190));
        p.drawRect(column);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 90, 190));
        p.drawRect(QRectF(55, 38, 40, 6));  // flanges
        p.drawRect(QRectF(55, 80, 40, 6));
        p.drawRect(QRectF(72, 44, 6, 36));  // web
        p.setBrush(QColor(190, 0, 170));
        for (int i = 0; i < 4; ++i) {
            // t steps through 0, 25.33, 50.67 and 76, so the bar centres run from 37 to 113 across
            // and from 24 to 100 down. Each is 12 px inside the column's edges (25 to 125, 12 to
            // 112).
            const double t = i * 76.0 / 3;
            for (const QPointF& c : {QPointF(37 + t, 24), QPointF(37 + t, 100), QPointF(37, 24 + t), QPointF(113, 24 + t)}) {
                p.drawEllipse(c, 4, 4);
            }
        }

        // its P-M interaction curve below: from the squash load round to the tension load
        p.setPen(QPen(QColor(40, 40, 40), 1.2));
        p.drawLine(QPointF(30, 188), QPointF(135, 188));  // M
        p.drawLine(QPointF(30, 130), QPointF(30, 206));   // P
        QPainterPath curve;
        for (int i = 0; i <= 40; ++i) {
            // a runs from 0 to π. At a = 0 the point is (30, 134) on the P axis, at π/2 it is
            // (103.6, 166), and at π it is (30, 198), below the M axis. The factor 0.8 +
            // 0.2·cos(a) widens the upper half (0.94 at π/4) against the lower (0.66 at 3π/4).
            const double a = M_PI * i / 40.0;
            const QPointF pt(30 + 92 * std::sin(a) * (0.8 + 0.2 * std::cos(a)), 166 - 32 * std::cos(a));
            if (i == 0) curve.moveTo(pt); else curve.lineTo(pt);
        }
        p.setPen(QPen(QColor(210, 30, 30), 2.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(curve);
    }
};

}  // namespace

TForm12::TForm12() : zor::ui::SecondaryWindow(QStringLiteral("About ZOR-Section"), 440, 250) {
    setObjectName(QStringLiteral("Form12"));

    Image1 = new AboutPicture(this);
    Image1->setObjectName(QStringLiteral("Image1"));

    Label1 = new QLabel(QStringLiteral("ZOR Section"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont title = Label1->font();
    title.setPointSizeF(title.pointSizeF() * 1.8);
    title.setBold(true);
    Label1->setFont(title);
    // The version macros are string literals joined to the text at compile time.
    Label2 = new QLabel(QStringLiteral("Version " ZOR_VERSION " (" ZOR_RELEASE_DATE ")"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(QStringLiteral("Ultimate strength of member cross-sections of concrete, reinforcing bars and "
                                       "structural steel by the fibre-section method: P-M and Myy-Mzz interaction "
                                       "curves and load-combination checks, with material grades to HK-COP-2013."),
                        this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Button1 = zor::ui::makeButton(this, "Button1", QStringLiteral("OK"));
    // Enter presses OK and so closes the box.
    Button1->setDefault(true);

    auto* texts = new QVBoxLayout;
    texts->addWidget(Label1);
    texts->addWidget(Label2);
    texts->addSpacing(12);
    // Stretch 1 gives the description the spare height, which keeps the button row at the bottom.
    texts->addWidget(Label3, 1);
    texts->addLayout(zor::ui::buttonRow({Button1}));
    auto* layout = new QHBoxLayout(this);
    // Top alignment keeps the fixed-size picture level with the title when the text column is
    // taller.
    layout->addWidget(Image1, 0, Qt::AlignTop);
    layout->addSpacing(8);
    layout->addLayout(texts, 1);

    onClick(Button1, [this] { Button1Click(); });
}

void TForm12::Button1Click() { Close(); }
