// A status bar of fixed-width panels, each holding one text.
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

namespace zor::ui {

class TStatusBar : public QWidget {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent = nullptr);

    void addPanel(int width, const QString& text = QString());
    int panelCount() const { return static_cast<int>(panels_.size()); }
    QString panelText(int index) const;
    int panelWidth(int index) const;
    void setPanelText(int index, const QString& text);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Panel {
        int width;
        QString text;
    };
    std::vector<Panel> panels_;
};

}  // namespace zor::ui
