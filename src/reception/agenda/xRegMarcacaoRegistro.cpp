// Registering the attendance from an appointment: the attendance already made from it, or
// a new header with its items, the authorization items and the appointment made ready, all
// written as one unit of work.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "core/xParametros.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "data/xInstalacaoCNPJ.h"
#include "platform/db/EngineError.h"
#include "platform/db/Param.h"
#include "platform/db/Statement.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/record/xRegistroAtendimento.h"
#include "reception/record/xCadCPSGravacao.h"
#include "reception/agenda/xRegMarcacao.h"

namespace {

// Called before the new header is started and again by Final when the method ends.
void verificaAcessoDosAtendimentos()
{
    VerificaAcesso(QStringLiteral("Atendimentos Convênios"), 2, 0, -1, QStringLiteral("F"));
}

// The appointment made ready by the save of the header it waited for: the arrival time of
// the registration, state 2 and the billing time, on the row as stored now.
void ProntoParaAtenderNaGravacao(int numero, const QDateTime& chegada, bool semEstado, bool prontoParaAtender)
{
    // The authorization's update is optional here, so a database error in it is dropped and the
    // appointment is still written.
    try {
        Dados->ExecutaSQL(QStringLiteral("UPDATE SOLICITAGUIA2 SET STATUS = 5 WHERE MARCACAO = :MARCACAO"),
                          {{QStringLiteral("MARCACAO"), numero}});
    } catch (const db::EngineError&) {
    }
    // The user may take a while to complete the header, so the appointment is read again instead
    // of using values from the moment of registration.
    const QVariantMap linha = agenda::Linha(
        *Dados, QStringLiteral("SELECT HORA3, STATUS, HORAFATURA FROM MARCACAO WHERE NUMERO = :NUMERO"),
        {{QStringLiteral("NUMERO"), numero}});
    // Throwing inside the save's unit of work keeps a header from being stored for an appointment
    // that is gone.
    if (linha.isEmpty())
        throw db::DataError(QStringLiteral("Marcação não encontrada!"));
    // Midnight of 30 December 1899 is the zero of Delphi's date type. A stored zero therefore
    // counts as no time, just like null.
    const auto vazia = [](const QVariant& v) {
        return v.isNull() || !v.toDateTime().isValid() || v.toDateTime() == QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    };
    QVariant hora3 = linha.value(QStringLiteral("HORA3"));
    // An arrival already noted is kept. Otherwise the time of the registration is used, not that
    // of the save: registered at 8:00 and saved at 8:10 gives 8:00.
    if (vazia(hora3))
        hora3 = chegada;
    int estado = linha.value(QStringLiteral("STATUS")).toInt();
    // State 4 is kept, and so is any state when semEstado is set. Otherwise a booking in state 1
    // goes to 2.
    if (estado != 4 && !semEstado)
        estado = 2;
    QVariant horaFatura = linha.value(QStringLiteral("HORAFATURA"));
    // A null of date and time type clears the billing time. Without the switch, an existing time
    // stays and only an empty one is filled.
    if (prontoParaAtender)
        horaFatura = QVariant(QMetaType(QMetaType::QDateTime));
    else if (vazia(horaFatura))
        horaFatura = chegada;
    Dados->ExecutaSQL(QStringLiteral("UPDATE MARCACAO SET HORA3 = :HORA3, STATUS = :STATUS, HORAFATURA = :HORAFATURA "
                                     "WHERE NUMERO = :NUMERO"),
                      {{QStringLiteral("HORA3"), hora3},
                       {QStringLiteral("STATUS"), estado},
                       {QStringLiteral("HORAFATURA"), horaFatura},
                       {QStringLiteral("NUMERO"), numero}});
}

bool emEdicao(const db::DataSet& d)
{
    return d.state() == db::State::Edit || d.state() == db::State::Insert;
}

// The book's timers stopped while the attendance is registered, and put back on every path:
// Timer1 as it was, the refresh timer as "Automático" says.
class TemposDoRegistro {
public:
    // Whether Timer1 was running is noted in the initializer list, before the body stops it. Read
    // after the stop, it would be false each time and the timer would never come back.
    TemposDoRegistro(QTimer& t1, QTimer& atualiza, const QCheckBox& automatico)
        : t1_(t1), atualiza_(atualiza), automatico_(automatico), ativo_(t1.isActive())
    {
        t1_.stop();
    }
    // Runs on each return and on exceptions too, so no exit of the registration has to restart the
    // timers itself.
    ~TemposDoRegistro()
    {
        if (ativo_)
            t1_.start();
        if (automatico_.isChecked())
            atualiza_.start();
        else
            atualiza_.stop();
    }
    // A copy would run the destructor a second time and start the timers while the registration is
    // still going on.
    TemposDoRegistro(const TemposDoRegistro&) = delete;
    TemposDoRegistro& operator=(const TemposDoRegistro&) = delete;

private:
    QTimer &t1_, &atualiza_;
    const QCheckBox& automatico_;
    bool ativo_;
};

}  // namespace

