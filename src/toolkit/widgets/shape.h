#pragma once
// The classic shape: a rectangle, square, rounded rectangle, ellipse or circle, filled with
// the brush colour and outlined with the pen.

#include <QColor>
#include <QWidget>

namespace toolkit {

class Shape : public QWidget {
public:
    enum Kind { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

    explicit Shape(QWidget *parent = nullptr);

    void setKind(Kind kind);
    void setBrushColor(const QColor &color);
    void setPenColor(const QColor &color);
    void setPenWidth(int width);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind = stRectangle;
    QColor m_brush = Qt::white;
    QColor m_pen = Qt::black;
    int m_penWidth = 1;
};

} // namespace toolkit
