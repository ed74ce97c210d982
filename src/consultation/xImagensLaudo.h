// "Imagens do Laudo": the image bank of one issued printed form (kind "ImagLaudo" + its
// key), where its photographs are added and ticked, and the print of the form's report
// with the ticked photographs.
#pragma once

#include <QDialog>
#include <QImage>
#include <QList>

class BancoImagensQuadro;
class QPushButton;

class TImagensLaudo : public QDialog {
    Q_OBJECT
public:
    explicit TImagensLaudo(QWidget* parent = nullptr);

    int IndiceLaudo = 0;                  // CPSIMPRESSO.INDICE of the issued form
    BancoImagensQuadro* BancoImagensLaudo;
    QPushButton* ImprimirLaudo;           // "Imprimir Laudo"

    // The image bank on the form's images, then modal.
    void Mostra();
    void ImprimirLaudoClick();
    // The kind-and-key tag of the form's images.
    QString TipoImagens() const;

    // The photo boxes of the report: `caixas` entries, entry n-1 the picture of the n-th
    // ticked image row (a row without picture, or with bytes that are no JPEG, leaves its
    // box empty).
    QList<QImage> FotosDoLaudo(int caixas) const;

protected:
    void showEvent(QShowEvent* event) override;
};
