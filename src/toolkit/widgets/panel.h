#pragma once
// The classic panel: a filled area framed by an outer and an inner bevel, with a caption
// in the middle.

#include <QFrame>

namespace toolkit {

class Panel : public QFrame {
public:
    enum Bevel { bvNone, bvLowered, bvRaised, bvSpace };

    explicit Panel(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    void setCaptionAlignment(Qt::Alignment alignment);

    // The outer and inner bevel, each width pixels wide, and a single line around them.
    void setBevels(Bevel outer, Bevel inner, int width, bool singleBorder);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    Qt::Alignment m_alignment = Qt::AlignCenter;
};

} // namespace toolkit
