#pragma once
// The classic bevel: a sunken or raised box, frame or single line that frames a group of
// controls; it takes no part in the focus and fills nothing.

#include <QWidget>

namespace toolkit {

class Bevel : public QWidget {
public:
    enum Shape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
    enum Style { bsLowered, bsRaised };

    explicit Bevel(QWidget *parent = nullptr);

    void setShape(Shape shape);
    void setStyle(Style style);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Shape m_shape = bsBox;
    Style m_style = bsLowered;
};

} // namespace toolkit
