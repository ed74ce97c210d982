// The rules of an admission's bed moves: rights, the discharged attendance, the last move
// that keeps a bed, defaults and stamps, the date and bed checks, the commit after each
// change, the loading steps, the reorganisation of the chain and the deletion.
#include "inpatient/beds/xSinteseTransf.h"
#include "inpatient/beds/xColocacaoLeito.h"

#include "core/xParametros.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Enforces the rules of an admission's chain of moves through events of the Inter4 dataset, and
// repairs the chain on loading, on request and after a deletion. Inserts and edits pass the rights
// and discharge checks, the field checks and the stamps; each successful post then commits and
// reloads the moves. Routines that change several moves therefore work from a list taken
// beforehand and find each row again by its key. The deletion of the newest move runs its own
// statements in one transaction, because the beds must change together with it.
const QDate diaDasHoras(1899, 12, 30);

// Time fields carry the fixed day 30 December 1899, the zero day of Delphi dates, so 14:30 is
// stored as that day at 14:30. Readers take only the time part.
QDateTime comoHora(const QTime& t)
{
    return QDateTime(diaDasHoras, t);
}

QDateTime comoData(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

// User code 1 is the master: rights are not checked for it, and several refusals become mere
// warnings.
bool mestre()
{
    return Dados->UsuarioLogado() == 1;
}

db::Database& banco()
{
    return *Dados->conexoes().Fatura;
}

db::Transaction& transacao()
{
    return *Dados->conexoes().TransFatura;
}

}  // namespace WS_UNIDADE
}  // namespace

// Needs Inter4 with its DATA and LEITO fields present, since the field checks are attached to them
// directly. From then on, every insert, edit, post or delete made through the dataset runs these
// rules, including the automatic ones.
void TSinteseTransf::ligaRegras()
{
    Inter4->beforeInsert = [this](db::DataSet&) { Inter4BeforeInsert(); };
    Inter4->afterInsert = [this](db::DataSet&) { Inter4AfterInsert(); };
    Inter4->beforeEdit = [this](db::DataSet&) { Inter4BeforeEdit(); };
    Inter4->beforeDelete = [this](db::DataSet&) { Inter4BeforeDelete(); };
    Inter4->beforePost = [this](db::DataSet&) { Inter4BeforePost(); };
    Inter4->afterPost = [this](db::DataSet&) { Inter4AfterPost(); };
    // A delete through the dataset is committed at once and the list read again, as after a post.
    Inter4->afterDelete = [this](db::DataSet&) {
        WS_UNIDADE::transacao().commitWork();
        abreMovimentos();
    };
    Inter4->field(QStringLiteral("DATA")).onValidate = [this](db::Field& f) { DATAValidate(f); };
    Inter4->field(QStringLiteral("LEITO")).onValidate = [this](db::Field& f) { LEITOValidate(f); };
}

// The discharge is read from the header in Paciente, so that header must belong to the same
// admission as the moves. A closed or empty header counts as not discharged.
bool TSinteseTransf::altaDada() const
{
    return Paciente->active() && !Paciente->isEmpty() && !Paciente->field(QStringLiteral("DATASAIDA")).isNull();
}

// The column names the right: INCLUIR, ALTERAR or EXCLUIR. Passing the general access check is not
// enough: the row in Dados->Acesso must also belong to the logged-in user and hold "S" in that
// column. A missing row or column counts as no right.
void TSinteseTransf::checaDireito(const QString& coluna)
{
    if (WS_UNIDADE::mestre())
        return;
    bool pode = VerificaAcesso(QStringLiteral("Sintese de Transferência"), 2, 2, 0, QStringLiteral("F"));
    if (pode) {
        db::DataSet* a = Dados->Acesso;
        db::Field* f = a && a->active() && !a->isEmpty() ? a->findField(coluna) : nullptr;
        pode = f && a->field(QStringLiteral("OPERADOR")).asInteger() == Dados->UsuarioLogado()
               && f->asString().trimmed() == QLatin1String("S");
    }
    if (!pode)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Você não tem acesso para executar essa ação."));
}

