// Freeing a booked slot: clearing it, or giving it another patient picked from the list.
// Both ask a reason first, refuse a printed label (when so configured) and a started care,
// and write the log row, the emptied slot, the released authorization items and (for the
// clear) the deleted procedure list as one unit of work.
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include "core/xParametros.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/agenda/xRegMarcacao.h"
#include "reception/agenda/xRegMarcacaoSuspensao.h"
#include "registry/xConsultaListaPac.h"

namespace {

// Empties a booked slot, either for good or to receive another patient. Both commands ask the
// reason, check the row, open a unit of work on TransFatura, log the old values, empty the
// columns, release the authorization items and commit. The log has to come before the emptying
// because it copies the values from the live row. Scope objects put the timer, the dataset's event
// handlers and the required flags back on every way out, early returns and exceptions included.
const QString kImpressa = QStringLiteral("Marcação já foi impressa. Não é Possivel Limpar Dados");
const QString kIniciado = QStringLiteral("Atendimento já iniciado. Não é Possivel Limpar Dados");

// Both conditions are needed: a printed label blocks nothing unless BloqMarcacaoImpressa is "S".
bool etiquetaBloqueia(db::DataSet& m)
{
    return m.field(QStringLiteral("IMPRESSOETIQUETA")).asString() == QLatin1String("S")
           && ValorParametro(QStringLiteral("BloqMarcacaoImpressa")) == QLatin1String("S");
}

// Only a booked appointment whose label does not block it may be cleared or given another
// patient; the refusal in the box each command shows.
bool limpezaPermitida(db::DataSet& m, ui::MessageKind caixa)
{
    // The label is tested first, so a row that fails both tests shows the label message.
    if (etiquetaBloqueia(m)) {
        ui::Dialogs::message(caixa, kImpressa);
        return false;
    }
    if (m.field(QStringLiteral("STATUS")).asInteger() != 1) {
        ui::Dialogs::message(caixa, kIniciado);
        return false;
    }
    return true;
}

// A column of the row emptied; calculated and joined names have no stored value to clear.
void esvazia(db::DataSet& m, const char* nome)
{
    // findField gives null for a name the dataset does not have, and that name is then skipped
    // instead of stopping the clearing.
    if (db::Field* f = m.findField(QString::fromLatin1(nome)); f && f->kind() == db::FieldKind::Data)
        f->clear();
}

void cancelaEdicao(db::DataSet& m)
{
    // Called from catch blocks, where the failing step may have been the edit or append itself;
    // outside Edit and Insert there is nothing to cancel.
    if (m.state() == db::State::Edit || m.state() == db::State::Insert)
        m.cancel();
}

}  // namespace

// An empty result means stop: the warning was already shown, and both callers return without
// touching the row.
QString TRegMarcacao::perguntaMotivo()
{
    const QString motivo = ui::Dialogs::inputBox(QStringLiteral("Informe o"), QStringLiteral("Motivo"), QString());
    if (motivo.isEmpty())
        ui::Dialogs::warning(QStringLiteral("Você deve informar um motivo pra modificar/excluir."));
    return motivo;
}

// Must run inside the caller's unit of work and before the row is emptied. A failure is thrown on,
// which keeps the caller from clearing a slot that has no log row.
void TRegMarcacao::registraLimpeza(const QString& motivo)
{
    db::DataSet& m = *Dados->Marcacao;
    db::DataSet& log = *Dados->Limpos;
    if (!log.active())
        log.open();
    try {
        log.append();
        const qint64 codigopac = m.field(QStringLiteral("CODIGOPAC")).asLargeInt();
        // A slot without a patient leaves the log's code unset rather than storing 0.
        if (codigopac != 0)
            log.field(QStringLiteral("CODIGOPAC")).setValue(codigopac);
        for (const char* c : {"CONTATO", "CONVENIO", "TELEFONE", "TIPO", "HORA1", "HORA2", "PACIENTE", "CODIGOAMB",
                              "CODIGOPROC", "A_MEDICOS"})
            log.field(QString::fromLatin1(c)).setValue(m.field(QString::fromLatin1(c)).value());
        // The log keeps the first 80 characters of the note.
        log.field(QStringLiteral("OBSERVACAO")).setValue(m.field(QStringLiteral("OBSERVACAO")).asString().left(80));
        // Dated with the appointment's own day and time.
        log.field(QStringLiteral("DATA")).setValue(QDateTime(m.field(QStringLiteral("DATA")).asDate(), QTime(0, 0)));
        const QTime hora = m.field(QStringLiteral("HORA")).asTime();
        // An appointment without a valid time leaves the log's HORA unset.
        if (hora.isValid())
            log.field(QStringLiteral("HORA")).setValue(agenda::HoraDoDia(hora));
        // CODIGO in the log holds the user who did the clearing, not the patient or the
        // appointment.
        log.field(QStringLiteral("CODIGO")).setValue(UsuarioEmUso());
        log.field(QStringLiteral("MOTIVOEXC")).setValue(motivo);
        log.field(QStringLiteral("DATAEXC")).setValue(QDateTime::currentDateTime());
        log.post();
    } catch (...) {
        // The half-filled log row is cancelled before the dataset closes, then the error goes on
        // to the caller.
        cancelaEdicao(log);
        log.close();
        throw;
    }
    log.close();
}

