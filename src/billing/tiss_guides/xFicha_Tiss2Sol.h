// The SP/SADT request guide of the older TISS layouts: the request's header boxes, one
// line per requested item (five to a page, each kind of service on pages of its own) and
// the executor's boxes left blank to be filled by hand. Made for one print by the request
// forms, which select the request by number.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <vector>

#include "data/xApelidosDaImpressao.h"
#include "platform/report/Report.h"

class TDados;

namespace report {
class Label;
class Picture;
}  // namespace report

class TFicha_Tiss2Sol : public report::Report {
public:
    explicit TFicha_Tiss2Sol(TDados& d);
    ~TFicha_Tiss2Sol() override;

    // The page chosen in the caller's page menu (5, 10, 15, 20): the print starts at the
    // item after it. 0 prints the request from its first item.
    int NumPagina = 0;
    // The caller put another company into boxes 13 and 14 and the guide keeps them.
    bool MudarEmpresa = false;

    // The request printed (SOLICITAGUIA.NUMERO).
    void SelecionaSolicitacao(int numero) { numero_ = numero; }

    report::Label *w_ANS, *w_Numero, *w_AGuia, *w_DataSol, *w_Senha, *w_ValidadeSenha, *w_DataAut, *w_Matricula,
        *w_Plano, *w_ValidadeCart, *w_Nome, *w_Cartao, *w_CNPJSol, *RAZAOSOCIAL, *w_CNESSol, *w_MedicoSolicita,
        *w_TipoConselhoSol, *w_Cremeb, *W_uf, *w_CBOSol, *w_DataSolicitacao, *w_tipo, *w_CIDCodigo, *w_CID;
    report::Label *QRLabelQtdeAut;   // caption of box 29
    report::Label *w_tabela1, *cod1, *proc1, *qtde1, *aut1;
    report::Label *w_CNPJ, *w_Executante, *w_CNES, *w_TpAtendMed, *w_IndicaAcidente, *w_TipoDoenca, *w_TempoDoenca,
        *w_Pagina, *TotalPaginas;
    report::Picture* Assinatura;

private:
    struct Item {
        QString codigoamb, procedimento, senha, tipo;
        QVariant quantidade, valor;
        QDateTime validade;
        int codigoserv = 0;
    };
    struct Cabecalho {
        bool achou = false;
        QVariant convenio, codigocps, cnpj;
        QString matricula, medresp, cid, tpatendmed, nome, cartao;
        QDateTime data, validadeCartao;
    };
    struct Atendimento {
        bool achou = false;
        QString aGuia, indicaAcidente, tipoDoenca, tempoDoenca;
    };

    void QuickRepBeforePrint(bool& imprime);
    void QRBand3BeforePrint();
    void DetailBand1BeforePrint();
    void w_RodapeBeforePrint();
    void leSolicitacao();
    void leItens();
    void leAtendimento();

    TDados& d_;
    ApelidosDaImpressao apelidos_;
    QVariant convenioAntes_;
    int numero_ = 0;
    Cabecalho sol_;
    Atendimento atend_;
    std::vector<Item> itens_;
    int atual_ = -1;
    bool valorNaCaixa29_ = false;
};