void TRegMarcacao::montaRegistro()
{
    // The menu entries and the button share one handler, which finds out by itself whether an
    // attendance exists already.
    ui::connect(RegistraroAtendimento1, &QAction::triggered, this, [this] { RegistraroAtendimento1Click(); });
    ui::connect(w_CPS, &QPushButton::clicked, this, [this] { RegistraroAtendimento1Click(); });
    ui::connect(IrparaaContadoPaciente1, &QAction::triggered, this, [this] { RegistraroAtendimento1Click(); });
}

TRegMarcacao::ItemProcedimento TRegMarcacao::ItemDoProcedimento(const QString& procedimento)
{
    // Ten characters are a group of two and a code of eight: "0301060061" gives "03" and
    // "01060061". Any other length is taken whole as the code with no group, as with "10101020".
    if (procedimento.size() == 10)
        return {procedimento.left(2), procedimento.mid(2)};
    return {QString(), procedimento};
}

void TRegMarcacao::RegistraroAtendimento1Click()
{
    // Declared first and so destroyed last: the timers come back only after Final has placed the
    // header again.
    TemposDoRegistro tempos(*Timer1, *AtualizaTempo, *Automatico);
    PopupMenu2->close();
    PopupMenu1->close();
    db::DataSet& m = *Dados->Marcacao;
    // A free slot has no patient name and nothing to register, so the click ends without a
    // message.
    if (!m.active() || m.isEmpty() || m.field(QStringLiteral("PACIENTE")).asString().trimmed().isEmpty())
        return;
    // The guard stops only Timer1, so the refresh timer is stopped here. The guard's destructor
    // starts it again if the box is checked.
    AtualizaTempo->stop();
    QMdiArea* area = janela_ ? janela_->mdiArea() : nullptr;
    if (!area)
        return;
    RegistroAtendimento::Abre(*area, RegistroAtendimento::Abridor::Agenda);

    // These three values are copied now because the calls below can move the shared datasets. They
    // are compared with the stored appointment before anything is written.
    const int medico = m.field(QStringLiteral("A_MEDICOS")).asInteger();
    const qint64 codigopac = m.field(QStringLiteral("CODIGOPAC")).asLargeInt();
    const QDate dia = m.field(QStringLiteral("DATA")).asDateTime().date();
    if (QCoreApplication::applicationName() == QLatin1String("Ruzeviv or Odevezedevuz"))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Não pode registrar antedimento no Sistema de Laudo"));
    if (codigopac == 0) {
        ui::Dialogs::warning(QStringLiteral("Não é possivel registrar atendimento para Paciente sem Codigo."));
        return;
    }
    const int convenio = m.field(QStringLiteral("CONVENIO")).asInteger();
    // Plan and patient are placed before the checks, because the card's length, the group and the
    // card number are later read from these two datasets.
    agenda::PosicionaConvenio(*Dados, convenio);
    Dados->FixaPaciente(QString::number(codigopac));
    if (!Dados->TudoCertoPaciente(QString::number(codigopac), QString::number(convenio), QStringLiteral("1")))
        return;
    // Zero means that no attendance was found for the appointment, and only then is a new one
    // offered.
    if (BuscaCPSMarcacao() != 0)
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Nenhum atendimento encontrado para essa marcação\rDeseja registrar um atendimento novo?")))
        return;
    db::DataSet& plano = *Dados->Convenio;
    // The length is checked only when the plan asks for it and gives a number other than zero.
    // With TAMANHOMAT at 15, a card of 14 characters stops the registration, and outer spaces do
    // not count.
    const int tamanho = plano.isEmpty() ? 0 : plano.field(QStringLiteral("TAMANHOMAT")).asInteger();
    if (!plano.isEmpty() && plano.field(QStringLiteral("PC_MATRICULA")).asString() != QLatin1String("0") && tamanho != 0
        && Dados->Paciente->field(QStringLiteral("MATRICULA")).asString().trimmed().size() != tamanho) {
        ui::Dialogs::warning(QStringLiteral("A T E N Ç Ã O\rTamanho da Matricula deve\rser igual a ") + QString::number(tamanho)
                             + QStringLiteral(" digitos.") + QStringLiteral("\r\r")
                             + QStringLiteral("Esta parametro esta definido no Cadastro de Convênios,") + u'\r'
                             + QStringLiteral("aba Atendimento, Campo Tamanho da matricula.") + QStringLiteral("\r\r")
                             + QStringLiteral("* * * Favor Atualizar a Ficha do paciente * * *"));
        return;
    }

    db::DataSet& cps = *Dados->CPS1;
    if (!cps.active())
        cps.open();
    // A header left in edit or insert is dropped, so the append below starts from a clean state.
    if (emEdicao(cps))
        cps.cancel();
    // A step left waiting by an earlier header must not run when this one is saved, since it
    // carries the number of another appointment.
    gravacao::DescartaPassoPendente();
    bool gravado = false;
    int codigocps = 0;
    // The access check and the reopening of the header at the end run on every path.
    struct Final {
        // The members are references because the object is built before the values are known. Its
        // destructor must see what the unit of work sets later.
        TRegMarcacao& f;
        bool& gravado;
        int& codigocps;
        ~Final()
        {
            // The guard is needed because an exception that leaves a destructor ends the program.
            ui::guarded([this] {
                verificaAcessoDosAtendimentos();
                // When nothing was stored, the key is still zero and there is no header to go to.
                // A header waiting for its specialty stays as it is.
                if (!gravado)
                    return;
                Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
                // With this switch the new header is left open for editing. A pending item row is
                // cancelled first.
                if (f.parametro("NaoSalvarRegAtendDireto") == QLatin1String("S")) {
                    if (emEdicao(*Dados->CPS2))
                        Dados->CPS2->cancel();
                    Dados->CPS1->edit();
                }
            });
        }
    } final{*this, gravado, codigocps};
    verificaAcessoDosAtendimentos();

    // The list on screen can be older than the database, so the appointment is looked up again by
    // patient, A_MEDICOS and date.
    const QVariantMap atual = agenda::Linha(
        *Dados,
        QStringLiteral("SELECT FIRST 1 NUMERO, A_MEDICOS, CODIGOPAC, DATA FROM MARCACAO "
                       "WHERE CODIGOPAC = :CODIGOPAC AND A_MEDICOS = :A_MEDICOS AND DATA = :DATA"),
        {{QStringLiteral("CODIGOPAC"), codigopac}, {QStringLiteral("A_MEDICOS"), medico}, {QStringLiteral("DATA"), dia}});
    if (atual.isEmpty() || atual.value(QStringLiteral("A_MEDICOS")).toInt() != medico
        || atual.value(QStringLiteral("CODIGOPAC")).toLongLong() != codigopac
        || atual.value(QStringLiteral("DATA")).toDate() != dia) {
        ui::Dialogs::error(QStringLiteral("Não foi possivel Registrar Marcação,\rRegistros diferetes"));
        // The list is reloaded to show the appointments as stored. The exception then leaves
        // through Final and the timer guard, with no header appended.
        m.close();
        m.open();
        throw db::Abort();
    }

    const int numero = m.field(QStringLiteral("NUMERO")).asInteger();
    // There may be no authorization. The map is then empty, its values are null and poe leaves the
    // three fields alone.
    const QVariantMap guia = agenda::Linha(
        *Dados, QStringLiteral("SELECT FIRST 1 DATA, VALIDADE, SENHA FROM SOLICITAGUIA2 WHERE MARCACAO = :MARCACAO"),
        {{QStringLiteral("MARCACAO"), numero}});
    cps.append();
    // Skipping nulls keeps whatever value the append gave the field, instead of overwriting it
    // with nothing.
    const auto poe = [&cps](const char* campo, const QVariant& valor) {
        if (!valor.isNull())
            cps.field(QString::fromLatin1(campo)).setValue(valor);
    };
    cps.field(QStringLiteral("MARCACAO")).setValue(numero);
    poe("DATAAUTORIZA", guia.value(QStringLiteral("DATA")));
    poe("VALIDGUIA", guia.value(QStringLiteral("VALIDADE")));
    poe("AUTORIZA", guia.value(QStringLiteral("SENHA")));
    cps.field(QStringLiteral("CONVENIO")).setValue(convenio);
    // The note must be exactly "Urgência". A longer text such as "Urgência, dor" gives 1, unless
    // the user's own setting is "2".
    const bool urgencia = m.field(QStringLiteral("OBSERVACAO")).asString() == QStringLiteral("Urgência")
                          || BuscaParametroUsuario(QStringLiteral("atendimento")) == QLatin1String("2");
    cps.field(QStringLiteral("CODIGOPLA")).setValue(urgencia ? 2 : 1);
    poe("PLANO", m.field(QStringLiteral("PLANO")).asString().trimmed().isEmpty() ? QVariant()
                                                                                 : m.field(QStringLiteral("PLANO")).value());
    cps.field(QStringLiteral("CODIGOPAC")).setValue(codigopac);
    // The card the plan knows the patient by, which its guides print: the one typed on the
    // booking, else the patient's own (fixed above on this patient).
    db::DataSet& paciente = *Dados->Paciente;
    // findField is used because the booking's dataset may lack this column, and a missing one
    // counts like a blank card.
    const db::Field* naMarcacao = m.findField(QStringLiteral("MATRICULA"));
    if (naMarcacao && !naMarcacao->asString().trimmed().isEmpty())
        poe("MATRICULA", naMarcacao->asString().trimmed());
    else if (paciente.active() && !paciente.isEmpty() && !paciente.field(QStringLiteral("MATRICULA")).asString().trimmed().isEmpty())
        poe("MATRICULA", paciente.field(QStringLiteral("MATRICULA")).asString().trimmed());
    cps.field(QStringLiteral("TIPODOENCA")).setValue(QStringLiteral("A"));
    cps.field(QStringLiteral("MEDRESP")).setValue(medico);
    const QString procedimento = m.field(QStringLiteral("CODIGOAMB")).asString();
    // The booking's group wins when it has one. Otherwise only code 01060061 under a plan with
    // FROMCONVENIO 10 gets "03", and any other code leaves the group untouched.
    if (!m.field(QStringLiteral("GRUPOSUS")).isNull())
        cps.field(QStringLiteral("GRUPOSUS")).setValue(m.field(QStringLiteral("GRUPOSUS")).value());
    else if (procedimento == QLatin1String("01060061") && !plano.isEmpty()
             && plano.field(QStringLiteral("FROMCONVENIO")).asInteger() == 10)
        cps.field(QStringLiteral("GRUPOSUS")).setValue(QStringLiteral("03"));
    cps.field(QStringLiteral("PRINCIPAL")).setValue(procedimento);
    if (!m.field(QStringLiteral("SOLCREMEB")).asString().trimmed().isEmpty())
        cps.field(QStringLiteral("SOLCREMEB")).setValue(m.field(QStringLiteral("SOLCREMEB")).value());

    // Comes before the two ways of saving part, so it also runs for a header that then waits
    // unsaved.
    NotificaIntegracaoMarcacao(codigopac);

    // Both switches are read once here and serve either path, the waiting header and the direct
    // save.
    const bool semEstado = EInstalacaoDoCNPJ("CnpjInstalacaoChegadaSemStatus");
    const bool prontoParaAtender = parametro("CPSMarcacaoProntoAtender") == QLatin1String("S");

    // Without a specialty the header waits, unsaved, in the record for the user to complete:
    // the appointment is written only by the record's save of that header, in its unit of work,
    // and a cancel leaves it as it is.
    if (cps.field(QStringLiteral("ESPECIALIDADE")).asString().trimmed().isEmpty()) {
        // The step runs after this method has returned, so it captures copies and no references.
        // The arrival time is taken now, which keeps the moment of the registration however late
        // the save comes.
        gravacao::DefinePassoPendente(
            [numero, semEstado, prontoParaAtender, chegada = QDateTime::currentDateTime()](const QVariant&) {
                ProntoParaAtenderNaGravacao(numero, chegada, semEstado, prontoParaAtender);
            });
        // gravado is still false here, so Final leaves the appended header in place for the user.
        return;
    }

    const int unidade = m.field(QStringLiteral("UNIDADENEGOCIO")).asInteger();
    db::DataSet& itens = *Dados->CPS2;
    {
        // The header, its items and the appointment are kept together: an exception before the
        // commit at the end leaves none of them stored.
        db::UnitOfWork unidadeDeTrabalho(*Dados->conexoes().TransFatura);
        cps.post();
        // The key the header's post drew, never a search by patient, date and code.
        codigocps = cps.field(QStringLiteral("CODIGOCPS")).asInteger();

        if (!itens.active())
            itens.open();
        itens.append();
        // The appointment's main procedure becomes the first item, but a code that the append
        // already put there is respected.
        if (itens.field(QStringLiteral("CODIGOAMB")).asString().trimmed().isEmpty())
            itens.field(QStringLiteral("CODIGOAMB")).setValue(procedimento);
        if (unidade != 0)
            itens.field(QStringLiteral("UNIDADENEGOCIO")).setValue(unidade);
        itens.post();
        // The statement uses the same transaction as the unit of work, so this reading belongs to
        // it.
        db::Statement procs(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        procs.setSql(QStringLiteral("SELECT PROCEDIEMNTO FROM MARCACAO_PROC WHERE ID_MARCACAO = :NUMERO ORDER BY ID_MARCACAOPROC"));
        procs.param(QStringLiteral("NUMERO")).setValue(numero);
        procs.execute();
        // All the codes are gathered and the cursor is closed before the first insert, so no query
        // stays open while items are posted.
        QStringList marcados;
        while (procs.next())
            marcados << procs.value(0).toString();
        procs.close();
        for (const QString& p : marcados) {
            // Each stored code is split again into group and code. One without a group leaves
            // GRUPOSUS as the append set it.
            const ItemProcedimento item = ItemDoProcedimento(p);
            itens.append();
            itens.field(QStringLiteral("UNIDADENEGOCIO")).setValue(unidade);
            if (!item.grupoSUS.isEmpty())
                itens.field(QStringLiteral("GRUPOSUS")).setValue(item.grupoSUS);
            itens.field(QStringLiteral("CODIGOAMB")).setValue(item.codigo);
            itens.post();
        }

        // The authorization items follow when they can; their failure stops nothing.
        try {
            Dados->ExecutaSQL(QStringLiteral("UPDATE SOLICITAGUIA2 SET STATUS = 5 WHERE MARCACAO = :MARCACAO"),
                              {{QStringLiteral("MARCACAO"), numero}});
        } catch (const db::EngineError&) {
        }

        // The appointment: arrival, ready to be attended, the billing time.
        if (!m.locate(QStringLiteral("NUMERO"), numero))
            throw db::DataError(QStringLiteral("Marcação não encontrada!"));
        // The edit handler is taken off for this one edit made by the program and is put back on
        // both the normal and the failing path.
        const db::DataSet::Event edicao = m.beforeEdit;
        m.beforeEdit = nullptr;
        try {
            Dados->codigopac_ant = double(codigopac);
            if (m.state() == db::State::Browse)
                m.edit();
            // These rules for arrival, state and billing time are the same as in
            // ProntoParaAtenderNaGravacao, which serves the waiting header. A change to one has to
            // be made in the other.
            if (agenda::HoraVazia(m.field(QStringLiteral("HORA3"))))
                m.field(QStringLiteral("HORA3")).setValue(QDateTime::currentDateTime());
            if (m.field(QStringLiteral("STATUS")).asInteger() != 4 && !semEstado)
                m.field(QStringLiteral("STATUS")).setValue(2);
            if (prontoParaAtender)
                m.field(QStringLiteral("HORAFATURA")).clear();
            else if (agenda::HoraVazia(m.field(QStringLiteral("HORAFATURA"))))
                m.field(QStringLiteral("HORAFATURA")).setValue(QDateTime::currentDateTime());
            limpaRetornoDoCadastro();
            m.post();
        } catch (...) {
            // The handler is put back first, then the half-made edit is cancelled so the list is
            // usable again. The rethrow skips the commit.
            m.beforeEdit = edicao;
            if (emEdicao(m))
                m.cancel();
            throw;
        }
        m.beforeEdit = edicao;
        unidadeDeTrabalho.commit();
        // Set only after the commit, so Final looks for the header by its key only when it is
        // really stored.
        gravado = true;
    }
}