// A discharged admission takes no new move, not even from the master user, who may still edit or
// delete after a warning.
void TSinteseTransf::Inter4BeforeInsert()
{
    checaDireito(QStringLiteral("INCLUIR"));
    if (altaDada())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Paciente se encontra de Alta impossível Incluir"));
}

// These are starting values only: the automatic first move overwrites date and time with those of
// the admission. Both stamps start equal, while A_CODIGO stays unset, which is how the audit tells
// an unedited move.
void TSinteseTransf::Inter4AfterInsert()
{
    const QDateTime agora = QDateTime::currentDateTime();
    db::DataSet& m = *Inter4;
    m.field(QStringLiteral("CODIGOINT")).setValue(codigocps_);
    m.field(QStringLiteral("DATA")).setValue(WS_UNIDADE::comoData(agora.date()));
    m.field(QStringLiteral("HORA")).setValue(WS_UNIDADE::comoHora(agora.time()));
    m.field(QStringLiteral("CODIGO")).setValue(Dados->UsuarioLogado());
    m.field(QStringLiteral("DATAUSER1")).setValue(agora);
    m.field(QStringLiteral("DATAUSER2")).setValue(agora);
}

// Runs before the row enters edit state, so a refusal leaves nothing to cancel. After a discharge
// the master user is warned and goes on; for others the abort stops the edit.
void TSinteseTransf::Inter4BeforeEdit()
{
    checaDireito(QStringLiteral("ALTERAR"));
    if (altaDada()) {
        ui::Dialogs::warning(QStringLiteral("Paciente se encontra de Alta impossível Alterar"));
        if (!WS_UNIDADE::mestre())
            throw db::Abort();
    }
}

// Kept apart from the dataset event because ExcluirMovimento deletes by its own statement, which
// fires no event, and must call these checks itself. The last check reads the current row.
void TSinteseTransf::checaExclusao()
{
    checaDireito(QStringLiteral("EXCLUIR"));
    if (altaDada()) {
        ui::Dialogs::warning(QStringLiteral("Paciente se encontra de Alta impossível Excluir"));
        if (!WS_UNIDADE::mestre())
            throw db::Abort();
    }
    // The only move left may be deleted only when it names no bed.
    if (Inter4->recordCount() == 1 && Inter4->field(QStringLiteral("LEITO")).asInteger() != 0)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("É necessário pelo menos um leito transitado para o tipo de "
                                                      "atendimento\rimpossível Excluir"));
}

void TSinteseTransf::Inter4BeforeDelete()
{
    checaExclusao();
}

// Stamps the user and time of an edit, then compares the calendar dates of entry and exit. An
// entry on the 10th with an exit on the 9th is stopped, except for the master user, who is only
// warned. A move without either date has nothing to compare.
void TSinteseTransf::Inter4BeforePost()
{
    db::DataSet& m = *Inter4;
    if (m.state() == db::State::Edit) {
        m.field(QStringLiteral("A_CODIGO")).setValue(Dados->UsuarioLogado());
        m.field(QStringLiteral("DATAUSER2")).setValue(QDateTime::currentDateTime());
    }
    const db::Field& fim = m.field(QStringLiteral("DATAFIM"));
    const db::Field& inicio = m.field(QStringLiteral("DATA"));
    if (fim.isNull() || inicio.isNull() || inicio.asDateTime().date() <= fim.asDateTime().date())
        return;
    ui::Dialogs::warning(QStringLiteral("Data de Saida menor que data de Entrada!\rData Entrada : ")
                         + inicio.asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"))
                         + QStringLiteral("\rData Saída : ") + fim.asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    if (!WS_UNIDADE::mestre())
        throw db::Abort();
}

void TSinteseTransf::Inter4AfterPost()
{
    // The key returned by the insert is preferred, with the field's own value as the fallback; the
    // reload uses it to come back to the same move.
    const QVariant chave = Inter4->returnedValues().value(QStringLiteral("INTER4NO"),
                                                          Inter4->field(QStringLiteral("INTER4NO")).value());
    WS_UNIDADE::transacao().commitWork();
    abreMovimentos(chave);
}

void TSinteseTransf::DATAValidate(db::Field& f)
{
    // Only a date before today raises the question, with No as the default answer. The automatic
    // first move is exempt because it takes the admission's date, which is often in the past.
    if (primeiroAutomatico_ || f.isNull() || f.asDateTime().date() >= QDate::currentDate())
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Data informada esta menor que Atual.\rDeseja continuar"), ui::Confirmation,
                          ui::Button::No))
        throw db::Abort();
}

