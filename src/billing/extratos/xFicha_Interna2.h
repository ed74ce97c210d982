// "AUTORIZAÇÃO DE PAGAMENTO E CONTA DE SERVIÇOS MÉDICO/HOSPITALARES": the printed account
// of an inpatient stay for the ticked periods: per period its line, its fee and service
// lines and its material and medicine lines with their footers, then the summary by
// service type; every page closes with its own total ("(97) Total Página") and the grand
// total ("(99) Total Geral", all counted items less the periods' discounts).
//
// Everything the bands print is composed before the first band (Prepara): the items are
// read once, valued, summed and merged into lines (xLinhasExtrato.h); the bands only walk
// those lines. The disallowance layout (xFicha_InternaGlosa.h) is the same form with its
// columns and totals.
#pragma once

#include <QDate>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

#include "billing/extratos/xColunasMatMed.h"
#include "billing/extratos/xDadosExtrato.h"
#include "billing/pricing/xApelidoProc.h"
#include "platform/report/Report.h"

namespace report {
class Label;
class Picture;
class SubDetailBand;
}  // namespace report

class TFicha_Interna2 : public report::Report {
public:
    TFicha_Interna2();
    ~TFicha_Interna2() override;

    // Reads and composes everything the next output prints.
    void Prepara(const extrato::PedidoExtrato& pedido);

    // The average unit cost of a product in stock room 1 on a day, for the account at cost
    // price; the stock's own routine unless replaced.
    std::function<double(int produto, const QDate& dia)> CustoMedio;

    // Parameter ContaPadraoSemTotal: the summary reduced to three values.
    QString ContaPadraoSemTotal;

    // Parameter profCoopContaPadrao "S": the list of the cooperated professionals' fees
    // (COBRAR "H") of every selected period under the summary.
    QStringList Cooperados() const { return cooperados_; }

    // What the print counted (after Prepara).
    util::Currency TotalGeral() const { return total_ - descontos_; }
    util::Currency TotalTipo(const QString& letra) const;
    util::Currency TotalMatMed() const { return totalMatMed_; }
    // The page totals the last output printed, page by page.
    const std::vector<util::Currency>& TotaisPagina() const { return totaisPagina_; }

    report::Band *Cabecalho, *QRBand5, *QRBand1, *ChildBand2, *BandaTratamentos, *QRBand3, *QRBand4;
    report::SubDetailBand *SubDetServ, *SubDetMatMed;
    report::Label *w_Titulo, *w_Convenio, *w_Prestador, *w_Beneficiario, *w_Documento, *w_Tratamento, *w_Via,
        *w_TipoGuia, *w_Situacao, *w_Liquido, *w_Liquido1, *w_Condensa, *w_TpConta, *w_TPPacote, *w_Pagina,
        *w_Usuario, *w_ASS, *w_Custo2;
    // The company's logo in the page header and the hospital's stamp on the first page.
    report::Picture *Logo, *Assinatura;

protected:
    // The disallowance layout: the glosa and presented columns, the three footer totals,
    // only the items disallowed or presented again printed.
    explicit TFicha_Interna2(bool glosa);

    bool glosa_ = false;
    util::Currency enviado_, glosado_, representado_;

private:
    void monta();
    // The bands of the statement, top to bottom.
    void montaCabecalho(qreal w);
    void montaPeriodos(qreal w);
    void montaHonorarios(qreal w);
    void montaMatMed();
    void montaResumo(qreal w);
    void montaRodape(qreal w);
    // The authorization block of the first page (xFicha_Interna2Autorizacao.cpp).
    void montaAutorizacao(qreal largura);
    QStringList textosAutorizacao() const;
    QStringList textosAutorizacaoGlosa() const;
    // The bed history and the diagnosis block (xFicha_Interna2Leitos.cpp).
    void montaLeitos(qreal largura);
    QStringList linhasLeitos() const;
    void somaPeriodos();
    void valoraPeloCusto();
    void compoeLinhas();

    struct Secao {
        std::vector<extrato::LinhaHonorario> honorarios;
        std::vector<extrato::LinhaMatMed> matMed;
    };

    void listaCooperados();
    QString descricaoHonorario(const extrato::ItemHonorario& item) const;
    QString codigoVisita(const extrato::ItemHonorario& item) const;
    extrato::PlanoMatMed planoMatMed() const;
    QString codigoMatMed(const extrato::ItemMatMed& item, const extrato::PlanoMatMed& plano) const;

    extrato::PedidoExtrato pedido_;
    conta::ApelidosDoPlano apelidos_;
    QStringList cooperados_;
    std::vector<extrato::Periodo> periodos_;
    std::vector<Secao> secoes_;
    std::size_t periodo_ = 0, honorario_ = 0, matMed_ = 0;
    std::map<QString, util::Currency> tipos_;
    util::Currency total_, descontos_, totalMatMed_;
    // While the bands print.
    util::Currency pagina_, totalHonorariosPeriodo_, material_, medicamento_;
    std::vector<util::Currency> totaisPagina_;
    std::vector<extrato::LinhaHonorario> linhasHonorarioAtuais_;   // the period's lines being printed
    std::vector<extrato::LinhaMatMed> linhasMatMedAtuais_;
    int linhaNumero_ = 0;   // one count for fee and mat/med lines through the report
    int ordemAnterior_ = -1;
    QString tituloAnterior_;
    int convenioAntes_ = 0;
    bool nomeGenerico_ = false;   // parameter ImprimirNomeGenerico "S"
    bool informaMedida_ = false;  // config.ini [main] informamedida "1": merged drugs name their measure
    QDateTime inicioCobranca_, fimCobranca_;   // the earliest period start, the latest end   // the plan Dados.Convenio stood on, put back after printing
};
