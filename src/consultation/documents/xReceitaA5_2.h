// "Receituário" twice on one A4 landscape sheet: two identical A5 copies of one document
// of the attendance side by side, each with the company heading, the patient, the text
// and the author's stamp. The desk sets the sizes it decides before each print; the
// form's own rules (frames, the military company's CID, the signature lines) run last.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>

#include "platform/report/Report.h"

class TDados;

namespace db {
class DataSet;
}
namespace report {
class Label;
class Picture;
class RichText;
}

class TReceitaA5_2 : public report::Report {
public:
    explicit TReceitaA5_2(TDados& dados);
    ~TReceitaA5_2() override;

    // The document (CPSIMPRESSO joined with its attendance and plan) by :INDICE.
    std::unique_ptr<db::DataSet> ReceitaImp;

    // Set by the desk before each print.
    bool usaModelo = false;        // print `textoModelo` instead of the document's text
    QByteArray textoModelo;
    bool w_Logico = false;         // the return-visit line
    bool comCabecalho = true;      // the heading's items
    qreal alturaCabecalho = 0;     // millimetres
    bool assinaturaEmbaixo = false;
    bool comPaciente = true;
    qreal alturaRodape = 0;        // the signature area, millimetres
    QString linhaData;             // city and the document's date

    // One copy's items: [0] the left one, [1] the right one.
    struct Via {
        report::Label *Razao, *Endereco, *Cidade, *Telefone, *Email, *WhatsApp, *Titulo;
        report::Label *Moldura, *NomeTit, *Nome, *CPSTit, *CPS, *CidTit, *Cid, *LocalData, *Retorno;
        report::RichText* Texto;
        report::Label *Regua, *Medico, *Conselho, *Especialidade;
        report::Picture* Assinatura;
        report::Label *Data, *Horario, *Usuario;
        report::Picture* Logo;
    };
    std::array<Via, 2> vias{};

    report::Band *Titulo, *Corpo, *CorpoTexto, *w_Rodapex, *w_Rodape;

    void aplicaAjustes();

private:
    void criaVia(Via& v, qreal x, qreal largura);
    TDados& dados_;
};
