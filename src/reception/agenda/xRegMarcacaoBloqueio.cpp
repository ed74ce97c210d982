// Blocking and freeing the slots of the appointment book: one slot, the whole loaded day,
// and the two grid commands that record a no-show or an arrival without an attendance.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTime>
#include <QLayout>
#include <QTimer>
#include <QToolButton>
#include <exception>

#include "core/xParametros.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "data/xInstalacaoCNPJ.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/agenda/xRegMarcacao.h"

namespace {

// ESTADO value that marks a slot as blocked. It is not blank after trimming, and the whole-day
// block relies on that to pass over rows it has already blocked.
const QString kTravado = QStringLiteral("\u00CF");

// The two access rights read here deny only on an exact "N", so any other answer lets the user
// through. PodeRetirarConcluidoMarcacao works the other way round: only an exact "S" allows the
// change.
QString parametroDoUsuario(const char* chave)
{
    return BuscaParametroUsuario(QString::fromLatin1(chave), QStringLiteral("S"));
}

// Returns normally only to a user who may unblock. The refusal leaves by exception, so callers put
// it first and test no result.
void refusaSemDireitoDeDesbloquear()
{
    if (parametroDoUsuario("DesbloquearMarcacao") == QLatin1String("N"))
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Atenção\rUsuário sem acesso a desbloquear marcação\r"
                                                        "definido em em parametros do usuario"));
}

// The shared dataset's edit and post rules and the plan check off while the book writes a
// row of its own, put back on every path (a failing post included).
class RegrasSuspensas {
public:
    // The handlers and the flag are copied in the initializer list, before the body clears them;
    // clearing first would save empty handlers and lose the dataset's rules.
    RegrasSuspensas(db::DataSet& m, bool& checaConvenio, bool antesDeEditar)
        : m_(m), checaConvenio_(checaConvenio), checava_(checaConvenio), antesDeEditar_(antesDeEditar),
          edicao_(m.beforeEdit), gravacao_(m.beforePost)
    {
        // Needed only when the guarded code opens the edit itself, as the single-slot block does.
        // The day guard passes false and leaves beforeEdit in place.
        if (antesDeEditar_)
            m_.beforeEdit = nullptr;
        m_.beforePost = nullptr;
        checaConvenio_ = false;
    }
    // Puts back what was found, not a fixed state, so guards can nest: inside a whole-day block,
    // the guard of each slot restores an empty beforePost and a false flag, and the day's guard
    // brings back the real ones at the end.
    ~RegrasSuspensas()
    {
        if (antesDeEditar_)
            m_.beforeEdit = edicao_;
        m_.beforePost = gravacao_;
        checaConvenio_ = checava_;
    }
    // A copy would put the rules back when it died, while the first guard still needs them off.
    RegrasSuspensas(const RegrasSuspensas&) = delete;
    RegrasSuspensas& operator=(const RegrasSuspensas&) = delete;

private:
    db::DataSet& m_;
    bool& checaConvenio_;
    bool checava_, antesDeEditar_;
    db::DataSet::Event edicao_, gravacao_;
};

// The whole-day commands: the refresh timer stopped and the grid frozen, then the timer
// back exactly when "Automático" was on, whatever ended the run.
class DiaSuspenso {
public:
    // regras_ is built before this body and destroyed after the destructor's body, so the rules go
    // off first and come back last, after the grid and the timer.
    DiaSuspenso(db::DataSet& m, QTimer& timer, bool automatico, bool& checaConvenio)
        : m_(m), timer_(timer), automatico_(automatico), regras_(m, checaConvenio, false)
    {
        // A refresh in the middle of the run could reload the rows that the loop is walking.
        timer_.stop();
        m_.disableControls();
    }
    ~DiaSuspenso()
    {
        m_.enableControls();
        if (automatico_)
            timer_.start();
    }
    DiaSuspenso(const DiaSuspenso&) = delete;
    DiaSuspenso& operator=(const DiaSuspenso&) = delete;

private:
    db::DataSet& m_;
    QTimer& timer_;
    bool automatico_;
    RegrasSuspensas regras_;
};

// A refusal ends a whole-day run quietly (its warning was shown); any other error is shown
// by the central handler.
void executaDia(const std::function<void()>& passos)
{
    // Nothing thrown by the steps gets past this point, so the caller's next lines run after a
    // failure too; the whole-day release needs that for its reload. db::Abort must stay ahead of
    // the catch-all, or a refusal would be reported a second time.
    try {
        passos();
    } catch (const db::Abort&) {
    } catch (...) {
        ui::handleException(std::current_exception());
    }
}

}  // namespace

