// "GUIA DE HONORÁRIO INDIVIDUAL": the TISS paper guide with which a professional bills
// the plan for the fees of an attendance (the shared header Dados.CPS1): the plan, the
// beneficiary, the contracted party and the executing professional in the page header
// (the professional of the first item of each page), one line per fee item, and the total
// of fees in the footer.
#pragma once

#include <QString>
#include <QVariant>
#include <memory>

#include "data/xApelidosDaImpressao.h"
#include "platform/report/Report.h"
#include "platform/util/Currency.h"

class TDados;
namespace db {
class DataSet;
}
namespace report {
class Label;
class Picture;
}  // namespace report

class TFicha_TISS_HonoIndividual : public report::Report {
public:
    explicit TFicha_TISS_HonoIndividual(TDados& d);
    ~TFicha_TISS_HonoIndividual() override;

    // The contracted party where the procedure was done (boxes 10 to 12), set by the caller.
    QString w_cnpj2, w_CNES, w_RazaoSocial;

    // The items printed: the attendance's items charged "N", or, once narrowed to a
    // professional, that professional's items charged "H" or "N". Reopened on the current
    // attendance; true when there is at least one.
    bool AbreItens();
    void SomenteProfissional(const QVariant& medico) { medico_ = medico; }

    db::DataSet& Itens() { return *CPS2; }
    // What the last print counted.
    util::Currency TotalGeral() const { return total_; }

    report::Label *w_Medico, *w_CREMEB, *w_TipoConselho, *w_CPF, *w_UFCREMEB, *w_cnpj, *w_TotalGeral;

    // The unit value a line prints: the value over the quantity, blank for a quantity of 0.
    static QString ValorUnitario(double valor, double quantidade);

private:
    void monta();
    void montaCabecalho(qreal w);
    void montaItens();
    void montaRodape(qreal w);
    void ligaImpressao();
    void cabecalhoDaPagina();
    void linhaDoItem();
    QString nomeDoItem(const QString& codigo) const;
    QString tabelaDoItem(const QString& codigo) const;

    TDados& d_;
    ApelidosDaImpressao apelidos_;
    std::unique_ptr<db::DataSet> CPS2;
    QVariant medico_;
    util::Currency total_;
    report::Picture *logoConvenio_ = nullptr, *logoEmpresa_ = nullptr;
    report::Label *w_Guia, *w_ANS, *w_Autoriza, *w_Emissao, *w_CodigoCPS, *w_Matricula, *w_Plano, *w_Validade, *w_Nome,
        *w_Cartao, *w_cnpj2Rotulo, *w_RazaoRotulo, *w_CNESRotulo, *w_Executante, *w_CNESExecutante, *w_Grau;
    report::Label *w_Data, *w_Inicio, *w_Final, *w_Tabela, *w_CodAmb, *w_Nome2, *w_Qtde, *w_Via, *w_Tecnica,
        *w_acrescimo, *w_Unitario, *w_Valor;
};
