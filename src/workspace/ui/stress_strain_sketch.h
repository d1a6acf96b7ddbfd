// The material window's stress-strain sketches, drawn in code: concrete (parabola, then
// a plateau up to the ultimate strain) and steel (elastic, then perfectly plastic).
#pragma once

#include <QWidget>

namespace zor::ui {

class StressStrainSketch : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Concrete, Steel };
    StressStrainSketch(Kind kind, QWidget* parent);
    Kind kind() const { return kind_; }
    // The words written on the sketch, in drawing order.
    QStringList labels() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
};

}  // namespace zor::ui
