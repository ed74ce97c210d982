// The print of one stored picture of the image bank ("RelImagem"): on one page, under
// the company name and the document's description when the caller wants them. The
// frames create it once for the program's lifetime and set it up for their current row.
#pragma once

#include "platform/report/Report.h"

namespace db {
class DataSet;
class Database;
class Transaction;
}  // namespace db

namespace report {
class DataRichText;
class DataText;
class Label;
class Picture;
class Shape;
}  // namespace report

class TQRListForm1 {
public:
    TQRListForm1(db::Database* banco, db::Transaction* transacao);
    ~TQRListForm1();
    TQRListForm1(const TQRListForm1&) = delete;
    TQRListForm1& operator=(const TQRListForm1&) = delete;

    // "select nome, imagem, DESCRICAO, TIPO from IMAGENS" / "where NUMERO = :NUMERO" /
    // "ORDER BY CODIGO" / "ASC"; the caller closes it and sets NUMERO.
    db::DataSet* Imag;
    // Fit the picture into its box keeping its proportions.
    bool AjusteImagem = false;

    report::Report ImprimeImagem;
    report::Band* TitleBand1;        // the company name and a line
    report::Band* ChildBand1;        // "Descrição:", NOME, TIPO and DESCRICAO
    report::Band* DetailBand1;       // the picture
    report::Band* PageFooterBand1;   // time, date, page and "RelImagem"
    report::Label* QRLabelEmpresa;
    report::Shape* QRShape1;
    report::DataText* QRDBText2;     // TIPO, right-aligned
    report::Label* QRLabelCodigo;    // "RelImagem"
    report::DataRichText* QRDBRichText1;
    report::Picture* FOTOGRAFIA;

    // The picture's box in design pixels (698 x 915 as the frames set it); the fit
    // computed before the detail prints works from it.
    void DefineCaixa(int largura, int altura);
    int larguraCaixa() const { return largura_; }
    int alturaCaixa() const { return altura_; }
    // The box the picture prints in, in design pixels, for a picture of that size.
    static QSize CaixaAjustada(QSize figura, QSize caixa, bool ajuste);

    void Preview() { ImprimeImagem.preview(); }
    void Print() { ImprimeImagem.print(); }

private:
    void ImprimeImagemBeforePrint(bool& imprime);
    void DetailBand1BeforePrint();
    void AjustaLarguras();

    int largura_ = 681;
    int altura_ = 161;
};

// The one instance, made by the first frame that prints.
extern TQRListForm1* QRListForm1;
TQRListForm1& CriaQRListForm1(db::Database* banco, db::Transaction* transacao);
void DestroiQRListForm1();
