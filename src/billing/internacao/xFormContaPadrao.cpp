// "Conta Padrão" with its individual-fee check, the audit account and the complete record
// of the account dialog, and the record's run of the standard account without the dialog.
#include <QCheckBox>
#include <QDateEdit>
#include <QTabWidget>

#include "billing/internacao/xFormConta.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "reception/record/xRegistroAtendimento.h"

namespace {
namespace WS_UNIDADE {

// The value is bound, but the table and key column go into the SQL text itself, so callers must
// pass fixed names, as the two calls in the individual-fee check do. The query runs in the billing
// transaction and therefore sees that transaction's own uncommitted changes.
QString nomeDe(const QString& tabela, const QString& chave, const QVariant& valor)
{
    return db::scalar(*Dados->conexoes().Fatura,
                      QStringLiteral("SELECT A_NOME FROM %1 WHERE %2 = :CHAVE").arg(tabela, chave),
                      {{QStringLiteral("CHAVE"), valor}}, Dados->conexoes().TransFatura)
        .toString()
        .trimmed();
}

// The professional bills this plan's inpatient fees himself on the item's day.
bool honorarioIndividual(int medico, int convenio, const QDate& dia)
{
    db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    st.setSql(QStringLiteral("SELECT INTER, Inicio, Fim From DEFPROF4 WHERE A_MEDICOS=:A_MEDICOS AND CONVENIO=:CONVENIO"));
    st.param(QStringLiteral("A_MEDICOS")).setValue(medico);
    st.param(QStringLiteral("CONVENIO")).setValue(convenio);
    st.execute();
    // No row for this professional and plan means there is no individual billing, so the item
    // stays on the account.
    if (!st.next())
        return false;
    // The time of day is dropped so that the limits count as whole days: with Fim on 31 March at
    // 00:00, an item of 31 March at 15:00 is still inside.
    const QDate inicio = st.value(1).toDateTime().date();
    const QDate fim = st.value(2).toDateTime().date();
    // An invalid QDate sorts before real dates, so an empty Inicio would pass the first comparison
    // as an open start. The validity checks refuse that: a period missing either limit covers no
    // day, and an item without a date never matches.
    return st.value(0).toString().trimmed() == QLatin1String("S") && inicio.isValid() && fim.isValid() && dia.isValid() &&
           inicio <= dia && dia <= fim;
}

}  // namespace WS_UNIDADE
}  // namespace

