/*
 * Offers the pain intensities 0 to 10 as a column of buttons, each with a face painted at run
 * time. A click writes its number as text to Selecao and then accepts the dialog, so the choice is
 * in place when the caller sees Accepted; closing it another way leaves Selecao untouched.
 */
#include "inpatient/scales/xEscalaDor.h"

#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
namespace WS_UNIDADE {

// A face from green to red along the scale, drawn so the dialog needs no picture files.
QIcon face(int intensidade)
{
    QPixmap p(28, 28);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The hue drops 12 degrees per step: 0 gives 120 (green), 5 gives 60 (yellow) and 10 gives 0
    // (red).
    const QColor cor = QColor::fromHsv(int(120 - intensidade * 12), 200, 230);
    g.setBrush(cor);
    g.setPen(Qt::black);
    g.drawEllipse(2, 2, 24, 24);
    g.setBrush(Qt::black);
    g.drawEllipse(9, 10, 3, 3);
    g.drawEllipse(16, 10, 3, 3);
    g.setBrush(Qt::NoBrush);
    // A smile for the mild pains, a grimace for the others.
    g.drawArc(8, intensidade < 5 ? 12 : 17, 12, 6, 0, (intensidade < 5 ? -180 : 180) * 16);
    return QIcon(p);
}

}  // namespace WS_UNIDADE
}  // namespace

TEscalaDor::TEscalaDor(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Escala de Dor"));
    auto* layout = new QVBoxLayout(this);
    const char* legendas[] = {"0-Sem Dor",         "1-Dor Leve",           "2-Dor Leve",           "3 - Dor Moderada",
                              "4 - Dor Moderada",  "5 - Dor Severa",       "6 - Dor Severa",       "7 - Dor Muita Severa",
                              "8 - Dor Muita Severa", "9 - Pior Dor Possivel", "10 - Pior Dor Possivel"};
    for (int intensidade = 0; intensidade <= 10; ++intensidade) {
        auto* b = new QPushButton(WS_UNIDADE::face(intensidade), QString::fromUtf8(legendas[intensidade]), this);
        // Push buttons in a QDialog are auto-default, so without this Enter could pick an
        // intensity nobody clicked.
        b->setAutoDefault(false);
        layout->addWidget(b);
        Botoes << b;
        // The lambda copies intensidade, so each button keeps its own number after the loop ends.
        connect(b, &QPushButton::clicked, this, [this, intensidade] {
            Selecao = QString::number(intensidade);
            accept();
        });
    }
}