void TRegMarcacao::liberaItensDaMarcacao(int numero)
{
    // Items go back to status 0 and lose their date and appointment. The EXISTS limits this to
    // items whose request is still in SOLICITAGUIA; an appointment without items simply updates no
    // row.
    Dados->ExecutaSQL(QStringLiteral("UPDATE SOLICITAGUIA2 SET STATUS = 0, DATAMARCACAO = NULL, MARCACAO = NULL "
                                     "WHERE MARCACAO = :NUMERO AND EXISTS (SELECT 1 FROM SOLICITAGUIA S "
                                     "WHERE S.NUMERO = SOLICITAGUIA2.CODIGOCPS2)"),
                      {{QStringLiteral("NUMERO"), numero}});
}

void TRegMarcacao::LimparDadosdaMarcao1Click()
{
    db::DataSet& m = *Dados->Marcacao;
    // A row already being edited is left alone, so the clearing never mixes with unsaved typing.
    if (!m.active() || m.isEmpty() || m.state() != db::State::Browse)
        return;
    db::Field& nota = m.field(QStringLiteral("OBSERVACAO"));
    // The note may be emptied below, and a required empty field would stop the post.
    nota.required = false;
    // Runs on every exit. The timer ends up following the Automatico box, whatever it was doing
    // before, and the note becomes required again just where the parameter asks for it.
    const regmarcacao::AoSair fim([this, &nota] {
        if (Automatico->isChecked())
            AtualizaTempo->start();
        else
            AtualizaTempo->stop();
        if (ValorParametro(QStringLiteral("ObservaçãoObrigatoria")) == QLatin1String("S"))
            nota.required = true;
    });
    const QString motivo = perguntaMotivo();
    if (motivo.isEmpty())
        return;
    if (!limpezaPermitida(m, ui::Warning))
        return;
    // Kept in a local because the statements after the post need the number without depending on
    // where the dataset then stands.
    const int numero = m.field(QStringLiteral("NUMERO")).asInteger();
    db::UnitOfWork unidade(*Dados->conexoes().TransFatura);
    registraLimpeza(motivo);
    {
        // The handlers before edit and post stay off inside this block alone; they are back before
        // the SQL statements below run.
        const regmarcacao::Desligado semEdicao(m.beforeEdit);
        const regmarcacao::Desligado semGravacao(m.beforePost);
        db::Field& solicitante = m.field(QStringLiteral("UNIDADENEGOCIO_SOLICITANTE"));
        // The requesting unit is among the columns emptied below, so its required flag has to be
        // lifted for the post and set again afterwards.
        if (ProducaoPorUnidadeAtiva)
            solicitante.required = false;
        const regmarcacao::AoSair obrigatorio([this, &solicitante] {
            if (ProducaoPorUnidadeAtiva)
                solicitante.required = true;
        });
        try {
            m.edit();
            for (const char* c : {"CODIGOPAC", "CONTATO", "CONVENIO", "TELEFONE", "TELEFONEAUX"})
                esvazia(m, c);
            // With production per unit the note ends up empty; otherwise it reads "Desmarcou", so
            // the freed slot shows that it was unbooked.
            if (ProducaoPorUnidadeAtiva)
                nota.clear();
            else
                nota.setValue(QStringLiteral("Desmarcou"));
            for (const char* c : {"TIPO", "HORA1", "HORA2", "HORA3", "PACIENTE", "A_NOME", "NumAutorizacao", "SOLCREMEB",
                                  "CONTRASTE", "ANESTESIA", "CONFIRMADO", "DESTAQUE", "EXTRA", "SMS",
                                  "UNIDADENEGOCIO_SOLICITANTE"})
                esvazia(m, c);
            limpaRetornoDoCadastro();
            m.post();
        } catch (...) {
            cancelaEdicao(m);
            throw;
        }
    }
    liberaItensDaMarcacao(numero);
    // Just the clearing deletes the procedure list; a change of patient leaves it in place.
    Dados->ExecutaSQL(QStringLiteral("DELETE FROM MARCACAO_PROC WHERE ID_MARCACAO = :NUMERO"),
                      {{QStringLiteral("NUMERO"), numero}});
    unidade.commit();
}