void TSinteseTransf::LEITOValidate(db::Field& f)
{
    // Bed 0 means no bed, so there is nothing to check and the ward stays as it is.
    const int leito = f.asInteger();
    if (leito == 0)
        return;
    db::Statement q(WS_UNIDADE::banco(), &WS_UNIDADE::transacao());
    q.setSql(QStringLiteral("SELECT A_ATIVO, A_GRUPO FROM LEITOS WHERE LEITO = :LEITO"));
    q.param(QStringLiteral("LEITO")).setValue(leito);
    q.execute();
    QVariant ala;
    if (q.next()) {
        const QString ativo = q.value(0).toString().trimmed();
        ala = q.value(1);
        q.close();
        if (ativo == QLatin1String("N"))
            ui::Dialogs::refuse(ui::Information, QStringLiteral("Leito desativado"));
    }
    // Occupation is checked only for a move the user inserts. Edits and the automatic first move
    // skip it; the latter merely records the bed the admission already names. The admission itself
    // does not count as an occupant of the bed.
    if (Inter4->state() == db::State::Insert && !primeiroAutomatico_) {
        db::Statement o(WS_UNIDADE::banco(), &WS_UNIDADE::transacao());
        o.setSql(QStringLiteral("SELECT FIRST 1 O.CODIGOCPS, P.A_NOME FROM OCUPLEITO2020(:HOJE, 'N') O "
                                "LEFT JOIN PACIENTE P ON (P.CODIGOPAC = O.CODIGOPAC) "
                                "WHERE O.CODLEITO = :LEITO AND O.CODIGOCPS IS NOT NULL AND O.CODIGOCPS <> :PROPRIO"));
        o.param(QStringLiteral("HOJE")).setValue(QDate::currentDate());
        o.param(QStringLiteral("LEITO")).setValue(leito);
        o.param(QStringLiteral("PROPRIO")).setValue(codigocps_);
        o.execute();
        if (o.next()) {
            const QString m = QStringLiteral("Leito Ocupado c/ Paciente\rCodigo Internamento:") + o.value(0).toString()
                              + QStringLiteral("\rNome Paciente:") + o.value(1).toString();
            o.close();
            ui::Dialogs::refuse(ui::Information, m);
        }
    }
    // The move's ward is its bed's.
    if (!ala.isNull())
        Inter4->field(QStringLiteral("A_ALA")).setValue(ala);
}

// Returns copies of the rows in dataset order, which stay usable when a post reloads the dataset.
// The cursor ends on the first row, so a caller that needs the user's selection must save it
// before.
QList<TSinteseTransf::Movimento> TSinteseTransf::Movimentos()
{
    QList<Movimento> lista;
    db::DataSet& m = *Inter4;
    if (!m.active())
        return lista;
    for (m.first(); !m.eof(); m.next()) {
        Movimento v;
        v.chave = m.field(QStringLiteral("INTER4NO")).asLargeInt();
        v.data = m.field(QStringLiteral("DATA")).asDateTime().date();
        v.hora = m.field(QStringLiteral("HORA")).asDateTime().time();
        // Whether an end date or time exists is kept apart from its value, so an open move is
        // recognised without relying on what a null field converts to.
        v.temDatafim = !m.field(QStringLiteral("DATAFIM")).isNull();
        v.temHorafim = !m.field(QStringLiteral("HORAFIM")).isNull();
        v.datafim = m.field(QStringLiteral("DATAFIM")).asDateTime().date();
        v.horafim = m.field(QStringLiteral("HORAFIM")).asDateTime().time();
        v.foipara = m.field(QStringLiteral("FOIPARA")).asInteger();
        v.leito = m.field(QStringLiteral("LEITO")).asInteger();
        lista << v;
    }
    m.first();
    return lista;
}

