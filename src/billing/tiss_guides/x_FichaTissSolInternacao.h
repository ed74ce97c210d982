// The admission request guide ("GUIA DE SOLICITAÇAO" / "DE INTERNAÇÃO", boxes 1 to 54):
// the patient, the requesting party and professional, the admission data, the requested
// procedures (each kind of service on pages of its own) and the requested special
// materials, six to a page. Made for one print by the request forms, which select the
// request by number and may fill the company boxes themselves.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/report/Report.h"

class QImage;
class TDados;

namespace report {
class Label;
class Picture;
class RichText;
}  // namespace report

class TFicha_TissSolInternacao : public report::Report {
public:
    explicit TFicha_TissSolInternacao(TDados& d);
    ~TFicha_TissSolInternacao() override;

    // Boxes 12, 13, 14, 20 and 21 print empty.
    bool emBranco = false;
    // The caller filled boxes 12, 13, 20 and 21 (another company chosen).
    bool MudarEmpresa = false;

    void SelecionaSolicitacao(int numero) { numero_ = numero; }

    report::Label *w_Titulo1, *w_Titulo2, *w_Titulo3, *w_CodigoCPS, *w_ANS, *w_Numero, *w_DataAutoriza, *w_Senha,
        *w_ValidGuia, *w_DataEmissao, *w_Matricula, *w_Plano, *w_Validade, *w_NOME, *w_Cartao, *w_CNPJ,
        *nomecontratadosol, *w_CNES, *w_NomeSol, *w_ConselhoSol, *w_CremebSol, *w_UFSol, *w_CBOSol, *cnpj,
        *nomeprestador, *w_Subtipo, *w_TIPOATEND1, *w_Diarias, *w_TipoDoenca, *w_TempoDoenca, *w_Acidente, *w_CID;
    report::RichText* w_Historico;
    report::Label *w_Tabela, *w_CodigoAmb, *w_Procedimento, *w_QtdeSol, *w_QtdeAut;
    struct LinhaOPM {
        report::Label *tabela, *codigo, *descricao, *qtde, *fabricante, *valor;
    };
    std::vector<LinhaOPM> linhasOPM;
    report::Label *w_DataFat, *w_CNPJAut, *w_PrestadorAut, *w_CNESAut;
    report::Picture* Assinatura;

private:
    struct Procedimento {
        QString codigoamb, procedimento, tipo;
        QVariant quantidade;
    };
    struct Material {
        QString codamb, nome;
        QVariant quantidade, valor;
    };
    void QuickRepBeforePrint();
    void ColumnHeaderBand1BeforePrint();
    void DetailBand1BeforePrint();
    void RodapeBeforePrint();
    void leSolicitacao();

    TDados& d_;
    int numero_ = 0;
    bool achou_ = false;
    QVariantMap sol_;
    std::vector<Procedimento> procs_;
    std::vector<Material> mats_;
    int atual_ = -1;
    // What a caller typed for boxes 13 and 12, kept for reprints from the preview.
    QString digitadoNome_, digitadoCNPJ_;
};

// The guide of request `numero` as the attendance record's document folder takes it: no
// date asked, the initials `assinatura` at their natural size (null: none).
std::unique_ptr<TFicha_TissSolInternacao> GuiaSolicitacaoDoProntuario(TDados& d, int numero, const QImage& assinatura);
