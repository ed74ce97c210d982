// A picture on a form that no field is bound to: the program puts a picture in it (a
// stored document, a thumbnail, a photo). Stretched it fills the control, keeping the
// picture's proportions when `Proporcional` is set; unstretched it is drawn at its own
// size. A double click runs `onDblClick`.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>

class Figura : public QWidget {
    Q_OBJECT
public:
    explicit Figura(QWidget* parent = nullptr);

    const QImage& picture() const { return picture_; }
    bool isEmpty() const { return picture_.isNull(); }
    void setPicture(const QImage& picture);
    void clear() { setPicture(QImage()); }

    bool stretch() const { return stretch_; }
    void setStretch(bool stretch);
    bool Proporcional = true;
    Qt::Alignment alinhamento = Qt::AlignCenter;
    QColor fundo;   // invalid: the parent's

    std::function<void()> onDblClick;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    bool stretch_ = true;
};