// Each call is one complete edit: a successful post commits and reloads the moves, so a series of
// calls is not one transaction, and changes already made stay when a later one fails.
void TSinteseTransf::gravaAlteracao(qint64 chave, const QVariantMap& valores)
{
    db::DataSet& m = *Inter4;
    // The row is searched by key because the reload after the previous change may have moved the
    // cursor; a key no longer in the list is skipped.
    if (!m.locate(QStringLiteral("INTER4NO"), chave))
        return;
    m.edit();
    try {
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            m.field(it.key()).setValue(it.value());
        m.post();
    } catch (...) {
        // Puts the dataset back to browsing after a refused value or post, so that the next change
        // does not start on a half-edited row.
        if (m.state() != db::State::Browse)
            m.cancel();
        throw;
    }
}

// Applies to attendance types 3 and 7 only; others load with their moves untouched. Returns false
// only when the automatic first move could not be stored.
bool TSinteseTransf::regrasDeCarga()
{
    using namespace WS_UNIDADE;
    const int tipo = Paciente->field(QStringLiteral("CODIGOPLA")).asInteger();
    if (tipo != 3 && tipo != 7)
        return true;
    db::DataSet& m = *Inter4;
    if (m.isEmpty()) {
        // The first move is the admission itself: its date, time, ward, bed and professional.
        primeiroAutomatico_ = true;
        try {
            m.append();
            m.field(QStringLiteral("DATA")).setValue(comoData(Paciente->field(QStringLiteral("A_DATAFAT")).asDateTime().date()));
            m.field(QStringLiteral("HORA")).setValue(comoHora(Paciente->field(QStringLiteral("A_HORA")).asDateTime().time()));
            m.field(QStringLiteral("A_ALA")).setValue(Paciente->field(QStringLiteral("A_ALA")).value());
            // Set after the ward on purpose or not, this order matters: the bed check replaces
            // A_ALA with the bed's own ward whenever that is known.
            m.field(QStringLiteral("LEITO")).setValue(Paciente->field(QStringLiteral("A_LEITO")).value());
            m.field(QStringLiteral("A_MEDICOS")).setValue(Paciente->field(QStringLiteral("MEDRESP")).value());
            m.field(QStringLiteral("CODIGO")).setValue(Dados->UsuarioLogado());
            m.post();
        } catch (...) {
            // The flag must be cleared on this path too, or the user's next insert would skip the
            // date and occupation checks.
            primeiroAutomatico_ = false;
            if (m.state() == db::State::Insert)
                m.cancel();
            return false;
        }
        primeiroAutomatico_ = false;
        return true;
    }
    const QList<Movimento> lista = Movimentos();
    for (int i = 1; i < lista.size(); ++i) {
        const Movimento& velho = lista[i];
        const Movimento& novo = lista[i - 1];
        // A move with both end date and time is kept as it is, even if they differ from the next
        // start; only the reorganisation corrects such values.
        if (velho.temDatafim && velho.temHorafim)
            continue;
        gravaAlteracao(velho.chave, {{QStringLiteral("DATAFIM"), comoData(novo.data)},
                                     {QStringLiteral("HORAFIM"), comoHora(novo.hora)}});
    }
    return true;
}

