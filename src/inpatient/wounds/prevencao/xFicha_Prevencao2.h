// "Prevenção de Lesão de Pele": one prevention record on A4 landscape pages: the
// institution, the patient block, the admission, Braden and inspection box beside the two
// body-map pictures, the measures with their two-hourly schedule grid, one section per
// body region with its lesion text, the nurse's signature line and the footer. The
// prevention screen keeps one instance and runs it again for every print.
#pragma once

#include <QImage>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "platform/report/Report.h"
#include "printing/xCabecalhoModelos.h"

namespace db {
class DataSet;
}
namespace report {
class Label;
class Memo;
class Picture;
class RichText;
}  // namespace report

class TFicha_Prevencao2 : public report::Report {
public:
    TFicha_Prevencao2();
    ~TFicha_Prevencao2() override;

    int INDICE = 0;                  // the record, set before printing
    QImage Frente, Costas;           // the body-map pictures as they stand on the screen
    // The name of a body region; without it the region prints by its number.
    std::function<QString(int parteDoCorpo)> NomeRegiao;

    // Reads the record, its lesion rows and the newest bed of its attendance, and renders.
    void Prepara();
    // The preview, maximised at actual size; its print prints the pages it shows.
    void Visualiza();

    // What the record printed (filled by Prepara).
    QVariantMap Registro;
    report::Label *w_Ala = nullptr, *w_Leito = nullptr, *w_Rodape6 = nullptr;
    report::RichText* QRRichText1 = nullptr;
    report::Memo *QRMemo1 = nullptr, *QRMemo2 = nullptr;
    report::Picture *QRImage1 = nullptr, *QRImage2 = nullptr;
    report::RichText* TextoPrincipal = nullptr;
    db::DataSet* Pele = nullptr;

private:
    QString nomeRegiao() const;
    modelosdoc::CabecalhoEmpresa empresa_;
    modelosdoc::RodapeModelos rodape_;
    QMap<QString, report::Label*> valores_;
};
