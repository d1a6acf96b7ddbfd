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

QString TStatusBar::panelText(int index) const {
    return index >= 0 && index < panelCount() ? panels_[static_cast<std::size_t>(index)].text : QString();
}

int TStatusBar::panelWidth(int index) const {
    return index >= 0 && index < panelCount() ? panels_[static_cast<std::size_t>(index)].width : 0;
}

void TStatusBar::setPanelText(int index, const QString& text) {
    if (index < 0 || index >= panelCount()) return;
    if (panels_[static_cast<std::size_t>(index)].text == text) return;
    panels_[static_cast<std::size_t>(index)].text = text;
    update();
}

QSize TStatusBar::sizeHint() const { return {400, fontMetrics().height() + 6}; }

void TStatusBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QColor edge = palette().mid().color();
    int x = 0;
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        // The last panel takes the rest of the bar.
        const int w = i + 1 == panels_.size() ? std::max(panels_[i].width, width() - x) : panels_[i].width;
        const QRect r(x, 1, w - 2, height() - 2);
        p.setPen(edge);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(palette().windowText().color());
        p.drawText(r.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, panels_[i].text);
        x += w;
    }
}

}  // namespace zor::ui