// Rebuilds the ends of the chain from its starts and beds, which it never changes, so the list
// taken at the beginning stays valid through all the reloads. Rows already right are skipped,
// which avoids needless edits, stamps and commits.
void TSinteseTransf::reorganizaAtual()
{
    using namespace WS_UNIDADE;
    const QList<Movimento> lista = Movimentos();
    if (lista.isEmpty())
        return;
    const Movimento& atual = lista.first();
    if (altaDada()) {
        const QDate saida = Paciente->field(QStringLiteral("DATASAIDA")).asDateTime().date();
        const QTime hora = Paciente->field(QStringLiteral("HORASAIDA")).asDateTime().time();
        // After a discharge the newest move ends with it. A discharge without a time leaves the
        // end time null instead of storing midnight.
        if (!atual.temDatafim || !atual.temHorafim || atual.datafim != saida || atual.horafim != hora)
            gravaAlteracao(atual.chave, {{QStringLiteral("DATAFIM"), comoData(saida)},
                                         {QStringLiteral("HORAFIM"), Paciente->field(QStringLiteral("HORASAIDA")).isNull()
                                                                         ? QVariant()
                                                                         : QVariant(comoHora(hora))}});
    } else if (atual.temDatafim || atual.temHorafim) {
        // While the patient is in, the newest move must be open, so any end left on it is removed.
        // This is what reopens the earlier bed after a deletion.
        gravaAlteracao(atual.chave, {{QStringLiteral("DATAFIM"), QVariant()}, {QStringLiteral("HORAFIM"), QVariant()}});
    }
    for (int i = 1; i < lista.size(); ++i) {
        const Movimento& velho = lista[i];
        const Movimento& novo = lista[i - 1];
        // If the newer move starts on the 10th at 14:00 in bed 12, the older one must end on the
        // 10th at 14:00 with FOIPARA 12; a difference in any of these rewrites all three.
        if (velho.temDatafim && velho.temHorafim && velho.datafim == novo.data && velho.horafim == novo.hora
            && velho.foipara == novo.leito)
            continue;
        gravaAlteracao(velho.chave, {{QStringLiteral("DATAFIM"), comoData(novo.data)},
                                     {QStringLiteral("HORAFIM"), comoHora(novo.hora)},
                                     {QStringLiteral("FOIPARA"), novo.leito}});
    }
}

void TSinteseTransf::ReorganizarTransf()
{
    QList<int> internamentos;
    QString ajustaMapa = QStringLiteral("N");
    BuscaParametro(QStringLiteral("AjustaMapa"), ajustaMapa);
    // With "S" all open admissions of type 3 are done, whichever one is loaded; otherwise only the
    // loaded one, if there is one.
    if (ajustaMapa == QLatin1String("S")) {
        db::Statement q(WS_UNIDADE::banco(), &WS_UNIDADE::transacao());
        q.setSql(QStringLiteral("SELECT CODIGOCPS FROM CPS1 WHERE CODIGOPLA = 3 AND DATASAIDA IS NULL ORDER BY CODIGOCPS"));
        q.execute();
        while (q.next())
            internamentos << q.value(0).toInt();
    } else if (codigocps_ > 0) {
        internamentos << codigocps_;
    }
    const int carregado = codigocps_;
    for (int codigo : internamentos) {
        // The number, CPS1, the header and the moves must all change together before the repair:
        // the discharge check reads the header, and the reload of the moves follows the admission
        // number.
        codigocps_ = codigo;
        Dados->PosicionaNaChave(*Dados->CPS1, codigo);
        Paciente->close();
        Paciente->param(QStringLiteral("CODIGOCPS")).setValue(codigo);
        Paciente->open();
        abreMovimentos();
        // A refusal of one admission (shown by its rule) leaves the others to be done.
        try {
            reorganizaAtual();
        } catch (const db::Abort&) {
        }
    }
    // Brings the user's admission back on screen when the loop ended on another one.
    if (codigocps_ != carregado && carregado > 0) {
        codigocps_ = carregado;
        Dados->PosicionaNaChave(*Dados->CPS1, carregado);
        Paciente->close();
        Paciente->param(QStringLiteral("CODIGOCPS")).setValue(carregado);
        Paciente->open();
        abreMovimentos();
    }
    ui::Dialogs::information(QStringLiteral("Processo Concluido"));
}

