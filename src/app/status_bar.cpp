/*
 * Draws a one-line bar split into panels from left to right, each with a minimum width and a text.
 * Panel positions are never stored: panelRect works them out again each time from the panel list,
 * the font and the bar's width. So adding a panel or changing a text only needs a repaint, and the
 * last panel stretches to fill the rest of the bar.
 */
#include "app/status_bar.h"

#include <QPainter>
#include <QStyleOption>

namespace zor::ui {

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TStatusBar::addPanel(int width, const QString& text) {
    panels_.push_back({width, text});
    update();
}

// An index out of range gives an empty string (panelWidth gives 0) instead of failing.
QString TStatusBar::panelText(int index) const {
    return index >= 0 && index < panelCount() ? panels_[static_cast<std::size_t>(index)].text : QString();
}

int TStatusBar::panelWidth(int index) const {
    return index >= 0 && index < panelCount() ? panels_[static_cast<std::size_t>(index)].width : 0;
}

void TStatusBar::setPanelText(int index, const QString& text) {
    if (index < 0 || index >= panelCount()) return;
    // An unchanged text causes no repaint.
    if (panels_[static_cast<std::size_t>(index)].text == text) return;
    panels_[static_cast<std::size_t>(index)].text = text;
    update();
}

QSize TStatusBar::sizeHint() const { return {400, fontMetrics().height() + 6}; }

namespace {
constexpr int TEXT_LEFT = 4, TEXT_RIGHT = 2, PANEL_GAP = 2;  // pixels around a panel's text
}

// Each panel is as wide as max(requested width, text advance + 8). Example: panels of 100 and 50
// with 20-pixel texts on a 400-pixel bar give 100 (max(100, 28)) and then, for the last panel,
// max(50, 400 - 100) = 300. The rectangle leaves off the 2-pixel gap and one pixel at the top and
// bottom.
QRect TStatusBar::panelRect(int index) const {
    if (index < 0 || index >= panelCount()) return {};
    const QFontMetrics metrics = fontMetrics();
    int x = 0, w = 0;
    for (int i = 0; i <= index; ++i) {
        x += w;
        const Panel& p = panels_[static_cast<std::size_t>(i)];
        w = std::max(p.width, metrics.horizontalAdvance(p.text) + TEXT_LEFT + TEXT_RIGHT + PANEL_GAP);
        if (i + 1 == panelCount()) w = std::max(w, width() - x);
    }
    return {x, 1, w - PANEL_GAP, height() - 2};
}

QRect TStatusBar::textRect(int index) const { return panelRect(index).adjusted(TEXT_LEFT, 0, -TEXT_RIGHT, 0); }

void TStatusBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QColor edge = palette().mid().color();
    for (int i = 0; i < panelCount(); ++i) {
        p.setPen(edge);
        // The rectangle is shrunk by one pixel because a pen outline covers one extra pixel to the
        // right and below.
        p.drawRect(panelRect(i).adjusted(0, 0, -1, -1));
        p.setPen(palette().windowText().color());
        p.drawText(textRect(i), Qt::AlignVCenter | Qt::AlignLeft, panels_[static_cast<std::size_t>(i)].text);
    }
}

}  // namespace zor::ui