// Works in two passes. The first collects the ticked periods from Tratamentos, the second moves
// the shared Inter2 through them and asks about each item of Inter3 that the professional bills
// himself. An accepted item gets COBRAR = 'H'. w_PreviewClick runs this before it reads the
// choices it prints from.
void TFormConta::checagemHonorarioIndividual()
{
    namespace u = WS_UNIDADE;
    // The values are copied out of the row, so the Tratamentos cursor can go back to its place
    // before the questions begin.
    struct Periodo {
        int inter2no, tratamento, convenio;
        QString nome;
    };
    std::vector<Periodo> abertos;
    db::DataSet& t = *Tratamentos;
    const db::Bookmark aqui = t.bookmark();
    t.disableControls();
    // A period takes part when it is ticked, has FATURANO 0 and has no end date yet.
    for (t.first(); !t.eof(); t.next())
        if (t.field(QStringLiteral("MARCADO")).asString() == QLatin1String("S") &&
            t.field(QStringLiteral("FATURANO")).asInteger() == 0 && t.field(QStringLiteral("A_DATAFIM")).isNull())
            abertos.push_back({t.field(QStringLiteral("INTER2NO")).asInteger(), t.field(QStringLiteral("TRATAMENTO")).asInteger(),
                               t.field(QStringLiteral("CONVENIO")).asInteger(), t.field(QStringLiteral("NOME")).asString()});
    if (aqui && t.bookmarkValid(aqui))
        t.gotoBookmark(aqui);
    // Must stay above the early return, or a list without matching periods would leave its
    // controls disabled.
    t.enableControls();
    if (abertos.empty())
        return;

    // The shared items follow the shared period dataset: each open period in turn, then
    // the period it stood on again.
    db::DataSet& inter2 = *Dados->Inter2;
    db::DataSet& inter3 = *Dados->Inter3;
    // Stays null when Inter2 was closed or empty; Volta then has no row to return to.
    const QVariant periodoAntes = inter2.active() && !inter2.isEmpty() ? inter2.field(QStringLiteral("INTER2NO")).value() : QVariant();
    if (!inter2.active())
        inter2.open();
    struct Volta {
        db::DataSet& ds;
        QVariant chave;
        // Being a destructor, this runs on each way out of the function, after the final refresh
        // and total, which still run on the last period visited.
        ~Volta()
        {
            if (!chave.isNull() && ds.active())
                ds.locate(QStringLiteral("INTER2NO"), chave);
        }
    } volta{inter2, periodoAntes};
    bool alterou = false;
    for (const Periodo& p : abertos) {
        // Without this skip, Inter3 would go on showing another period's items and they would be
        // checked against the wrong plan.
        if (!inter2.locate(QStringLiteral("INTER2NO"), p.inter2no))
            continue;
        if (!inter3.active())
            inter3.open();
        for (inter3.first(); !inter3.eof(); inter3.next()) {
            // Items already moved are not asked about again at the next preview. A refused item
            // is, because the refusal is not stored.
            if (inter3.field(QStringLiteral("COBRAR")).asString() == QLatin1String("H"))
                continue;
            const int medico = inter3.field(QStringLiteral("A_MEDICOS")).asInteger();
            // A null date becomes an invalid QDate, which honorarioIndividual() answers with
            // false.
            const QDate dia = inter3.field(QStringLiteral("A_DATA")).isNull()
                                  ? QDate()
                                  : inter3.field(QStringLiteral("A_DATA")).asDateTime().date();
            if (!u::honorarioIndividual(medico, p.convenio, dia))
                continue;
            const QString texto =
                QStringLiteral("Favor emitir Guia de Honorário Individual para o Profissinal abaixo:\r") +
                QStringLiteral("Tratamento: ") + p.nome + QStringLiteral("\r") + QStringLiteral("Profissional: ") +
                QString::number(medico) + QStringLiteral(" - ") + u::nomeDe(QStringLiteral("MEDICOS"), QStringLiteral("A_MEDICOS"), medico) +
                QStringLiteral("\r") + QStringLiteral("Procedimento: ") + inter3.field(QStringLiteral("CODIGOAMB")).asString() +
                QStringLiteral(" - ") +
                u::nomeDe(QStringLiteral("SERVICOS"), QStringLiteral("CODIGOSERV"), inter3.field(QStringLiteral("CODIGOSERV")).value()) +
                QStringLiteral("\r") + QStringLiteral("Deseja trocar item da conta, para ser cobrando pelo Profissional?");
            if (!ui::Dialogs::ask(texto, ui::Warning))
                continue;
            // "H" is no choice of the item's own charge field (S or N), so the move is
            // written as one statement; the period's total follows by its trigger.
            const QVariant item = inter3.field(QStringLiteral("INTER3NO")).value();
            Dados->ExecutaSQL(QStringLiteral("UPDATE INTER3 SET COBRAR = 'H' WHERE INTER3NO = :INTER3NO"),
                              {{QStringLiteral("INTER3NO"), item}});
            inter3.refresh();
            // The refresh can move the cursor. Returning to the same key lets next() continue from
            // this item instead of skipping or repeating some.
            inter3.locate(QStringLiteral("INTER3NO"), item);
            alterou = true;
        }
    }
    // Reloading the periods and totals once after the loop is enough, however many items moved,
    // and it keeps Inter2 from being refreshed while the loop depends on its position.
    if (alterou) {
        inter2.refresh();
        Dados->CalculaTotalCPS();
    }
}