void TSinteseTransf::ExcluirMovimento()
{
    using namespace WS_UNIDADE;
    db::DataSet& m = *Inter4;
    if (!m.active() || m.isEmpty())
        return;
    // The newest move is deleted whatever row is selected. The cursor must be on it before the
    // checks, which read the bed of the current row.
    m.first();
    if (!ui::Dialogs::ask(QStringLiteral("Observação importante: Sempre será apagado o ultimo leito ocupado.\rExcluir Registro?"),
                          ui::Confirmation, ui::Button::No))
        return;
    checaExclusao();
    const QList<Movimento> lista = Movimentos();
    const qint64 chave = lista.first().chave;
    // The second entry of the list is where the patient returns: with beds 12 (newest) and 7, bed
    // 12 is left and bed 7 is taken back. Zero means there is no earlier bed to restore.
    const int leitoAnterior = lista.size() > 1 ? lista.at(1).leito : 0;
    db::Transaction& tr = transacao();
    // Ends any work already pending, so that a rollback below undoes only this deletion.
    tr.commitWork();
    // The beds are freed only together with the deletion, and the bed the patient is back
    // in holds the admission again in that same step.
    try {
        // The earlier bed is given back only when no other stay holds it: locked and read
        // in this transaction, so that a placement of another workstation cannot slip in.
        if (!altaDada() && leitoAnterior != 0) {
            db::Statement leito(banco(), &tr);
            leito.setSql(QStringLiteral("SELECT CODIGOINT FROM LEITOS WHERE LEITO = :LEITO FOR UPDATE WITH LOCK"));
            leito.param(QStringLiteral("LEITO")).setValue(leitoAnterior);
            leito.execute();
            const qint64 ocupante = leito.next() ? leito.value(0).toLongLong() : 0;
            leito.close();
            // A bed marked 0, or already marked with this admission, may be taken back. Any other
            // number refuses the whole deletion, through the rollback below.
            if (ocupante != 0 && ocupante != codigocps_) {
                const QString nome = db::scalar(banco(),
                                                QStringLiteral("SELECT P.A_NOME FROM CPS1 C JOIN PACIENTE P ON "
                                                               "(P.CODIGOPAC = C.CODIGOPAC) WHERE C.CODIGOCPS = :C"),
                                                {{QStringLiteral("C"), ocupante}}, &tr)
                                         .toString();
                ui::Dialogs::refuse(ui::Information, MensagemLeitoOcupado(ocupante, nome));
            }
        }
        // Frees every bed marked with this admission. It must come before the earlier bed is
        // marked again, or it would clear that mark as well.
        db::exec(banco(), QStringLiteral("UPDATE LEITOS SET CODIGOINT = 0 WHERE CODIGOINT = :CODIGOINT"),
                 {{QStringLiteral("CODIGOINT"), codigocps_}}, &tr);
        db::exec(banco(), QStringLiteral("DELETE FROM INTER4 WHERE INTER4NO = :CHAVE"), {{QStringLiteral("CHAVE"), chave}}, &tr);
        if (!altaDada() && leitoAnterior != 0)
            db::exec(banco(), QStringLiteral("UPDATE LEITOS SET CODIGOINT = :CODIGOINT WHERE LEITO = :LEITO"),
                     {{QStringLiteral("CODIGOINT"), codigocps_}, {QStringLiteral("LEITO"), leitoAnterior}}, &tr);
        tr.commitWork();
    } catch (...) {
        // A refusal or database error undoes the bed changes and the deletion together and
        // releases the lock; the list is read again before the error goes on.
        tr.rollbackWork();
        abreMovimentos();
        throw;
    }
    // The reload must come first, so that the repair sees the former second move as the newest and
    // opens it again.
    abreMovimentos();
    reorganizaAtual();
    if (Dados->Leitos->active())
        Dados->Leitos->refresh();
}

void TSinteseTransf::RetirarDataSaida()
{
    db::DataSet& m = *Inter4;
    if (!m.active() || m.isEmpty())
        return;
    // Goes through the normal edit, so rights, discharge and stamps apply. On an older move of a
    // type 3 or 7 attendance the opening does not last: the next loading closes it again with the
    // start of the move after it.
    gravaAlteracao(m.field(QStringLiteral("INTER4NO")).asLargeInt(),
                   {{QStringLiteral("DATAFIM"), QVariant()}, {QStringLiteral("HORAFIM"), QVariant()}});
}
