/*
 * Charges one requested exam to the patient's account at most once and marks the request row with
 * the item's number. CobraExameUmaVez locks the request row, has one of two routines post the item
 * (CPS2 for an attendance, Inter3 for an admission), then writes the number to CPSIMPOR and
 * commits. Lock, item and mark share the transaction of the item's dataset. Refusals travel as
 * exceptions, so they bypass the commit and end in one place that cancels the pending row and
 * builds the message.
 */
#include "data/xCobrancaExame.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// The name is put into the SQL text, where a parameter cannot stand, so it is taken from these
// fixed words. The last return serves a value outside the enum.
const char* tabelaDe(OrigemExame o)
{
    switch (o) {
    case OrigemExame::NotaMed3: return "NOTAMED3";
    case OrigemExame::Exames2: return "EXAMES2";
    case OrigemExame::CPS6: return "CPS6";
    }
    return "NOTAMED3";
}

// A refusal whose reason is already in the user's words.
struct Recusa {
    // When empty, the user gets the general message without a reason line.
    QString motivo;
};

// Keeps a time of day on the fixed date 30/12/1899, so that only the time carries meaning.
QDateTime horaDoDia(const QTime& t)
{
    return QDateTime(QDate(1899, 12, 30), t);
}

// Posts the item in CPS2 and returns its INDICE. It moves the shared CPS1 if that stands
// elsewhere, and does not move it back.
qint64 lancaNoAtendimento(TDados& d, const ExameACobrar& e)
{
    // The shared items follow the shared attendance, whose rules fill the item's own.
    db::DataSet& cps1 = *d.CPS1;
    if (!cps1.active() || cps1.isEmpty() || cps1.field(QStringLiteral("CODIGOCPS")).asInteger() != e.atendimento)
        d.PosicionaNaChave(cps1, e.atendimento);
    // Checked again because positioning may find nothing; without this the item could land on
    // another patient's attendance.
    if (cps1.isEmpty() || cps1.field(QStringLiteral("CODIGOCPS")).asInteger() != e.atendimento)
        throw Recusa{};
    db::DataSet& itens = *d.CPS2;
    if (!itens.active())
        itens.open();
    const QDateTime quando = e.data.isValid() ? e.data : QDateTime::currentDateTime();
    itens.append();
    // With momentoDasRegras set, date, hour and GRUPOSUS are not written here, and the row keeps
    // what it has after the append.
    if (!e.momentoDasRegras) {
        itens.field(QStringLiteral("DATA")).setValue(QDateTime(quando.date(), QTime(0, 0)));
        itens.field(QStringLiteral("HORA")).setValue(horaDoDia(quando.time()));
        itens.field(QStringLiteral("GRUPOSUS")).setValue(e.grupoSUS.isEmpty() ? QVariant() : QVariant(e.grupoSUS));
    }
    itens.field(QStringLiteral("CODIGOAMB")).setValue(e.codigoAMB);
    if (e.medico > 0)
        itens.field(QStringLiteral("A_MEDICOS")).setValue(e.medico);
    // A quantity of 1 is not written, leaving the value the new row already has.
    if (e.quantidade != 1)
        itens.field(QStringLiteral("QUANTIDADE")).setValue(e.quantidade);
    // The caller's extra columns come last, so they win over values set above for the same column.
    for (auto it = e.colunas.cbegin(); it != e.colunas.cend(); ++it)
        itens.field(it.key()).setValue(it.value());
    itens.post();
    // Read after the post, while the dataset still stands on the new row.
    return itens.field(QStringLiteral("INDICE")).asLargeInt();
}

