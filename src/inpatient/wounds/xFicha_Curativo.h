// "Tratamento da Lesão de Pele": the print of one wound-dressing record, A4 landscape.
// One block per lesion: the region's caption, the lesion's description, then its
// dressing lines (PELE_ITEM) under "PRESCRIÇÃO", each with seven day boxes under
// "APRAZAMENTO". The body-map pictures stand beside the first lesion.
#pragma once

#include <QImage>
#include <QTextDocument>
#include <memory>

#include "platform/report/Report.h"

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace report {
class Band;
class Label;
class Picture;
class RichText;
class DataText;
class SubDetailBand;
}  // namespace report

class TFicha_Curativo : public report::Report {
public:
    TFicha_Curativo();
    ~TFicha_Curativo() override;

    // What the record screen gives before the preview: the record, the ward and bed it
    // read for the attendance, and its body-map pictures as painted now.
    void Prepara(int indice, const QString& ala, const QString& leito, const QImage& frente, const QImage& costas);

    std::unique_ptr<db::DataSet> Info, PL, Itens;
    std::unique_ptr<db::DataSource> DataSource1;

    report::Band *Titulo, *QRBand1, *BandaDetalhe, *ChildBand1, *QRBand3, *rodape;
    report::SubDetailBand* QRSubDetail1;
    report::Label *w_Ala, *w_Leito, *w_Idade, *w_ParteCorpo, *w_Rodape6, *w_Paciente, *w_Nasc, *w_Data, *w_Data2;
    report::DataText* w_Texto;
    report::RichText* TextoPrincipal;
    report::Picture *QRImage1, *QRImage2, *Logo;
    // Where each lesion's description is composed; after a print it holds the last one's.
    QTextDocument Texto;

private:
    int lesoesImpressas_ = 0;
    void montaCabecalho();
    void montaLesao();
    void montaFim();
    void QuickRepBeforePrint();
    void BandaDetalheBeforePrint();
    void BandaDetalheAfterPrint();
    void rodapeBeforePrint();
};
