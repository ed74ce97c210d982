// Handlers of the record's header that belong to the account side: the TISS attendance
// type check, clearing the authorization date, the header panel's expand button, the
// take-over hint of the search list, and the patient's procedure history.
#include <QCheckBox>
#include <QWidget>

#include "billing/conta/xCadCPSConta.h"
#include "billing/pricing/xPosicionaConvenio.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "reception/record/xRegistroAtendimento.h"

namespace {
namespace WS_UNIDADE {

// Serves the record's header and the patient's history. The history query is prepared once with
// two calculated fields, which a per-row handler then fills from the service table. The header
// handlers work on the shared CPS1 record: one validates the TISS type while the record is being
// edited, another puts it into edit before clearing a date. The remaining ones only touch widgets
// or show a hint.
bool editando(const db::DataSet& d)
{
    return d.state() == db::State::Edit || d.state() == db::State::Insert;
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSConta::criaHistorico()
{
    // The patient's earlier procedure items: header, item, professional, plan.
    db::DataSet& p = *Cad.Procedimentos;
    // One row per item: the inner join drops attendances without items, while the left joins keep
    // rows whose plan or professional is missing. The query is only prepared here; CODIGOPAC must
    // be bound before it is opened.
    p.sql().setLines({"SELECT C.CODIGOCPS, C.A_DATAFAT, C.PRINCIPAL, C.CODIGOPLA, CV.A_NOME AS CONVENIO, "
                      "M.A_NOME AS MEDICO, C.ESPECIALIDADE, I.CODIGOSERV, I.CODIGOAMB, I.QUANTIDADE FROM CPS1 C",
                      "INNER JOIN CPS2 I ON (I.CODIGOCPS2 = C.CODIGOCPS) "
                      "LEFT JOIN CONVENIO CV ON (CV.CONVENIO = C.CONVENIO) LEFT JOIN MEDICOS M ON (M.A_MEDICOS = C.MEDRESP)",
                      "WHERE C.CODIGOPAC = :CODIGOPAC", "ORDER BY C.A_DATAFAT DESC, C.CODIGOCPS DESC"});
    p.addField(QStringLiteral("NOMESERVICO"), db::FieldType::String, 100, db::FieldKind::Calculated);
    p.addField(QStringLiteral("CODAMBSERV"), db::FieldType::String, 20, db::FieldKind::Calculated);
    p.onCalcFields = [this](db::DataSet& d) { ProcedimentosCalcFields(d); };
}

// Runs one query per row calculated, in the dataset's own transaction. A row with no service code,
// or with a code not found in SERVICOS, keeps both calculated fields unset.
void TCad_CPSConta::ProcedimentosCalcFields(db::DataSet& procedimentos)
{
    const db::Field& servico = procedimentos.field(QStringLiteral("CODIGOSERV"));
    if (servico.isNull())
        return;
    db::Statement s(*procedimentos.database(), procedimentos.transaction());
    s.setSql(QStringLiteral("SELECT A_NOME, A_CODAMB FROM SERVICOS WHERE CODIGOSERV = :C"));
    s.param(QStringLiteral("C")).setValue(servico.value());
    s.execute();
    if (!s.next())
        return;
    // Values are read by position, so 0 and 1 must follow the column order of the SELECT above.
    procedimentos.field(QStringLiteral("NOMESERVICO")).setValue(s.value(0));
    procedimentos.field(QStringLiteral("CODAMBSERV")).setValue(s.value(1));
}

// Returns false only when a code was rejected. For example, " 99 " is trimmed to "99"; if the plan
// has KCTPATENDTISS = 1 and the list lacks 99, the field is cleared and the focus hook is skipped.
// An empty code passes.
bool TCad_CPSConta::DBEdit18Exit()
{
    db::DataSet& cps1 = *Dados->CPS1;
    if (WS_UNIDADE::editando(cps1)) {
        // Comes before the test below, which reads KCTPATENDTISS from the current Convenio row.
        posicionaPlano();
        db::Field& tipo = cps1.field(QStringLiteral("TIPOATENDIMENTOTISS"));
        const QString codigo = tipo.asString().trimmed();
        if (Dados->Convenio->field(QStringLiteral("KCTPATENDTISS")).asString() == QLatin1String("1") &&
            !codigo.isEmpty()) {
            db::DataSet& lista = *Cad.TipoAtendimentoTISS;
            if (!lista.active())
                lista.open();
            if (!lista.locate(QStringLiteral("CODIGO"), codigo)) {
                ui::Dialogs::error(QStringLiteral("Valor inválido para o campo"));
                tipo.clear();
                return false;
            }
        }
    }
    if (Ganchos_Conta().DestacaCampoFocado)
        Ganchos_Conta().DestacaCampoFocado(Cad);
    return true;
}

void TCad_CPSConta::SpeedButton55Click()
{
    db::DataSet& cps1 = *Dados->CPS1;
    // The record must be in edit state before a field is changed. The cleared date is not posted
    // here.
    edita(cps1);
    cps1.field(QStringLiteral("DATAAUTORIZA")).clear();
}

void TCad_CPSConta::SpeedButton4Click()
{
    auto* painel = Cad.findChild<QWidget*>(QStringLiteral("Panel11"));
    if (!painel)
        return;
    QWidget* cabecalho = Cad.PanelCPS1;
    // The header area grows or shrinks by the panel's height.
    const int altura = painel->height();
    // isHidden reports the panel's own flag; isVisible would also be false whenever a parent is
    // not shown, and the toggle would go the wrong way.
    const bool mostra = painel->isHidden();
    painel->setVisible(mostra);
    // With a header of 120 and a panel of 40, showing gives 160 and hiding returns to 120. The
    // floor of 0 covers a header shorter than the panel.
    cabecalho->setFixedHeight(std::max(0, cabecalho->height() + (mostra ? altura : -altura)));
}

void TCad_CPSConta::cbApropriarEnter()
{
    auto* apropriar = Cad.findChild<QCheckBox*>(QStringLiteral("cbApropriar"));
    if (apropriar && apropriar->isChecked())
        ui::Dialogs::warning(QStringLiteral("Para se apropriar do CPS basta dá um duplo clique na listagem abaixo"));
}