// Posts the item in Inter3 and returns its INTER3NO. The open period and the catalogue row are
// found before the append, so a refusal for either leaves no half-filled row.
qint64 lancaNoInternamento(TDados& d, const ExameACobrar& e)
{
    db::DataSet& inter2 = *d.Inter2;
    db::DataSet& inter3 = *d.Inter3;
    db::Database& banco = *inter3.database();
    db::Transaction* tr = inter3.transaction();
    // The period to charge is the one with the lowest INTER2NO that has no end date and no
    // invoice, where a null FATURANO counts as 0. An empty map means there is none.
    const QVariantMap periodo = [&] {
        db::Statement q(banco, tr);
        q.setSql(QStringLiteral("SELECT FIRST 1 INTER2NO, TRATAMENTO FROM INTER2\n"
                                "WHERE CODIGOINT = :C AND A_DATAFIM IS NULL AND COALESCE(FATURANO, 0) = 0\n"
                                "ORDER BY INTER2NO"));
        q.param(QStringLiteral("C")).setValue(e.atendimento);
        q.execute();
        QVariantMap r;
        if (q.next())
            r = {{QStringLiteral("INTER2NO"), q.value(0)}, {QStringLiteral("TRATAMENTO"), q.value(1)}};
        q.close();
        return r;
    }();
    if (periodo.isEmpty())
        throw Recusa{QStringLiteral(
            "Não existe tratamento na conta de internamento favor entrar em contato com o faturamento!")};
    // The item carries its catalogue row in the plan's procedure table (else its fee
    // table) and the table's currency, for the account's pricing to take up.
    db::Statement s(banco, tr);
    // COALESCE takes the code's row in the plan's TABHON and, failing that, its row in TABTAXA.
    // With neither, the first column is null and the charge is refused below.
    s.setSql(QStringLiteral(
        "SELECT COALESCE((SELECT FIRST 1 S.CODIGOSERV FROM SERVICOS S WHERE S.A_CODAMB = :A AND S.TABELA = C.TABHON),\n"
        "                (SELECT FIRST 1 S.CODIGOSERV FROM SERVICOS S WHERE S.A_CODAMB = :A AND S.TABELA = C.TABTAXA)),\n"
        "       C.MOETABHON\n"
        "FROM CPS1 A INNER JOIN CONVENIO C ON (C.CONVENIO = A.CONVENIO) WHERE A.CODIGOCPS = :CPS"));
    s.param(QStringLiteral("A")).setValue(e.codigoAMB);
    s.param(QStringLiteral("CPS")).setValue(e.atendimento);
    s.execute();
    const bool achou = s.next();
    const QVariant servico = achou ? s.value(0) : QVariant();
    // Currency 1 is used when the plan names none.
    const int moeda = achou && !s.value(1).isNull() ? s.value(1).toInt() : 1;
    s.close();
    if (servico.isNull())
        throw Recusa{QStringLiteral("Procedimento/Taxa não Cadastrado!")};

    if (!inter2.active())
        inter2.open();
    // Inter2 has to stand on the chosen period before the item is appended; finding it in the list
    // already open avoids a reload.
    if (!inter2.locate(QStringLiteral("INTER2NO"), periodo.value(QStringLiteral("INTER2NO")))) {
        // The shared period list stands on another attendance: the period's own row.
        inter2.close();
        inter2.param(QStringLiteral("CODIGOCPS")).setValue(e.atendimento);
        inter2.open();
        if (!inter2.locate(QStringLiteral("INTER2NO"), periodo.value(QStringLiteral("INTER2NO"))))
            throw Recusa{QStringLiteral(
                "Não existe tratamento na conta de internamento favor entrar em contato com o faturamento!")};
    }
    if (!inter3.active())
        inter3.open();
    const QDateTime quando = e.data.isValid() ? e.data : QDateTime::currentDateTime();
    inter3.append();
    inter3.field(QStringLiteral("CODIGOINT")).setValue(e.atendimento);
    inter3.field(QStringLiteral("TRATAMENTO")).setValue(periodo.value(QStringLiteral("TRATAMENTO")));
    inter3.field(QStringLiteral("A_DATA")).setValue(quando);
    inter3.field(QStringLiteral("A_HORA")).setValue(horaDoDia(quando.time()));
    if (e.medico > 0)
        inter3.field(QStringLiteral("A_MEDICOS")).setValue(e.medico);
    // Set before the null tests below, because setting the code may already fill the catalogue
    // row, currency and value.
    inter3.field(QStringLiteral("CODIGOAMB")).setValue(e.codigoAMB);
    // The catalogue row and currency the code's pricing chose stand; without the account's
    // rules the plan's procedure table gives them.
    if (inter3.field(QStringLiteral("CODIGOSERV")).isNull())
        inter3.field(QStringLiteral("CODIGOSERV")).setValue(servico);
    if (inter3.field(QStringLiteral("A_CODMOE")).isNull())
        inter3.field(QStringLiteral("A_CODMOE")).setValue(moeda);
    inter3.field(QStringLiteral("QUANTIDADE")).setValue(e.quantidade);
    // The account's rules priced the code; an account without them takes no value.
    if (inter3.field(QStringLiteral("VALOR")).isNull())
        inter3.field(QStringLiteral("VALOR")).setValue(0.0);
    inter3.field(QStringLiteral("CODIGO")).setValue(d.UsuarioLogado());
    // Applied after the defaults and just before the post, so a column given by the caller
    // replaces even the user or the value.
    for (auto it = e.colunas.cbegin(); it != e.colunas.cend(); ++it)
        inter3.field(it.key()).setValue(it.value());
    inter3.post();
    return inter3.field(QStringLiteral("INTER3NO")).asLargeInt();
}