void TRegMarcacao::montaBloqueio()
{
    ui::connect(SpeedButton9, &QToolButton::clicked, this, [this] { SpeedButton9Click(); });
    ui::connect(SpeedButton10, &QToolButton::clicked, this, [this] { SpeedButton10Click(); });
    ui::connect(SpeedButton19, &QToolButton::clicked, this, [this] { SpeedButton19Click(); });
    ui::connect(SpeedButton20, &QToolButton::clicked, this, [this] { SpeedButton20Click(); });
    ui::connect(NoCompareceu1, &QAction::triggered, this, [this] { NoCompareceu1Click(); });
    ui::connect(Registrarsomentenamarcao1, &QAction::triggered, this, [this] { Registrarsomentenamarcao1Click(); });
}

int TRegMarcacao::UsuarioEmUso()
{
    return CodigoUsuarioLogado();
}

// The checks all come before the first write, so a refusal leaves the row untouched.
// SpeedButton19Click calls this for each free row, where a refusal ends the whole run: on a past
// day, the first free row shows one warning and no more rows are tried.
void TRegMarcacao::SpeedButton9Click()
{
    if (parametroDoUsuario("BloquearMarcacao") == QLatin1String("N"))
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Atenção\rUsuário sem acesso a bloquear marcação\r"
                                                        "definido em em parametros do usuario"));
    // Read once and kept while PodeRetirarLido stays true, so a whole-day run does not look the
    // parameter up for each row.
    if (!PodeRetirarLido) {
        xPodeRetirarConcluidoMarcacao = parametroDoUsuario("PodeRetirarConcluidoMarcacao");
        PodeRetirarLido = true;
    }
    db::DataSet& m = *Dados->Marcacao;
    if (m.field(QStringLiteral("STATUS")).asInteger() == 4 && xPodeRetirarConcluidoMarcacao != QLatin1String("S"))
        ui::Dialogs::refuse(ui::Warning,
                            QStringLiteral("Atenção\rNão é possivel modificar agendamento\ro mesmo encontra-se Concluido!. "
                                           "Necessitando realmente alterar,\rsolicite ao médico abra novamente o "
                                           "atendimento do paciente"));
    // Strictly earlier than today: a slot of today can still be blocked, even if its hour has
    // passed.
    if (m.field(QStringLiteral("DATA")).asDateTime().date() < QDate::currentDate())
        ui::Dialogs::refuse(ui::Warning,
                            QStringLiteral("Atenção\rNão é possivel modificar agendamento\rcom data inferior a hoje"));

    RegrasSuspensas regras(m, ChecaConvenio, true);
    // A row already being edited or inserted is not edited again: its typed values are posted
    // together with the block, and if the post fails that edit stays open for the user.
    const bool editou = m.state() == db::State::Browse;
    if (editou)
        m.edit();
    try {
        m.field(QStringLiteral("ESTADO")).setValue(kTravado);
        m.field(QStringLiteral("USERB1")).setValue(UsuarioEmUso());
        m.field(QStringLiteral("USER2")).setValue(UsuarioEmUso());
        limpaRetornoDoCadastro();
        m.post();
    } catch (...) {
        // The block the book started goes with its failure: no pending edit is left behind.
        if (editou && m.state() == db::State::Edit)
            m.cancel();
        // Passed on so that the failure is reported and a whole-day run stops at this row.
        throw;
    }
}

// Frees the slot by SQL, not through the dataset, so the loaded rows do not change until the
// caller refreshes or reopens them.
void TRegMarcacao::liberaHorario(const QVariant& hora, int numero)
{
    // The day comes from the calendar and only the time from the row. With 14:30 in HORA, both
    // W_DATA parameters carry the selected day at 14:30; a missing or invalid time becomes 00:00.
    const QDateTime momento(w_Data->selectedDate(), hora.toTime().isValid() ? hora.toTime() : QTime(0, 0));
    const int medico = medicoSelecionado();
    Dados->ExecutaSQL(QStringLiteral("EXECUTE PROCEDURE TRAVAMARC(:W_MEDICO1, :W_MEDICO2, :W_DATA1, :W_DATA2, :TRAVA)"),
                      {{QStringLiteral("W_MEDICO1"), medico},
                       {QStringLiteral("W_MEDICO2"), medico},
                       {QStringLiteral("W_DATA1"), momento},
                       {QStringLiteral("W_DATA2"), momento},
                       {QStringLiteral("TRAVA"), 0}});
    // Records who freed the slot, but only when no row is being typed.
    if (Dados->Marcacao->state() == db::State::Browse)
        Dados->ExecutaSQL(QStringLiteral("UPDATE MARCACAO SET USERB2 = :USUARIO WHERE NUMERO = :NUMERO"),
                          {{QStringLiteral("USUARIO"), UsuarioEmUso()}, {QStringLiteral("NUMERO"), numero}});
}