void TFormConta::w_PreviewClick()
{
    // Drops the mark left by a TISS menu that was opened and closed without a choice. The booking
    // is marked below, and the request item is left alone on this path.
    menuPendente_ = false;
    const EscolhasContaInternacao antes = Escolhas();
    // Nothing changes for an account that will not print.
    if (antes.selecao.periodos.isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Primeiro é necessário selecionar um tratamento"));
        return;
    }
    const db::Field& marcacao = Dados->CPS1->field(QStringLiteral("MARCACAO"));
    // IS DISTINCT FROM treats null as a value: a booking with FEITO null is updated, while one
    // already at '1' is not written again.
    if (!marcacao.isNull() && marcacao.asInteger() != 0)
        Dados->ExecutaSQL(QStringLiteral("UPDATE MARCACIRURGIA SET FEITO = '1' WHERE NUMERO = :NUMERO AND FEITO IS DISTINCT FROM '1'"),
                          {{QStringLiteral("NUMERO"), marcacao.asInteger()}});
    checagemHonorarioIndividual();
    LimparTratamento = QStringLiteral("N");
    if (Dados->Inter4 && Dados->Inter4->active()) {
        Dados->Inter4->close();
        Dados->Inter4->open();
    }
    // Read a second time because the individual-fee check may have changed items since the first
    // reading, which served the empty-selection test.
    const EscolhasContaInternacao escolhas = Escolhas();
    const GanchosContaInternamento& g = Ganchos_ContaInternamento();
    // The window title works as a mode switch here. Rewording it at the place where it is set
    // would send the plain account down the ContaGlosa path unless ckb_cpadrao is ticked.
    const bool plana = windowTitle() == QLatin1String("Imprimindo Conta de Internamento...") || ckb_cpadrao->isChecked();
    if (plana) {
        if (g.ContaPadrao) {
            std::unique_ptr<report::Report> ficha = g.ContaPadrao(escolhas);
            // With "prepare" the report is kept for ContaDoRegistro to hand over. Otherwise it is
            // destroyed at the end of this block.
            if (escolhas.opcoes.arquivo == QLatin1String("prepare"))
                FichaPreparada = std::move(ficha);
        }
    } else {
        QString ocultar = QStringLiteral("N");
        BuscaParametro(QStringLiteral("OcultarJustificativaGlosa"), ocultar);
        // The question appears only when the parameter is "S". With "N" the first test is already
        // true, and the justifications are shown without asking.
        const bool justificativas = ocultar.trimmed() != QLatin1String("S") ||
                                    ui::Dialogs::confirm(QStringLiteral("Deseja exibir Justificativa?"));
        if (g.ContaGlosa)
            g.ContaGlosa(escolhas, justificativas);
    }
    SalvarArquivo.clear();
}

void TFormConta::ContaAuditoriaClick()
{
    if (CheckBox3->isChecked()) {
        CheckBox3->setChecked(false);
        PageControl1->setCurrentIndex(0);
        w_Data1->setFocus();
        ui::Dialogs::warning(QStringLiteral("é necessário selecionar o período dos itens lançados em conta. Antes de imprimir a conta "
                                            "da auditoria.\rO sistema fez isso automaticamente. Favor checar o intervalo"));
    }
    const EscolhasContaInternacao escolhas = Escolhas();
    gravaMenuTISS();
    if (Ganchos_ContaInternamento().ContaAuditoria)
        Ganchos_ContaInternamento().ContaAuditoria(escolhas.selecao.codigocps, escolhas.selecao.tratamentos, w_Data1->date(),
                                                   w_Data2->date());
}

void TFormConta::ProntuarioCompletoClick()
{
    gravaMenuTISS();
    Dados->ProntuarioDigitalNS = false;
    // The hook takes no arguments, so shared state such as this list has to be reset before the
    // call.
    if (RegistroAtendimento* registro = RegistroAtendimento::Aberto())
        registro->memRequisicaoNS = QStringList();
    if (Ganchos_ContaInternamento().ProntuarioCompleto)
        Ganchos_ContaInternamento().ProntuarioCompleto();
}

// Plays the dialog's steps in order: activate, tick the periods, preview, close. A report comes
// back only when arquivo is "prepare" and the plain account ran; otherwise the result is null.
std::unique_ptr<report::Report> TFormConta::ContaDoRegistro(const QString& arquivo)
{
    LimparTratamento = QStringLiteral("S");
    FormActivate();
    MarcarTodosClick();
    SalvarArquivo = arquivo;
    // Clears any earlier report, so a preview that stops early cannot return the previous one.
    FichaPreparada.reset();
    w_PreviewClick();
    // The dialog was never shown, so nothing closes it: the company goes back here.
    FormClose();
    // A member is not moved implicitly on return. The explicit move passes ownership to the caller
    // and leaves FichaPreparada empty.
    return std::move(FichaPreparada);
}
