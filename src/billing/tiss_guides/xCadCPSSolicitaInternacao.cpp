// The record's admission request command: which request it prints and what it changes
// for the print only.
#include <QDate>

#include "billing/tiss_guides/xCadCPSGuias.h"
#include "billing/tiss_guides/xConfereGuia.h"
#include "data/atendimento/xEmpresaDeVolta.h"
#include "billing/tiss_guides/xProntuarioGuias.h"
#include "billing/tiss_guides/xSaidaGuiaTiss.h"
#include "billing/tiss_guides/x_FichaTissSolInternacao.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// The account print button, off for the print and on again on every path.
class ContaMedicaDesligada {
public:
    explicit ContaMedicaDesligada(ProntuarioGuias& p) : p_(p) { p_.desabilitaContaMedica(); }
    ~ContaMedicaDesligada() { p_.habilitaContaMedica(); }
    ContaMedicaDesligada(const ContaMedicaDesligada&) = delete;
    ContaMedicaDesligada& operator=(const ContaMedicaDesligada&) = delete;

private:
    ProntuarioGuias& p_;
};

// The attendance's newest admission ("1") or extension ("2") request; 0 when none.
int solicitacaoInternacao(TDados& d, const QVariant& codigocps)
{
    db::Statement q(*d.conexoes().Fatura, d.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT FIRST 1 NUMERO FROM SOLICITAGUIA\n"
                            "WHERE CODIGOCPS = :CODIGOCPS AND TIPOGUIA IN (1, 2) ORDER BY NUMERO DESC"));
    q.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    q.execute();
    if (!q.next())
        return 0;
    const int numero = q.value(0).toInt();
    q.close();
    return numero;
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSGuias::BSolicitacaodeInternaaoTISS1Click()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps = *d_.CPS1;
    d_.FixaPaciente(cps.field(QStringLiteral("CODIGOPAC")).asString());
    if (!ConfereAtendimentoGuia(d_, p_, ComandoGuia::SolicitaInternacao))
        return;
    EmpresaDeVolta empresa(d_);
    // The plan's company whenever the plan names one, 0 included.
    const QString daEmpresa = d_.Convenio->field(QStringLiteral("EMPRESA")).asString().trimmed();
    if (!daEmpresa.isEmpty())
        d_.MudaEmpresa(daEmpresa.toInt());
    TFicha_TissSolInternacao ficha(d_);
    const QDate fat = cps.field(QStringLiteral("A_DATAFAT")).asDateTime().date();
    ficha.w_DataFat->caption = ui::Dialogs::inputBox(QStringLiteral("Informe a Data da Internação"), QStringLiteral("Data"),
                                                     fat.isValid() ? fat.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    ficha.SelecionaSolicitacao(solicitacaoInternacao(d_, cps.field(QStringLiteral("CODIGOCPS")).value()));
    // A taller procedure line for this print (the form lives for it alone).
    ficha.band(QStringLiteral("DetailBand1"))->height = 27.8;
    ContaMedicaDesligada conta(p_);
    SaidaGuiaTiss()(ficha, p_.enviaImpressora());
}
