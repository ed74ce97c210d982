// The SP/SADT guide ("GUIA DE SERVIÇO PROFISSIONAL/SERVIÇO AUXILIAR DE DIAGNÓSTICO E
// TERAPIA - SP/SADT") of TISS layout 3.00.01, A4 landscape, for the attendance the shared
// header stands on: every page repeats the header, the requested procedures (five a page),
// the executing contractor, the footer with the executing team (four a page) and the
// totals; the execution lines flow five a page. Made for one print and generated twice
// (counting, then printing): each run computes everything anew and gives the same pages.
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
class SubDetailBand;
}  // namespace report

class TFichaTissSADT_03_00_01 : public report::Report {
public:
    explicit TFichaTissSADT_03_00_01(TDados& d);
    ~TFichaTissSADT_03_00_01() override;

    // What the opener sets.
    int w_MedResp = 0;
    QString Glosa;
    bool ExibirCodNomeTUSS = false;
    db::DataSet* CPS2 = nullptr;            // the items (lines 4 and 5 the opener's)
    db::DataSet* CPS3 = nullptr;            // materials and drugs (line 3)
    db::DataSet* IdentificaProf = nullptr;  // the team (lines 0, 5, 6, 7)
    report::Label* TotalPaginas = nullptr;  // "/" and the page count
    report::Picture* Assinatura = nullptr;  // the executing professional's signature (box 68)
    // Line 4 restricted to one professional's items, bound as a value; line 4 cleared.
    void filtraProfissional(int medico);
    void todosProfissionais();

    report::Label *w_Guia, *w_GuiaPrincipal, *w_CodigoCPS, *w_ANS, *w_NumeroPrestador, *w_DataAutoriza, *w_Senha,
        *w_ValidadeSenha, *w_Matricula, *w_ValidadeCarteira, *w_Nome, *w_Cartao, *QR12, *w_CNPJSol, *w_RazaoSocialSol,
        *w_MedicoSolicita, *w_TipoConselhoSol, *w_CremebSol, *w_UFSol, *w_CBOSol, *w_Tipo, *w_DataSolicitacao, *w_CID;
    report::Picture *LogoConvenio, *LogoEmpresa, *QRImageProfissionalSolicitante;
    std::array<report::Label*, 5> w_tabela{}, cod{}, proc{}, qtde{}, aut{};
    report::Label *w_CNPJ, *w_ProfExecutante, *w_CNES, *w_TipoAtendimento, *w_Acidente, *w_TipoConsulta, *w_Encerramento;
    // One execution line.
    report::Label *QRDBText27, *QRDBText25, *QRLabel110, *QRDBText26, *w_Tabela, *w_CodAmb, *w_Nome41, *QRDBText29,
        *QRDBText16, *QRDBText13, *w_acrescimo, *w_Unitario1, *w_Valor;
    std::array<report::Label*, 4> grauPart{}, codOperadora{}, NomeProf{}, w_TipoConselho{}, NumConselho{}, UF{},
        QRLabelCBO{};
    std::array<report::Label*, 10> ProcSerie{};
    report::Label *w_Observacao, *w_Hon, *w_Tax, *w_Mat, *w_OPME, *w_Med, *w_Gases, *w_TotalGeral, *QRLabel107,
        *w_DataBeneficiario, *w_DataContratado, *w_Usuario, *w_ApelidoEmpresa;

    const GuiaSADT& guia() const { return guia_; }

private:
    void QuickRepBeforePrint();
    void QRBand3BeforePrint();
    void ChildBand1BeforePrint();
    void QRSubDetail1BeforePrint(bool& imprime);
    void QRSubDetail1AfterPrint();
    void w_RodapeBeforePrint();
    bool faltaPagina() const;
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
