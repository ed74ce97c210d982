// "AUTORIZAÇÃO DE PAGAMENTO E CONTA DE SERVIÇOS MÉDICO/HOSPITALARES": the printed bill of
// one outpatient or emergency attendance (the shared header Dados.CPS1) for its plan: the
// service items of Dados.CPS2 as the opener filtered them, the charged materials and
// medicines grouped by product under their billing-code headings, the summary by
// category, and on every page its subtotal ("(97)") and the grand total ("(99)").
//
// In the CBHPM mode (x_CBHPM "CBHPM") codes are translated to the CBHPM catalogue and
// service values computed from the plan's porte prices (xValorCBHPM.h). Everything the
// bands print is composed by Prepara before the first band; the bands only walk the lines.
#pragma once

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

#include "billing/extratos/xLinhasConta.h"
#include "billing/extratos/xValorCBHPM.h"
#include "billing/pricing/xApelidoProc.h"
#include "platform/report/Report.h"
#include "platform/util/Currency.h"

class TDados;
namespace db {
class DataSet;
}
namespace report {
class Label;
class Picture;
class Barcode;
class SubDetailBand;
}  // namespace report

namespace extrato {

// One charged material or medicine row of the statement's own query.
struct ItemMatMedCPS3 {
    int codigomm = 0;
    QString codAmbReal, nome, laboratorio, apresenta, brasindice, simpro;
    QDate data;
    double quantidade = 0;
    double total = 0;
};

// A run of consecutive rows of one product: its first row, the quantity and total summed,
// and the sum of the rows' totals each rounded to cents.
struct GrupoMatMedCPS3 {
    std::size_t primeiro = 0;
    double quantidade = 0, total = 0;
    util::Currency arredondado;
};
std::vector<GrupoMatMedCPS3> AgrupaMatMedCPS3(const std::vector<ItemMatMedCPS3>& itens);

// The group heading of a billing code; empty for a code without one.
QString CabecalhoMatMedCPS3(const QString& codigo);
bool MedicamentoCPS3(const QString& codigo);
// The consultation codes of the statement.
bool ConsultaCPS3(const QString& codigo);
// The position column of a service line: the assistant codes, the anaesthetist by degree
// of participation (when `posAnestesico`), else the route's percentage.
QString PosicaoCPS3(const QString& codigoamb, const QString& grauParticipacao, bool posAnestesico, const QString& via);

}  // namespace extrato

class TFicha_CPS3 : public report::Report {
public:
    explicit TFicha_CPS3(TDados& d);
    ~TFicha_CPS3() override;

    // Set by the opener: "CBHPM" for the CBHPM mode, blank for stored values (page header);
    // "CPS de Procedimento" for a statement of chosen professionals (page footer), cleared
    // after every output.
    report::Label *x_CBHPM, *w_TipoCPS;
    // Whether the materials and medicines list prints.
    bool ImprimeMatMed = true;

    // The print start: the attendance read again, its plan and the plan's billing company
    // current, every line composed and the totals counted.
    void Prepara();
    // What the opener calls after the output: the caption cleared, the own queries closed.
    void Concluido();

    QString TraduzCodigoCBHPM(const QString& codigo, const QString& tipo) const;

    // What the last Prepara counted.
    util::Currency TotalGeral() const { return totalGeral_; }
    util::Currency Honorarios() const { return honorarios_; }
    util::Currency Taxas() const { return taxas_; }
    util::Currency Filme() const { return filme_; }
    util::Currency Material() const { return material_; }
    util::Currency Medicamento() const { return medicamento_; }
    const std::vector<extrato::LinhaCPS3>& LinhasServico() const { return servicos_; }
    const std::vector<extrato::LinhaCPS3>& LinhasMatMed() const { return matMed_; }
    // The page subtotals the last output printed, page by page.
    const std::vector<util::Currency>& TotaisPagina() const { return totaisPagina_; }

    report::Band *QRBand3, *Band_Titulo, *QRBand1, *QRBand2, *w_Rodape;
    report::SubDetailBand *SubDetServ, *SubDetMatMed, *QRSubDetail1;
    report::Band* TituloMatMed;
    report::Label *w_Titulo, *w_CodigoCPS, *w_Plano, *w_Liquido1, *w_CPSProc, *w_98, *w_Desconto, *w_97;

private:
    void monta();
    void montaCabecalho(qreal largura);
    void montaTitulo(qreal largura);
    void montaColunas();
    void montaServicos(report::Band& mestre, qreal largura);
    void montaMatMed(report::Band& mestre, qreal largura);
    void montaObservacoes(report::Band& mestre, qreal largura);
    // A sub-detail over `linhas` (`atual` the one it prints) whose printed lines add their
    // subtotal to the page's.
    report::SubDetailBand* subDetalheDeLinhas(const char* nome, const std::vector<extrato::LinhaCPS3>& linhas,
                                              std::size_t& atual, report::Band& mestre);
    void montaResumo(qreal largura);
    void montaRodape(qreal largura);
    void preparaCabecalho();
    void preparaDocumento();
    void preparaProfissionais();
    void preparaServicoPrincipal();
    void preparaBeneficiario();
    void preparaImagens();
    void compoeServicos(extrato::LinhasConta& linhas);
    void compoeMatMed(extrato::LinhasConta& linhas);
    void leMatMed();
    QString nomeServico(db::DataSet& itens, bool& consultaSemMedico) const;
    QString nomeMatMed(const extrato::ItemMatMedCPS3& item, bool medicamento) const;
    bool cbhpm() const;
    bool usoInterno() const;

    TDados& d_;
    std::unique_ptr<extrato::ValoracaoCBHPM> valoracao_;
    conta::ApelidosDoPlano apelidos_;
    std::vector<extrato::ItemMatMedCPS3> itensMatMed_;
    std::vector<extrato::LinhaCPS3> servicos_, matMed_;
    std::vector<util::Currency> totaisPagina_;
    std::size_t servico_ = 0, matMedAtual_ = 0, mestre_ = 0;
    std::vector<int> umaLinha_{0};
    util::Currency totalGeral_, honorarios_, taxas_, filme_, material_, medicamento_, pagina_;
    bool desconto_ = false;
    QString tipoCPS_;   // w_TipoCPS as the opener set it, for the lines composed before the bands
    // Texts of the page header and the title block, read at print start.
    QString convenio_, codigoConvenio_, plano_, documento_, prestador_, codCred_, beneficiario_, nascimento_, sexo_,
        matricula_, solicitante_, solicitanteConselho_, idade_, autoriza_, dataAutoriza_, servicoPrincipal_,
        codigoPrincipal_, cid_, responsavel_, responsavelConselho_, assinatura_, prestadorAssinatura_, rg_, biometria_,
        entrada_, saida_, faturamento_, tipoAtendimento_, observacoes_, titulo_;
    bool orcamento_ = false, sus_ = false;
    QByteArray carimbo_, logo_;
    report::Barcode* codigoBarras_ = nullptr;
    report::Picture *logoEmpresa_ = nullptr, *imagemCarimbo_ = nullptr;
};
