// What one run of an SP/SADT guide prints, computed once at its set-up from the attendance
// the shared header stands on, for either layout: the execution lines, the requested
// procedures, the executing team, the totals and the boxes of the header, the contractors
// and the footer. Both forms lay it out; nothing here moves a shared dataset.
#pragma once

#include <QDate>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "billing/tiss_guides/xRegrasGuiaSADT.h"
#include "data/xApelidosDaImpressao.h"
#include "platform/util/Currency.h"

class TDados;

namespace db {
class DataSet;
}

// One item of the guide's query. Items of the totals-only types keep their texts empty.
struct LinhaExecucaoSADT {
    bool imprime = false;
    QString aTipo;
    util::Currency valor;    // the value the totals and the page totals take
    QString data, horaInicial, horaFinal, tabela, codigo, descricao, quantidade, via, tecnica, fator, unitario,
        valorTotal;
    bool mostraVia = true, mostraTecnica = true;
    QString grau, grauDescricao;   // GRAUPARTICIPACAO and its TISS119 description
    bool fisioterapia = false;
    QDate dataItem;
};

struct LinhaSolicitadaSADT {
    QString tabela, codigo, descricao, quantidadeSolicitada, quantidadeAutorizada;
};

struct LinhaEquipeSADT {
    QString grau, codigo, nome, conselho, numero, uf, cbo;
};

struct TotaisSADT {
    util::Currency honorarios, taxas, materiais, medicamentos, opme, diarias, gases, filme;
    util::Currency geral() const { return honorarios + taxas + materiais + medicamentos + opme + diarias + gases; }
};

// The boxes that are the same on every page.
struct CaixasSADT {
    QString numeroGuia;             // box 7 (3.00.01) / 2 (older), before any page suffix
    QString codigoSolicitante;      // box 13
    QString nomeContratadoSolicitante, cnesSolicitante;   // box 14; box 15 of the older layout
    QString profissionalSolicitante, conselhoSolicitante, cboSolicitante;
    QString carater;                // box 21 ("1"/"2") / 22 ("E"/"U")
    QString indicacaoClinica;       // the CID's description
    QString codigoExecutante;       // box 29 / 30: one value, never two
    QString nomeExecutante;         // box 30 / 31
    QString rn;                     // box 12 (3.00.01)
    QString plano;                  // box 9 (older)
    // Executing professional of the older layout (boxes 40a to 45).
    QString execCodigo, execNome, execConselho, execNumero, execUF, execCBO;
    QString tipoSaida;              // box 48 (older)
    QString dataSolicitante, dataAutorizacao;   // the dated signature boxes
    bool filmeMediservice = false;  // plan kind 25 with FilmeMediservice: film goes to materials
    bool totalPorPagina = false;    // plan kind 29 with CPSTotalDaPagina
    bool ocultaLogo = false;
    bool ocultaUsuario = false;
};

// The two fixed conditions of the re-presentation of disallowed items ("public inputs" of
// the forms' queries), compared without regard to blanks.
extern const QString kFiltroReapresentacaoCPS2;
extern const QString kFiltroReapresentacaoCPS3;

// The forms' own queries, on the main database, by their numbered lines:
// items: 4 the professional filter, 5 the charge filter, 6 the order, 7 its direction;
// materials: 3 the filter; team: 0 the select list, 5 the charge filter, 6 the grouping,
// 7 the order.
std::unique_ptr<db::DataSet> ItensGuiaSADT(TDados& d, LayoutSADT layout);
std::unique_ptr<db::DataSet> MateriaisGuiaSADT(TDados& d);
std::unique_ptr<db::DataSet> EquipeGuiaSADT(TDados& d);
// The team query's standard select list and grouping, and the variant with one row per
// item in date and time order.
extern const QString kSelectEquipeSADT, kGrupoEquipeSADT;
extern const QString kSelectEquipePorItemSADT, kGrupoEquipePorItemSADT, kOrdemEquipePorItemSADT;
// The professional filter of the items (line 4), its value bound as :MEDICO.
extern const QString kFiltroProfissionalSADT;

class GuiaSADT {
public:
    GuiaSADT(TDados& d, LayoutSADT layout);

    // Everything of one run. `itens`, `materiais` and `equipe` are the form's own queries
    // with the lines the opener set (equipe null for the older layout); `medicoExecutante`
    // is the form's w_MedResp; `glosa` its Glosa. Raises db::Abort after the message when a
    // requested procedure has no table the plan can name.
    // `medicoFiltro` binds :MEDICO of the items' professional filter when it has one.
    void calcula(db::DataSet& itens, db::DataSet& materiais, db::DataSet* equipe, int medicoExecutante,
                 std::optional<int> medicoFiltro, const QString& glosa);

    LayoutSADT layout() const { return layout_; }
    const std::vector<LinhaExecucaoSADT>& linhas() const { return linhas_; }
    const std::vector<LinhaSolicitadaSADT>& solicitadas() const { return solicitadas_; }
    const std::vector<LinhaEquipeSADT>& equipe() const { return equipe_; }
    const TotaisSADT& totais() const { return totais_; }
    const CaixasSADT& caixas() const { return caixas_; }
    int tipoConvenio() const { return tipo_; }

private:
    void leItens(db::DataSet& itens, std::optional<int> medicoFiltro, const QString& glosa);
    void leMateriais(db::DataSet& materiais);
    void leSolicitadas();
    void leEquipe(db::DataSet& equipe);
    void leCabecalho(int medicoExecutante);
    void leNumeroEOpcoes();
    void leContratadoSolicitante(bool atual);
    void leProfissionalSolicitante(bool atual);
    void leCaraterEDatas(bool atual);
    void leExecutanteAnterior(int medicoExecutante);
    void leContratadoExecutante(int medicoExecutante);
    std::optional<QString> rotuloDoCredenciado();
    void leCodigoSolicitante(const std::optional<QString>& rotulo);
    void leExecutante(const std::optional<QString>& rotulo, int medicoExecutante);
    void leExecutantePorConvenio();
    QString apelido(const QString& codigo);
    QString tabelaDe(int tabela, const QString& codigo);

    TDados& d_;
    ApelidosDaImpressao apelidos_;
    LayoutSADT layout_;
    int tipo_ = 0;
    std::vector<LinhaExecucaoSADT> linhas_;
    std::vector<LinhaSolicitadaSADT> solicitadas_;
    std::vector<LinhaEquipeSADT> equipe_;
    TotaisSADT totais_;
    CaixasSADT caixas_;
};
