// What one run of the outpatient other-expenses guide prints, computed at its set-up for
// either layout (TISS 3 or the older one): the service lines of the fee, rental, gas,
// daily-rate and package items, the material and drug lines (rows of one product and day
// merged), the radiological-film line, the totals by kind and the header boxes. The
// differences of the layouts are data here; nothing moves a shared dataset.
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "data/xApelidosDaImpressao.h"
#include "platform/util/Currency.h"

class TDados;

namespace db {
class DataSet;
}

// The outpatient pair (TISS 3, older) and the inpatient pair (older, 3.02.00).
enum class LayoutDespesas { Tiss030001, Antigo, InternacaoAntiga, Internacao030200 };

struct EscolhasDespesasInternacao;

struct LinhaDespesa {
    bool material = false;
    bool tratamento = false;   // the heading of a treatment period (inpatient): its name
    int periodo = -1;          // the period the line belongs to (inpatient)
    QString cd, data, horaInicial, horaFinal, tabela, codigo, quantidade, unidade, fator, unitario, valorTotal, descricao,
        anvisa;
};

struct TotaisDespesas {
    util::Currency gases, medicamentos, materiais, opme, taxas, alugueis, diarias, filme;
    util::Currency geral() const { return gases + medicamentos + materiais + opme + taxas + alugueis + diarias + filme; }
};

// The item and material queries of the forms: line 3 is the filter the opener replaces
// (the items: charged fees, rentals, gases, daily rates and packages; the materials:
// charged rows); :MEDICO binds a professional when the opener's filter names one.
std::unique_ptr<db::DataSet> ItensOutrasDespesas(TDados& d, LayoutDespesas layout);
std::unique_ptr<db::DataSet> MateriaisOutrasDespesas(TDados& d, LayoutDespesas layout);
extern const QString kFiltroItensDespesas, kFiltroMateriaisDespesas;

class GuiaOutrasDespesas {
public:
    GuiaOutrasDespesas(TDados& d, LayoutDespesas layout) : d_(d), layout_(layout) {}

    // Everything of one run; raises db::Abort after the message of a plan kind 4 drug
    // without TISS code, so that no guide prints for it.
    void calcula(db::DataSet& itens, db::DataSet& materiais, std::optional<int> medico);
    // The inpatient pair: the selected periods of the stay with the window's choices.
    void calculaInternacao(const EscolhasDespesasInternacao& escolhas);

    const std::vector<LinhaDespesa>& linhas() const { return linhas_; }
    const TotaisDespesas& totais() const { return totais_; }
    // The film line, when it prints (plan kind 25 with FilmeMediservice and film charged).
    const std::optional<LinhaDespesa>& filme() const { return filme_; }
    const QString& numeroGuia() const { return numeroGuia_; }
    // The number of the period a line belongs to (inpatient), else the guide's.
    const QString& numeroGuiaDaLinha(int linha) const;
    // The end of the printed period that ends last, "dd/mm/yyyy hh:nn" (inpatient).
    const QString& fimMaisTardio() const { return fimMaisTardio_; }
    const QString& codigoContratado() const { return codigoContratado_; }
    bool ocultaLogo() const { return ocultaLogo_; }

private:
    void leItens(db::DataSet& itens, std::optional<int> medico);
    void leMateriais(db::DataSet& materiais);
    void leCabecalho();
    void leFilme();

    TDados& d_;
    ApelidosDaImpressao apelidos_;
    LayoutDespesas layout_;
    int tipo_ = 0;
    std::vector<LinhaDespesa> linhas_;
    TotaisDespesas totais_;
    std::optional<LinhaDespesa> filme_;
    QString numeroGuia_, codigoContratado_, fimMaisTardio_;
    std::vector<QString> numerosPeriodo_;
    bool ocultaLogo_ = false;
};
