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
    // Where the panel's text is drawn. A panel is as wide as laid out, or wider when its
    // text needs it (a wider font than the layout was made for, a large count); the
    // panels after it move on. The last panel takes the rest of the bar.
    QRect textRect(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect panelRect(int index) const;
    struct Panel {
        int width;
        QString text;
    };
    std::vector<Panel> panels_;
};

}  // namespace zor::ui
