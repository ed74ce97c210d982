// The SP/SADT guide of the TISS layouts before 3.00.01 ("GUIA DE SERVIÇO PROFISSIONAL" /
// "/ SERVIÇO AUXILIAR DE DIAGNÓSTICO E TERAPIA - SP/SADT"), A4 landscape, for the
// attendance the shared header stands on: one executing professional instead of a team,
// the address of the executing contractor, daily rates in a total of their own and no
// OPME total. Every page repeats the header, five requested procedures, the executing
// blocks and the footer; the performed lines flow five a page. The form is kept between
// prints; each run computes everything anew.
#pragma once

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "billing/tiss_guides/xCorridaGuiaSADT.h"
#include "billing/tiss_guides/xGuiaSADT.h"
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

class TFicha_Tiss2 : public report::Report {
public:
    explicit TFicha_Tiss2(TDados& d);
    ~TFicha_Tiss2() override;

    // What the callers set.
    int w_MedResp = 0;
    QString Glosa;
    bool ExibirCodNomeTUSS = false;
    db::DataSet* CPS2 = nullptr;             // the items (lines 4 and 5 the caller's)
    db::DataSet* CPS3 = nullptr;             // materials and drugs (line 3)
    report::Label* TotalPaginas = nullptr;   // "/" and the page count
    report::SubDetailBand* SubDetServ = nullptr;
    // Line 4 restricted to one professional's items, bound as a value; line 4 cleared.
    void filtraProfissional(int medico);
    void todosProfissionais();

    report::Label *w_Guia, *w_GuiaPrincipal, *w_CodigoCPS, *w_ANS, *w_DataAutoriza, *w_Senha, *w_ValidadeSenha,
        *w_Emissao, *w_Matricula, *w_Plano, *w_ValidadeCarteira, *w_Nome, *w_Cartao, *w_CNPJSol, *w_RazaoSocialSol,
        *w_CNESSol, *w_MedicoSolicita, *w_TipoConselhoSol, *w_CremebSol, *w_UFSol, *w_CBOSol, *w_DataSolicitacao,
        *w_tipo, *w_CidCodigo, *w_CID;
    report::Picture *LogoConvenio, *LogoEmpresa;
    std::array<report::Label*, 5> w_tabela{}, cod{}, proc{}, qtde{}, aut{};
    report::Label *w_CNPJ, *w_ProfExecutante, *QRLabel106, *w_Endereco, *w_Municipio, *w_UF, *w_IBGE, *w_CEP, *w_CNES,
        *w_CPF, *w_Medico, *w_TipoConselho, *w_CREMEB, *w_UFCREMEB, *w_CBOS, *w_Grau, *w_TipoAtendimento, *w_Acidente,
        *w_Motivo, *w_TipoDoenca, *w_TempoDoenca;
    report::Label *QRDBText27, *QRDBText25, *QRLabel110, *QRDBText26, *w_Tabela, *w_CodAmb, *w_Nome56, *QRDBText29,
        *QRDBText16, *QRDBText13, *w_acrescimo, *w_Unitario1, *w_Valor;
    std::array<report::Label*, 10> ProcSerie{};
    report::Label *w_Observacao, *w_Hon, *w_Tax, *w_Mat, *w_Med, *w_Diarias, *w_Gases, *w_TotalGeral, *QRLabel108,
        *QRLabel107, *w_DataBeneficiario, *w_DataExecutante, *w_Usuario, *w_RazaoExecutante;

    const GuiaSADT& guia() const { return guia_; }

private:
    void QuickRepBeforePrint();
    void QRBand3BeforePrint();
    void ChildBand1BeforePrint();
    void ChildBand2BeforePrint();
    void SubDetServBeforePrint(bool& imprime);
    void SubDetServAfterPrint();
    void w_RodapeBeforePrint();
    void constroiCabecalho(report::Band& b);
    void constroiSolicitados(report::Band& cabecalho, report::Band& linhas);
    void constroiExecutante(report::Band& b);
    void constroiLinha(report::Band& b);
    void constroiRodape(report::Band& b);

    TDados& d_;
    std::vector<std::unique_ptr<db::DataSet>> dados_;
    std::optional<int> medicoFiltro_;
    GuiaSADT guia_;
    CorridaGuiaSADT corrida_{guia_};
};
