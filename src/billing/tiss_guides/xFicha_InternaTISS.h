// The inpatient summary guide ("GUIA DE RESUMO DE INTERNAÇÃO"), A4 landscape: the header
// boxes of the stay on page 1, the procedures and exams of the ticked treatment periods
// (one line per item or per condensed run), and at the bottom of every page the
// professional team with the totals by kind of expense. One set of handlers prints the
// three layouts; what differs between them is the layout table (xLayoutResumoInternacao).
// Made for one print by the inpatient account window, which passes its choices.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "billing/tiss_guides/xEscolhasResumoInternacao.h"
#include "billing/tiss_guides/xLayoutResumoInternacao.h"
#include "billing/tiss_guides/xOPMResumoInternacao.h"
#include "billing/tiss_guides/xTotaisResumoInternacao.h"
#include "data/xApelidosDaImpressao.h"
#include "platform/report/Report.h"

class TDados;

namespace db {
class DataSet;
}
namespace report {
class Label;
}

class TFicha_InternaTISS : public report::Report {
public:
    TFicha_InternaTISS(TDados& d, const EscolhasResumoInternacao& escolhas);
    ~TFicha_InternaTISS() override;

    const TabelaLayoutResumo& layout() const { return layout_; }

    // The TUSS code of each procedure in box 49; the set-up clears it at every print.
    bool ExibirCodNomeTUSS = false;

    std::unique_ptr<db::DataSet> Inter2, Inter3, Inter32, Inter32OPM, CPSMedicos;

    report::Band *Band_Titulo = nullptr, *ChildBand1 = nullptr, *SubDetServ = nullptr, *PulaPagina = nullptr,
                 *BandaEquipe = nullptr, *BandaOPM = nullptr;
    // The header's computed boxes (a layout without one keeps it unprinted).
    report::Label *w_Guia, *w_Guia2, *w_CNPJ, *w_MotivoSaida, *w_CidObto, *w_Datax1, *w_Datax2, *w_horaMax2, *w_Mulher,
        *QRLabel106, *w_Plano, *w_CaraterInterna, *w_TipoLeito, *w_TipoAtend1, *W_RN, *QRDBText17, *QRDBText12,
        *w_CPSTopoProcedimento;
    // The line of an item.
    report::Label *QRDBText27, *QRDBText11, *QRDBText13, *w_Tabela, *w_CodigoAmb, *w_Nome, *w_QuantidadeProc, *w_Via,
        *QRDBText16, *w_acrescimo, *w_Unitario1, *rr_ValorItem;
    // The footer.
    report::Label *w_H, *w_D, *w_T, *w_Mat, *w_Med, *w_G, *w_OPME, *w_TotalGeral, *w_TotalGeralOPM, *w_TipoFatura,
        *QRLabel107, *QRLabel50, *w_NomeUsuario, *qrlDataHoraMaxTrat;
    report::Control* QRSysData2 = nullptr;
    struct LinhaEquipe {
        report::Label *seq, *grau, *operadora, *nome, *conselho, *crm, *uf, *cpf;
    };
    std::vector<LinhaEquipe> linhasEquipe;
    std::vector<LinhaOPM> linhasOPM;   // older layout only

protected:
    TFicha_InternaTISS(TDados& d, const EscolhasResumoInternacao& escolhas, LayoutResumo layout);

private:
    void monta();
    void montaCabecalho();
    void montaItens();
    void montaEquipe();
    void montaOPM();
    report::Label* rotulo(const char* nome);

    // Handlers.
    void QuickRepBeforePrint();
    void Band_TituloBeforePrint();
    void ChildBand1BeforePrint();
    void SubDetServBeforePrint(report::Band& band);
    void PulaPaginaAfterPrint();
    void BandaEquipeBeforePrint();
    void BandaEquipeAfterPrint();
    void BandaOPMBeforePrint();
    void QuickRepAfterPrint();
    void devolvePlano();
    void LimpaLinhasEquipe(int preenchidas);
    void Inter3CalcFields(db::DataSet& ds);
    bool MaisPaginasEquipe();

    // Set-up steps.
    void abrePeriodos();
    void abreEquipe();
    void somaTotais();
    void preencheInternacao();
    void preencheCaixasLigadas();
    QString numeroGuia() const;
    ItemResumo leItem() const;

    // Lookups of the item lines (bound, remembered for the print).
    struct Especialidade {
        QString codesp, nome, codigoamb;
    };
    std::optional<Especialidade> especialidadePorCodigo(const QString& codesp);
    std::optional<Especialidade> especialidadeDoProfissional(int medico);
    struct LinhaTabela {
        QString codigo, tabpadraotiss;
    };
    std::optional<LinhaTabela> tabela(int numero, const QString& codigoamb);
    QString caixaTabela(const ItemResumo& item);
    // What a line's run gathered, the dataset left on its last row.
    struct Corrida {
        int quantidade = 0;
        double valor = 0, filme = 0, valorUltimo = 0;
    };
    Corrida correLinha(int tipoLinha, const ItemResumo& inicio, bool anestFatura);
    QString caixaCodigo(const ItemResumo& item);

    TDados& d_;
    ApelidosDaImpressao apelidos_;
    EscolhasResumoInternacao escolhas_;
    const TabelaLayoutResumo& layout_;
    QHash<QString, report::Label*> rotulos_;
    struct CaixaLigada {
        report::Label* valor;
        const CaixaCabecalho* caixa;
    };
    std::vector<CaixaLigada> ligadas_;

    // Plan of the printed periods, read at set-up.
    struct Plano {
        int convenio = 0, tipo = 0, tabhon = 0, tabtaxa = 0;
        QVariant tabproctiss;
        QString codcred, especialidade;
    } plano_;
    int convenioOriginal_ = 0;

    // Run state of one print.
    int ContaPagina = 0;
    QDate DataInicioConta, DataFimConta;
    QTime HoraFimConta;
    int periodoFim_ = 0;   // INTER2NO of the period that ends the stay
    TotaisResumo totais_;
    bool CodigoProfissionalOperadora = false;
    bool MostraCPSTopo = false;
    double TotalFilmes = 0;
    bool ExibeProfissional = false;
    QString UltimoCodigo, UltimoCodigoAlt, UltimoDHE;
    int UltimoProfissional = 0;
    double UltimoUnitario = 0;
    bool temOPM_ = false;
    int alturaEquipeFinal_ = 0;
    std::vector<report::Control*> abaixoDaEquipe_;   // the totals, dates and user under the team lines   // the team's height on the page being printed (design pixels)
    bool paginaDepoisDaLinha_ = false;
    bool avisouCBO_ = false;
    QHash<QString, std::optional<Especialidade>> especialidades_;
    QHash<int, std::optional<Especialidade>> especialidadesMedico_;
    std::map<std::pair<int, QString>, std::optional<LinhaTabela>> tabelas_;
    QHash<QString, QString> cbos_;   // CBO by professional and specialty, for the print
};

// The form of a layout, for the window that chose it by the plan's version.
std::unique_ptr<TFicha_InternaTISS> CriaResumoInternacao(LayoutResumo layout, TDados& d,
                                                         const EscolhasResumoInternacao& escolhas);