void TRegMarcacao::MudardePaciente1Click()
{
    db::DataSet& m = *Dados->Marcacao;
    const bool tempoAtivo = AtualizaTempo->isActive();
    // The timer must not fire while the patient list and the question are open. Unlike the
    // clearing, this command restarts it only if it was running.
    AtualizaTempo->stop();
    const regmarcacao::AoSair tempo([this, tempoAtivo] {
        if (tempoAtivo)
            AtualizaTempo->start();
    });
    TConsultaListaPac* lista = ConsultaListaPac ? ConsultaListaPac : CriaConsultaListaPac();
    lista->btnCadastrar->setVisible(true);
    lista->btnIncluirNome->setVisible(true);
    if (lista->ShowPaciente() != 1)
        return;
    const qint64 escolhido = qint64(lista->CodigoPacNo());
    // Tested after the list closes, since the book may have changed while it was open.
    if (!m.active() || m.isEmpty() || m.state() == db::State::Edit || m.state() == db::State::Insert)
        return;
    const QString motivo = perguntaMotivo();
    if (motivo.isEmpty())
        return;
    if (!limpezaPermitida(m, ui::Information))
        return;
    // An unknown key is refused before the slot is touched.
    if (!agenda::PacienteCadastrado(*Dados, escolhido))
        return;
    const int numero = m.field(QStringLiteral("NUMERO")).asInteger();
    // Returns to the slot by its number, because writing can leave the dataset on another row. It
    // searches only when the number differs, and warns when the row is not found.
    const auto volta = [&m, numero] {
        if (m.field(QStringLiteral("NUMERO")).asInteger() != numero && !m.locate(QStringLiteral("NUMERO"), numero))
            ui::Dialogs::warning(QStringLiteral("Registro de marcação ") + QString::number(numero)
                                 + QStringLiteral(" não encontrado."));
    };
    db::UnitOfWork unidade(*Dados->conexoes().TransFatura);
    registraLimpeza(motivo);
    {
        // Only the handler before edit is off here; the one before post still runs, unlike in the
        // clearing.
        const regmarcacao::Desligado semEdicao(m.beforeEdit);
        volta();
        try {
            m.edit();
            for (const char* c : {"CODIGOPAC", "CONTATO", "CONVENIO", "TELEFONE", "OBSERVACAO", "TIPO", "HORA1",
                                  "HORA2", "HORA3", "PACIENTE", "A_NOME", "NumAutorizacao", "SOLCREMEB", "CONTRASTE",
                                  "ANESTESIA"})
                esvazia(m, c);
            // With production per unit the procedure codes stay in the slot for the new patient;
            // otherwise they are emptied too.
            if (!ProducaoPorUnidadeAtiva) {
                esvazia(m, "CODIGOAMB");
                esvazia(m, "CODIGOPROC");
            }
            limpaRetornoDoCadastro();
            m.post();
        } catch (...) {
            cancelaEdicao(m);
            throw;
        }
    }
    liberaItensDaMarcacao(numero);
    unidade.commit();
    // The new patient waits in the row for the user to complete and save.
    volta();
    // This second edit starts after the commit and with the handler active again. The row stays in
    // edit with the chosen code, so cancelling it drops the new patient but leaves the slot
    // already freed.
    m.edit();
    m.field(QStringLiteral("CODIGOPAC")).setValue(escolhido);
}
