// The audit of an account before it is sent: the disallowance type written on the selected
// items, who created and changed an item or a treatment period (and under which closing,
// invoice and custody the period went), the guard of the billing situation, the conference
// and the definitive print that locks the account.
#include <QComboBox>
#include <QDate>

#include "billing/conta/xCadCPSConta.h"
#include "billing/conta/xGradeConta.h"
#include "core/xMostraAuditoria.h"
#include "data/consulta/xConsulta.h"
#include "data/xAuditoriaItem.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xRegistroAtendimento.h"

namespace {
namespace WS_UNIDADE {

QString texto(db::DataSet& d, const char* campo)
{
    return d.field(QString::fromLatin1(campo)).asString();
}

// Gives the first column of the first row, or an invalid QVariant when the query finds nothing,
// which callers can test with isValid(). The map's keys are the parameter names without the colon.
// Further rows are ignored, so a query that may find several must choose its own order.
QVariant primeiro(const QString& sql, const QVariantMap& valores)
{
    // CPS1 lends its connection and transaction, so these lookups read in the same transaction as
    // the open record.
    db::DataSet& base = *Dados->CPS1;
    db::Statement s(*base.database(), base.transaction());
    s.setSql(sql);
    for (auto i = valores.begin(); i != valores.end(); ++i)
        s.param(i.key()).setValue(i.value());
    s.execute();
    return s.next() ? s.value(0) : QVariant();
}

// A code with no matching user gives an empty name, not an error, since an invalid QVariant turns
// into an empty string.
QString nomeUsuario(const QVariant& codigo)
{
    return primeiro(QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :C"), {{"C", codigo}}).toString();
}

}  // namespace WS_UNIDADE
}  // namespace

// ---------------------------------------------------------------- disallowances

void TCad_CPSConta::glosaSelecionados(TGradeConta& grade)
{
    // Both questions come before the list of disallowance types. Leaving that list without a
    // choice drops the two answers, and no item is touched.
    const bool externa = ui::Dialogs::confirm(QStringLiteral("É auditoria Externa?"));
    const bool naoCobra = ui::Dialogs::confirm(QStringLiteral("Negativa a cobrança nos itens da conta também?"));
    TConsulta& c = *CriaConsulta(&Cad);
    c.Label3->setText(QStringLiteral("Glosas"));
    c.TeclaInicial.clear();
    if (c.ShowGlosa() != 1)
        return;
    const int codigo = c.CodigoGlosa();
    db::DataSet& itens = *grade.dataSet();
    // The rows are found again by their keys, as each post may read the list again.
    const QString chave = itens.findField(QStringLiteral("INTER3NO")) ? QStringLiteral("INTER3NO") : QStringLiteral("INDICE");
    QList<QVariant> chaves;
    // All keys are gathered before the first post. The selected row numbers hold only while the
    // list stands as the grid shows it: were rows 2 and 5 selected and the post of row 2 reordered
    // the list, row 5 could be another item.
    for (int linha : grade.linhasSelecionadas())
        itens.readDisplayRow(linha, [&] { chaves << itens.field(chave).value(); });
    // External and internal audits write to separate columns, so an item can carry one type of
    // each and the later audit does not overwrite the other's.
    const QString coluna = externa ? QStringLiteral("GLOSATIPO2") : QStringLiteral("GLOSATIPO");
    for (const QVariant& valor : chaves) {
        itens.locate(chave, valor);
        if (itens.state() == db::State::Browse)
            itens.edit();
        itens.field(coluna).setAsInteger(codigo);
        // Answering no leaves COBRAR as it was; it does not set an item back to being charged.
        if (naoCobra)
            itens.field(QStringLiteral("COBRAR")).setValue(QStringLiteral("N"));
        itens.post();
    }
}

// This and the three handlers below differ in the grid they pass. The grid brings its own dataset
// and selection, and the key field is found from that dataset, so outpatient and inpatient items
// share one routine.
void TCad_CPSConta::AudittiposClick() { glosaSelecionados(*GridProcedimento); }

void TCad_CPSConta::GlosaTipoClick()
{
    glosaSelecionados(*GridMatMed);
    // Opening the list again makes the grid show the rows as stored.
    Dados->CPS3->close();
    Dados->CPS3->open();
}

void TCad_CPSConta::TipoauditClick() { glosaSelecionados(*DBGridInter3); }
void TCad_CPSConta::InluirAuditoria1Click() { glosaSelecionados(*DBGrid32); }

// ---------------------------------------------------------------- audits

QString TCad_CPSConta::TextoAuditoriaPeriodo()
{
    namespace u = WS_UNIDADE;
    db::DataSet& p = *Dados->Inter2;
    // A USER2 of 0 is read as "never changed": no user is looked up and the lines about the last
    // change are left out.
    const int alteracao = p.field(QStringLiteral("USER2")).asInteger();
    const QString criador = u::nomeUsuario(p.field(QStringLiteral("USER1")).value());
    const QString alterador = alteracao != 0 ? u::nomeUsuario(alteracao) : QString();
    const int fatura = p.field(QStringLiteral("FATURANO")).asInteger();
    QString fechamento, nota;
    // Only a number of 1 or more counts as a closing. The same number is the SEQUENCIA by which
    // the fiscal note is looked up, and rows without a note are passed over by the query.
    if (fatura >= 1) {
        fechamento = QStringLiteral("\rFatura: %1").arg(fatura);
        nota = u::primeiro(QStringLiteral("SELECT FIRST 1 NOTAFISCAL FROM FECHAMENTO WHERE SEQUENCIA = :S "
                                          "AND NOTAFISCAL IS NOT NULL"),
                           {{"S", fatura}})
                   .toString();
    }
    const int glosa = p.field(QStringLiteral("FATURAGLOSA")).asInteger();
    // Appended, not assigned, so the line also works for a period that has a disallowance number
    // but no closing.
    if (glosa > 0)
        fechamento += QStringLiteral("\rGlosa: %1").arg(glosa);
    QString custodia;
    // A period can have several protocol rows; ordering by DATA downwards makes the first one the
    // latest, whose owner is shown as the present holder.
    const QVariant dono = u::primeiro(QStringLiteral("SELECT FIRST 1 PROPRIETARIO FROM CPSPROTOCOLO WHERE CODIGOCPS = :C "
                                                     "AND TRATAMENTO = :T ORDER BY DATA DESC"),
                                      {{"C", p.field(QStringLiteral("CODIGOINT")).value()},
                                       {"T", p.field(QStringLiteral("TRATAMENTO")).value()}});
    // With no protocol row the custody line is left out altogether, instead of appearing with an
    // empty name.
    if (dono.isValid())
        custodia = QStringLiteral("\rResponsável pelo prontuário: ") + u::nomeUsuario(dono);
    QString t = QStringLiteral("Responsável pela inclusão:") + criador + QStringLiteral("\rData da Inclusão:") +
                u::texto(p, "DATA1");
    if (alteracao != 0)
        t += QStringLiteral("\rResponsável pela Ult. Alteração:") + alterador + QStringLiteral("\rData da Alteração :") +
             u::texto(p, "DATA2") + fechamento + QStringLiteral("\rNota Fiscal: ") + nota;
    return t + custodia;
}

void TCad_CPSConta::BitBtn9Click()
{
    ui::Dialogs::information(TextoAuditoriaPeriodo());
}

void TCad_CPSConta::BitBtn10Click()
{
    namespace u = WS_UNIDADE;
    db::DataSet& i = *Dados->Inter3;
    // The texts go in by position: the two users, the two dates, then IP and version for each. As
    // they are all strings, the compiler would not notice two of them swapped.
    MostraAuditoria(u::texto(i, "USER1"), u::texto(i, "USER2"), u::texto(i, "DATA1"), u::texto(i, "DATA2"),
                    u::texto(i, "IP"), u::texto(i, "VERSAO"), u::texto(i, "IP1"), u::texto(i, "VERSAO1"));
    ui::Dialogs::information(QStringLiteral("Codigo Interno do Procedimento:") + u::texto(i, "CODIGOSERV") +
                             QStringLiteral("\rImportado Prescrição:") + u::texto(i, "EXAME") +
                             QStringLiteral("\rImportado Intercorrência:") + u::texto(i, "EXAME1"));
}

void TCad_CPSConta::BitBtn11Click()
{
    namespace u = WS_UNIDADE;
    db::DataSet& m = *Dados->Inter32;
    // The braces fill the structure in the order of its members, so a member added or moved there
    // has to be matched here. SAIDA is the one value read as an integer.
    MostraAuditoriaItem(*Dados, {u::texto(m, "USER1"), u::texto(m, "USER2"), u::texto(m, "DATA1"), u::texto(m, "DATA2"),
                                 u::texto(m, "IP"), u::texto(m, "VERSAO"), u::texto(m, "IP1"), u::texto(m, "VERSAO1"),
                                 m.field(QStringLiteral("SAIDA")).asInteger()});
}

void TCad_CPSConta::BitBtn15Click()
{
    Dados->MostraModStatusCPS();
}

// ---------------------------------------------------------------- review state

void TCad_CPSConta::w_SituacaoChange()
{
    // Outside Edit and Insert a change of the list is not treated as a choice to be guarded, since
    // the list can also change when another record is shown.
    db::DataSet& cps1 = *Dados->CPS1;
    const db::State estado = cps1.state();
    if (estado != db::State::Edit && estado != db::State::Insert)
        return;
    // The situation the record's edit action remembered.
    const QString inicial = SituacaoAoEditar;
    // The right "Colocar Guia de Pendente para Normal", read by the record when it opened.
    if (PodeGuiaPendenteNormal || inicial == QLatin1String("0"))
        return;
    // What is refused is the move to the first entry of the list on an existing record. A new
    // record has no earlier situation to protect, and moves to other entries pass. With a starting
    // situation of "1", choosing entry 0 brings the message, and both the field and the list
    // return to "1".
    if (Cad.w_Situacao->currentIndex() != 0 || estado == db::State::Insert)
        return;
    ui::Dialogs::error(QStringLiteral("Atenção você não pode modificar situação"));
    cps1.field(QStringLiteral("A_SITUACAO")).setValue(inicial);
    // The list shows the situation given back: the record's own handler of the same choice
    // then reads it as unchanged (a fixed "1-Pendente" would be taken for the user's choice
    // and stored with a pending note).
    const QSignalBlocker quieto(Cad.w_Situacao);
    // Stays at -1 when no entry carries the old code, and setCurrentIndex(-1) then leaves the list
    // without a selection. The loop stops at the first match.
    int linha = -1;
    for (int i = 0; i < Cad.w_Situacao->count() && linha < 0; ++i)
        if (CodigoDaLista(Cad.w_Situacao->itemText(i)) == inicial.trimmed())
            linha = i;
    Cad.w_Situacao->setCurrentIndex(linha);
}

// Marks the account as checked and nothing more; the lock fields are written only by the
// definitive print in BitBtnRelClick.
void TCad_CPSConta::Action5Execute()
{
    db::DataSet& cps1 = *Dados->CPS1;
    if (cps1.state() == db::State::Browse)
        cps1.edit();
    cps1.field(QStringLiteral("CONFERIDO")).setValue(QStringLiteral("1"));
    cps1.post();
}

void TCad_CPSConta::BitBtnRelClick()
{
    db::DataSet& cps1 = *Dados->CPS1;
    // An account already marked as checked is not asked about again, because the first test fails.
    // Answering no skips the lock but still prints, as the report call stands outside this block.
    if (cps1.field(QStringLiteral("CONFERIDO")).asString() != QLatin1String("1") &&
        ui::Dialogs::ask(QStringLiteral("Impressão definitiva?"), ui::Information)) {
        if (cps1.state() == db::State::Browse)
            cps1.edit();
        cps1.field(QStringLiteral("CONFERIDO")).setValue(QStringLiteral("1"));
        cps1.field(QStringLiteral("TRAVATUDO")).setValue(QStringLiteral("S"));
        // The lock keeps the day and sets the time to midnight, so a print at 15:40 is stored as
        // 00:00 of that day.
        cps1.field(QStringLiteral("TRAVADIA")).setValue(QDateTime(Agora().date(), QTime(0, 0)));
        // The lock is stored before the report is started, so a failing post leaves by its error
        // before anything is printed.
        cps1.post();
    }
    // The report is reached through a hook that may be unset; the button then locks the account
    // without printing.
    if (Ganchos_Conta().Relatorios)
        Ganchos_Conta().Relatorios(Cad);
}