// Cancels just when a row is pending, so it can be called wherever the failure happened, even
// before the append.
void cancelaPendente(db::DataSet* ds)
{
    if (ds && (ds->state() == db::State::Insert || ds->state() == db::State::Edit))
        ds->cancel();
}

}  // namespace WS_UNIDADE
}  // namespace

// Types 3 and 9 are charged to the admission account and any other number to the attendance.
ContaDoExame ContaPeloTipoAtendimento(int tipo)
{
    return tipo == 3 || tipo == 9 ? ContaDoExame::Internamento : ContaDoExame::Atendimento;
}

QString MensagemExameNaoLancado(const QString& codigo, const QString& motivo)
{
    QString texto = QStringLiteral("O exame ") + codigo +
                    QStringLiteral(" foi solicitado, mas não foi lançado na conta do atendimento.");
    if (!motivo.isEmpty())
        texto += QStringLiteral("\r") + motivo;
    return texto;
}

// Returns a result for the failures it catches instead of throwing. The caller must pass the
// account that fits the attendance, since it decides both the dataset and the transaction.
Cobranca CobraExameUmaVez(TDados& d, const ExameACobrar& exame, ContaDoExame conta, bool mostraFalha)
{
    namespace x = WS_UNIDADE;
    const QString tabela = QString::fromLatin1(x::tabelaDe(exame.origem));
    db::DataSet& itens = conta == ContaDoExame::Internamento ? *d.Inter3 : *d.CPS2;
    db::Database& banco = *itens.database();
    // Taken from the item's dataset so that the lock, the post and the mark succeed or fail
    // together. On another transaction an item could stay without its mark and be charged again.
    db::Transaction& tr = *itens.transaction();
    Cobranca c;
    QString motivo;
    try {
        db::UnitOfWork unidade(tr);
        // The row held for this transaction: a second workstation charging the same row
        // waits for this one, then finds it charged.
        db::Statement le(banco, &tr);
        le.setSql(QStringLiteral("SELECT CPSIMPOR FROM %1 WHERE SEQUENCIA = :K WITH LOCK").arg(tabela));
        le.param(QStringLiteral("K")).setValue(exame.linha);
        le.execute();
        // No row with that SEQUENCIA: there is nothing to lock or mark, so nothing is charged.
        if (!le.next())
            throw x::Recusa{};
        const QVariant ja = le.value(0);
        le.close();
        // Already charged is a success: with CPSIMPOR at 512 the result is JaCobrado with item 512
        // and no new item. The commit ends the unit that holds the row.
        if (!ja.isNull()) {
            unidade.commit();
            c.resultado = ResultadoCobranca::JaCobrado;
            c.item = ja.toLongLong();
            return c;
        }
        const qint64 item = conta == ContaDoExame::Internamento ? x::lancaNoInternamento(d, exame)
                                                                 : x::lancaNoAtendimento(d, exame);
        // Without a positive number there would be nothing to write in CPSIMPOR, and the next call
        // would charge again.
        if (item <= 0)
            throw x::Recusa{};
        const int ligados = db::exec(
            banco, QStringLiteral("UPDATE %1 SET CPSIMPOR = :I WHERE SEQUENCIA = :K AND CPSIMPOR IS NULL").arg(tabela),
            {{QStringLiteral("I"), item}, {QStringLiteral("K"), exame.linha}}, &tr);
        // Exactly one row must take the mark. With 0 the item would have no link to its request,
        // so the throw skips the commit.
        if (ligados != 1)
            throw x::Recusa{};
        unidade.commit();
        c.resultado = ResultadoCobranca::Cobrado;
        c.item = item;
        return c;
    } catch (const x::Recusa& r) {
        // Recusa has no base class, so the std::exception handler further down would not catch it.
        motivo = r.motivo;
    } catch (const db::Abort&) {
        // The item's rule showed why.
    } catch (const db::EngineError& e) {
        motivo = e.text();
    } catch (const std::exception& e) {
        motivo = QString::fromUtf8(e.what());
    }
    // The shared dataset would otherwise stay in insert state with the refused item, which a later
    // post could write.
    x::cancelaPendente(&itens);
    c.resultado = ResultadoCobranca::Recusado;
    c.mensagem = MensagemExameNaoLancado(exame.codigoAMB, motivo);
    // With mostraFalha false no box appears, and the caller finds the same text in mensagem.
    if (mostraFalha)
        ui::Dialogs::error(c.mensagem);
    return c;
}
