// The inpatient summary guide ("GUIA DE RESUMO DE INTERNAÇÃO") in its grouped layout,
// A4 landscape: the header, discharge data and totals come in one row of the database
// procedure TISS_INTERNACAO, the body in rows of TISS_INTERNACAO_ITEM already divided
// into sheets and sections; the form only lays them out: a sheet per page number, a
// heading and column captions per section, one line per row and the totals at the foot
// of every sheet. Made for one preview by the inpatient account window.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

#include "data/xApelidosDaImpressao.h"
#include "platform/report/Report.h"

class TDados;

namespace db {
class DataSet;
}
namespace report {
class Label;
}

// What the window passes, in the order of the procedures' arguments.
struct ArgumentosProcedimentosResumo {
    int codigocps = 0;
    QList<int> tratamentos;    // the ticked periods' treatments
    int empresa = 0;
    QString flag;              // "S", "N", "H", "B" or "T"
    QString filtro;            // "N", "H", "B": that charge flag; "V": a value above zero
    QString tiposExcluidos;    // the unticked kind letters
    QDateTime inicio, fim;     // invalid: every date; fim is taken to its minute's 59th second
    bool condensa = false;
    bool profissional = false;
};

class TGuiaResumoInternacao : public report::Report {
public:
    TGuiaResumoInternacao(TDados& d, const ArgumentosProcedimentosResumo& argumentos);
    ~TGuiaResumoInternacao() override;

    // Closes both queries, binds the arguments and opens the header, then the items.
    void Abre();

    std::unique_ptr<db::DataSet> Tiss_internacao, Tiss_internacao_item;
    report::Band* MolduraPagina = nullptr;   // the frame round every sheet
    report::Band *TitleBand1 = nullptr, *ChildBand2 = nullptr, *DetailBand1 = nullptr, *PageFooterBand1 = nullptr;
    report::GroupBand *QRGPAGINA = nullptr, *QRGroup2 = nullptr;
    report::Label *w_Secao = nullptr, *QRLabel43 = nullptr, *w_TipoFat = nullptr,
                  *LBobservacao = nullptr;
    report::Control* quadroObs = nullptr;

private:
    struct Coluna {
        report::Label* texto;
        const char* campo;
        int secao;   // 0 procedures, 1 team, 2 special materials
    };

    void monta();
    void montaCabecalho();
    void montaCorpo();
    void montaRodape();
    report::Label* caixa(report::Band& b, int x, int y, int w, const QString& legenda, const char* campo);

    void QuickRepBeforePrint();
    void QRGroup2BeforePrint();
    void DetailBand1BeforePrint();
    void PageFooterBand1BeforePrint();
    void TitleBand1BeforePrint();
    void Tiss_internacaoCalcFields(db::DataSet& ds);
    void Tiss_internacao_itemCalcFields(db::DataSet& ds);
    void devolvePlano();

    TDados& d_;
    ApelidosDaImpressao apelidos_;
    ArgumentosProcedimentosResumo argumentos_;
    std::vector<Coluna> colunas_;
    std::vector<report::Label*> legendas_[3];   // the column captions of each section
    struct CaixaCabecalho {
        report::Label* valor;
        const char* campo;
    };
    std::vector<CaixaCabecalho> caixas_;
    std::vector<std::pair<report::Label*, const char*>> totais_;
    int secao_ = -1;              // the section whose columns print
    int convenioOriginal_ = -1;   // the shared plan as the print found it
};

// The form opened and previewed, as the window's entry does.
void ImprimeGuiaResumoInternacao(TDados& d, const ArgumentosProcedimentosResumo& argumentos);