void TRegMarcacao::SpeedButton10Click()
{
    refusaSemDireitoDeDesbloquear();
    db::DataSet& m = *Dados->Marcacao;
    liberaHorario(m.field(QStringLiteral("HORA")).value(), m.field(QStringLiteral("NUMERO")).asInteger());
    // A row being typed keeps its typing; the grid shows the freed slot at the next reload.
    if (m.state() == db::State::Browse)
        m.refresh();
}

void TRegMarcacao::SpeedButton19Click()
{
    refusaSemDireitoDeDesbloquear();
    db::DataSet& m = *Dados->Marcacao;
    DiaSuspenso suspenso(m, *AtualizaTempo, Automatico->isChecked(), ChecaConvenio);
    // Four passes, each from the last row to the first, with the record count read again at the
    // start of each pass. A row blocked in one pass has ESTADO filled, so later passes act only on
    // rows that are still free. An empty day does nothing.
    executaDia([&] {
        for (int passo = 0; passo < 4; ++passo)
            for (int linha = m.recordCount(); linha >= 1; --linha) {
                m.setRecNo(linha);
                // Both must be blank: a row with a patient, or with any mark in ESTADO, is left as
                // it is.
                if (m.field(QStringLiteral("PACIENTE")).asString().trimmed().isEmpty()
                    && m.field(QStringLiteral("ESTADO")).asString().trimmed().isEmpty())
                    SpeedButton9Click();
            }
    });
}

void TRegMarcacao::SpeedButton20Click()
{
    refusaSemDireitoDeDesbloquear();
    db::DataSet& m = *Dados->Marcacao;
    {
        // False keeps the guard from restarting the timer when this block closes, because the
        // reload below has to come first. The inner braces also bring the grid and the rules back
        // before that reload.
        DiaSuspenso suspenso(m, *AtualizaTempo, false, ChecaConvenio);
        executaDia([&] {
            // Each loaded row is freed without looking at PACIENTE or ESTADO, unlike the whole-day
            // block, which picks its rows.
            for (m.first(); !m.eof(); m.next())
                liberaHorario(m.field(QStringLiteral("HORA")).value(), m.field(QStringLiteral("NUMERO")).asInteger());
        });
    }
    // The agenda from the database again, then the timer as "Automático" says.
    ui::guarded([&m] {
        m.close();
        m.open();
    });
    if (Automatico->isChecked())
        AtualizaTempo->start();
}

// The dataset's own rules stay on here, unlike in the block, so beforePost still runs. A row
// already in edit is posted with whatever was typed in it.
void TRegMarcacao::NoCompareceu1Click()
{
    db::DataSet& m = *Dados->Marcacao;
    if (m.state() == db::State::Browse)
        m.edit();
    m.field(QStringLiteral("HORA1")).clear();
    m.field(QStringLiteral("HORA2")).clear();
    m.field(QStringLiteral("STATUS")).setValue(0);
    limpaRetornoDoCadastro();
    m.post();
}

void TRegMarcacao::Registrarsomentenamarcao1Click()
{
    db::DataSet& m = *Dados->Marcacao;
    if (m.state() == db::State::Browse)
        m.edit();
    // Only an empty HORA3 is stamped, so repeating the command keeps the first arrival time.
    if (agenda::HoraVazia(m.field(QStringLiteral("HORA3"))))
        m.field(QStringLiteral("HORA3")).setValue(QDateTime::currentDateTime());
    // Installations matched by this parameter record the arrival time and leave STATUS alone; the
    // others also set it to 2.
    const bool mantemEstado = EInstalacaoDoCNPJ("CnpjInstalacaoChegadaSemStatus");
    if (!mantemEstado)
        m.field(QStringLiteral("STATUS")).setValue(2);
    limpaRetornoDoCadastro();
    m.post();
}
