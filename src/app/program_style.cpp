/*
 * Installs an application style that sends every scroll-bar question to one separate style object
 * and every other question to the proxy's base style. Complex controls and sizes are routed by
 * control type, pixel metrics by metric or widget class, and style hints by widget class. This way
 * a scroll bar is drawn, hit-tested and measured by the same style, so its parts line up with its
 * clicks.
 */
#include "app/program_style.h"

#include <QApplication>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <memory>

namespace zor::ui {

namespace {

class ProgramStyle : public QProxyStyle {
public:
    // No base style is passed, so QProxyStyle falls back to the application's default style for
    // everything not routed here; scrollBars becomes owned by this object and is deleted with it.
    explicit ProgramStyle(QStyle* scrollBars) : scrollBars_(scrollBars) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        if (control == CC_ScrollBar) scrollBars_->drawComplexControl(control, option, painter, widget);
        else QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option, const QPoint& pos,
                                     const QWidget* widget) const override {
        if (control == CC_ScrollBar) return scrollBars_->hitTestComplexControl(control, option, pos, widget);
        return QProxyStyle::hitTestComplexControl(control, option, pos, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override {
        if (control == CC_ScrollBar) return scrollBars_->subControlRect(control, option, sub, widget);
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        // The extent and the minimum slider length come from scrollBars even when another widget
        // or no widget asks, so the room a scroll area leaves for its bars matches the bars that
        // scrollBars draws.
        if (metric == PM_ScrollBarExtent || metric == PM_ScrollBarSliderMin || isScrollBar(widget))
            return scrollBars_->pixelMetric(metric, option, widget);
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        // Hints asked for by a scroll bar widget follow scrollBars, so its behaviour agrees with
        // how it is drawn.
        if (isScrollBar(widget)) return scrollBars_->styleHint(hint, option, widget, returned);
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        if (type == CT_ScrollBar) return scrollBars_->sizeFromContents(type, option, size, widget);
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

private:
    static bool isScrollBar(const QWidget* widget) { return qobject_cast<const QScrollBar*>(widget) != nullptr; }

    std::unique_ptr<QStyle> scrollBars_;
};

}  // namespace

void useProgramStyle() {
    QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"));
    // When the style cannot be created, the application style is left unchanged.
    if (!classic) return;  // the usual look throughout
    // QApplication takes ownership of the style passed to setStyle.
    QApplication::setStyle(new ProgramStyle(classic));
}

}  // namespace zor::ui
