// The life cycle of an appointment: insert, edit, post and delete.
#include "data/agenda/xRegrasMarcacao.h"

#include <utility>

#include <QDateTime>

#include "data/agenda/xAgendaComum.h"
#include "data/agenda/xHorarioAgenda.h"
#include "data/agenda/xRegrasMarcacaoConsultas.h"
#include "data/xDados.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"

namespace {

const QString outroProfissional = QStringLiteral("Impossível marcar para outro profissional");
// Each of these two texts names the setting that caused the refusal, so the user knows what to
// change. ConfereHorarioUnico picks this one when both settings apply.
const QString horarioPorParametro = QStringLiteral(
    "Horário ja existente na Agenda. Impossível duplicidade de horário.\r"
    "Para Ativar/Desativar este comportamento, vá para cadastro deEmpresa->Parametros->\"BloqueiaHorarioIgual\"");
const QString horarioPorProfissional = QStringLiteral(
    "Horário ja existente na Agenda. Impossível duplicidade de horário.\r"
    "Para Ativar/Desativar este comportamento, vá para cadastro Profissionale Desative \"");

}  // namespace

TRegrasMarcacao::TRegrasMarcacao(TDados& dados) : QObject(&dados), d(dados), q(std::make_unique<Consultas>(dados))
{
    setObjectName(QStringLiteral("RegrasMarcacao"));
}

// Defined here and not in the header, where Consultas is only declared: unique_ptr needs the
// complete type to delete it.
TRegrasMarcacao::~TRegrasMarcacao() = default;

void TRegrasMarcacao::Liga()
{
    using db::DataSet;
    DataSet& m = *d.Marcacao;
    // Binds a member handler to a dataset event. The callable keeps this object's address, so the
    // object must outlive the events it serves.
    const auto liga = [this](DataSet::Event& evento, void (TRegrasMarcacao::*h)(DataSet&)) {
        TDados::Encadeia(evento, [this, h](DataSet& ds) { (this->*h)(ds); });
    };
    const auto campo = [this](void (TRegrasMarcacao::*h)(db::Field&)) {
        return [this, h](db::Field& f) { (this->*h)(f); };
    };
    liga(m.beforeInsert, &TRegrasMarcacao::MarcacaoBeforeInsert);
    liga(m.afterInsert, &TRegrasMarcacao::MarcacaoAfterInsert);
    liga(m.beforeEdit, &TRegrasMarcacao::MarcacaoBeforeEdit);
    liga(m.afterEdit, &TRegrasMarcacao::MarcacaoAfterEdit);
    liga(m.beforePost, &TRegrasMarcacao::MarcacaoBeforePost);
    liga(m.afterPost, &TRegrasMarcacao::MarcacaoAfterPost);
    // A delete ends in the same handler as a post.
    liga(m.afterDelete, &TRegrasMarcacao::MarcacaoAfterPost);
    liga(m.beforeDelete, &TRegrasMarcacao::MarcacaoBeforeDelete);
    liga(m.beforeOpen, &TRegrasMarcacao::MarcacaoBeforeOpen);
    liga(m.onCalcFields, &TRegrasMarcacao::MarcacaoCalcFields);
    m.field(QStringLiteral("CODIGOPAC")).onValidate = campo(&TRegrasMarcacao::MarcacaoCODIGOPACValidate);
    m.field(QStringLiteral("PACIENTE")).onValidate = campo(&TRegrasMarcacao::MarcacaoPACIENTEValidate);
    m.field(QStringLiteral("CONVENIO")).onValidate = campo(&TRegrasMarcacao::MarcacaoCONVENIOValidate);
    m.field(QStringLiteral("CODIGOAMB")).onValidate = campo(&TRegrasMarcacao::MarcacaoCODIGOAMBValidate);
    // The state has a change rule where the other fields have validate rules; its handler may
    // cancel the whole row, not just turn down the value.
    m.field(QStringLiteral("STATUS")).onChange = campo(&TRegrasMarcacao::MarcacaoSTATUSChange);
}

QString TRegrasMarcacao::TextoDoStatus(int status)
{
    static const char* const textos[] = {"Não Compareceu", "Marcado", "Pronto p/ Atender", "Em atendimento",
                                         "Já atendido", "Atrasado", "Retorno", "Preferencial",
                                         "Exame realizado", "Desistiu", "Já Chegou", "Dilatando"};
    // The bounds must follow the table above, which has 12 entries: 4 gives "Já atendido", while
    // 12 or -1 gives an empty text.
    if (status < 0 || status > 11)
        return {};
    return QString::fromUtf8(textos[status]);
}

void TRegrasMarcacao::AtribuiOuDesiste(db::DataSet& ds, const QString& campo, const QVariant& valor)
{
    // setValue runs the field's own rule, which may throw. The row is cancelled first and the same
    // exception passed on, so the caller's remaining assignments do not run on a dead row.
    try {
        ds.field(campo).setValue(valor);
    } catch (...) {
        ds.cancel();
        throw;
    }
}

// ---------------------------------------------------------------- insert

void TRegrasMarcacao::MarcacaoBeforeInsert(db::DataSet&)
{
    // Checked against the professional selected on screen, because no row exists yet; for the same
    // reason there is nothing to cancel.
    if (agenda::SoMarcaParaSi(d) && agenda::ProfissionalSelecionado(d) != agenda::MedicoDoUsuario(d))
        ui::Dialogs::refuse(ui::Error, outroProfissional);
}

void TRegrasMarcacao::MarcacaoAfterInsert(db::DataSet& ds)
{
    // The row is already being inserted here, so it must be cancelled before refuse, which does
    // not return. In the other order an empty row would stay open.
    if (agenda::ProfissionalSelecionado(d) == 0) {
        ds.cancel();
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Favor Selecionar um Profissional antes de abrir um horário"));
    }
    // Only "N" stops an insert, and not for the master user; any other value of the right lets it
    // go on.
    if (!agenda::UsuarioMestre(d) && agenda::DireitoDoPrograma(d, QStringLiteral("INCLUIR")) == QLatin1String("N")) {
        ds.cancel();
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Não Autorizado a Incluir"));
    }
    AtribuiOuDesiste(ds, QStringLiteral("CADASTRADOEM"), QDateTime(QDate::currentDate(), QTime(0, 0)));
    // State 1 is below 2, so the state rule accepts it although the new row has no patient code
    // yet.
    AtribuiOuDesiste(ds, QStringLiteral("STATUS"), 1);
    AtribuiOuDesiste(ds, QStringLiteral("CODIGO"), d.UsuarioLogado());
    if (d.VemPrescricao)
        return;   // the prescription's lock fills professional, procedure and plan itself
    // The professional goes in before the plan: the plan's rule reads A_MEDICOS to look for a
    // restriction between the two.
    AtribuiOuDesiste(ds, QStringLiteral("A_MEDICOS"), agenda::ProfissionalSelecionado(d));
    AtribuiOuDesiste(ds, QStringLiteral("CODIGOAMB"), QStringLiteral("00010014"));
    const QString convenio = IniUser ? IniUser->readString(QStringLiteral("main"), QStringLiteral("convenio")).trimmed()
                                     : QString();
    // Without a user file or with a blank setting the plan stays unset. A setting that is not a
    // number becomes 0, which the plan rule lets pass.
    if (!convenio.isEmpty())
        AtribuiOuDesiste(ds, QStringLiteral("CONVENIO"), convenio.toInt());
}

// ---------------------------------------------------------------- edit

void TRegrasMarcacao::MarcacaoBeforeEdit(db::DataSet& ds)
{
    // An edit is judged by the professional stored in the row, not by the one selected on screen
    // as in the insert.
    if (agenda::SoMarcaParaSi(d) && ds.field(QStringLiteral("A_MEDICOS")).asInteger() != agenda::MedicoDoUsuario(d))
        ui::Dialogs::refuse(ui::Error, outroProfissional);
    if (ds.field(QStringLiteral("ESTADO")).asString() == QStringLiteral("\u00CF"))
        ui::Dialogs::refuse(ui::Warning,
               QStringLiteral("Atenção\rNão é possivel modificar agendamento\rpois o mesmo se encontra travado!"));
    // Must be taken before the edit, while the row still shows its stored name; MarcacaoAfterEdit
    // uses it to tell a first booking from a later change. A name of blanks counts as a free slot.
    MarcandoPrimeiraVez = ds.field(QStringLiteral("PACIENTE")).asString().trimmed().isEmpty();
}

void TRegrasMarcacao::MarcacaoAfterEdit(db::DataSet& ds)
{
    // The edit is already open when the password is asked. On refusal it is cancelled, the data
    // read again, and Abort keeps the caller from going on as if the row were in edit.
    if (!agenda::LoginDinamico(d)) {
        ds.cancel();
        ds.refresh();
        throw db::Abort();
    }

    // A row with a plan but no procedure gets a default one from the plan, so the plan's record
    // has to be positioned before its columns are read.
    if (ds.field(QStringLiteral("CODIGOAMB")).asString().trimmed().isEmpty() &&
        ds.field(QStringLiteral("CONVENIO")).asInteger() != 0) {
        agenda::PosicionaConvenio(d, ds.field(QStringLiteral("CONVENIO")).asInteger());
        if (ds.field(QStringLiteral("CODIGOAMB")).asString().trimmed().isEmpty()) {
            db::DataSet& c = *d.Convenio;
            const QString padrao = c.isEmpty() ? QString() : c.field(QStringLiteral("PADRAOCONSULTA")).asString().trimmed();
            const bool cbhpm = !c.isEmpty() && c.field(QStringLiteral("TABCBHPM")).asInteger() != 0;
            // The plan's own default comes first, then the table flag decides. With PADRAOCONSULTA
            // blank, TABCBHPM 1 gives 10101012 and TABCBHPM 0 gives 00010014; a plan that was not
            // found also ends in 00010014.
            AtribuiOuDesiste(ds, QStringLiteral("CODIGOAMB"),
                             !padrao.isEmpty() ? padrao : cbhpm ? QStringLiteral("10101012") : QStringLiteral("00010014"));
        }
    }

    // The clock is read once, so the stamps of one edit agree with each other.
    const QDateTime agora = QDateTime::currentDateTime();
    // A starting value: MarcacaoBeforePost replaces it with J or K when the row has an arrival
    // time.
    ds.field(QStringLiteral("TIPO")).setValue(QStringLiteral("P"));
    // The flag belongs to this edit alone: an edit made with the before-edit rule detached
    // (the book's own) must not take the booking moment again from the previous one.
    if (std::exchange(MarcandoPrimeiraVez, false))
        ds.field(QStringLiteral("CADASTRADOEM")).setValue(agora);
    ds.field(QStringLiteral("DATA2")).setValue(agora);
    ds.field(QStringLiteral("USER2")).setValue(d.UsuarioLogado());
    ds.field(QStringLiteral("DATAUSER2")).setValue(agora);
    ds.field(QStringLiteral("IP1")).setValue(IPLocal);
    ds.field(QStringLiteral("VERSAO1")).setValue(VersaoPrograma);
    if (ds.field(QStringLiteral("PACIENTE")).isNull())
        ds.field(QStringLiteral("DATAUSER1")).setValue(agora);
    else
        ds.field(QStringLiteral("DATAUSER2")).setValue(agora);
}

// ---------------------------------------------------------------- post

void TRegrasMarcacao::MarcacaoBeforePost(db::DataSet& ds)
{
    // With this parameter at "S" the row is saved without any of the rules below, the two slot
    // checks included.
    if (agenda::Parametro(QStringLiteral("AtendMedicoSpd")) == QLatin1String("S"))
        return;

    db::Field& hora = ds.field(QStringLiteral("HORA"));
    db::Field& chegada = ds.field(QStringLiteral("HORA1"));
    // The booked time is compared with the arrival as clock times. Booked for 10:00, an arrival at
    // 10:00 gives J and one at 10:01 gives K.
    if (!agenda::HoraVazia(chegada))
        ds.field(QStringLiteral("TIPO")).setValue(hora.asTime() >= chegada.asDateTime().time() ? QStringLiteral("J")
                                                                                                : QStringLiteral("K"));
    // Midnight is treated as a time not filled in, so 00:00 cannot be booked.
    if (hora.isNull() || hora.asTime() == QTime(0, 0))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Favor preencher o horário do Atendimento"));

    const qint64 paciente = ds.field(QStringLiteral("CODIGOPAC")).asLargeInt();
    // States from 2 up need a registered patient. This refusal drops the whole edit, while the
    // others in this method leave the row open for the user to correct.
    if (ds.field(QStringLiteral("STATUS")).asInteger() >= 2 && !agenda::PacienteCadastrado(d, paciente)) {
        ds.cancel();
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Favor Corrigir Cadastro do Paciente antes de Alterar o seu Status"));
    }
    // Name and code must be cleared together: a blank name with code 0 passes, a blank name with
    // code 120 does not.
    if (ds.field(QStringLiteral("PACIENTE")).asString().trimmed().isEmpty() && paciente != 0)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Não é Permitido apagar o nome de Paciente Marcado\r"
                                         "porque o Registro de Marcação possue Codigo de Paciente"));
    // The stored row is checked first, so a patient change that is refused there never gets as far
    // as reserving the minute.
    ConfereHorarioTomado(ds);
    ConfereHorarioUnico(ds);
}

void TRegrasMarcacao::ConfereHorarioTomado(db::DataSet& ds)
{
    // Only an edit has an earlier stored version to compare with.
    if (ds.state() != db::State::Edit)
        return;
    const db::Field& nome = ds.field(QStringLiteral("PACIENTE"));
    const db::Field& codigo = ds.field(QStringLiteral("CODIGOPAC"));
    // Three versions of the patient meet here: as this screen read it (lido), as the user leaves
    // it (novo) and as the table holds it now (guardado).
    const QString lido = nome.oldValue().toString().trimmed();
    const qint64 codigoLido = codigo.oldValue().toLongLong();
    const QString novo = nome.asString().trimmed();
    // With the patient unchanged, the save goes on without taking the lock or writing to the log.
    if (novo == lido && codigo.asLargeInt() == codigoLido)
        return;
    db::Database& banco = *d.conexoes().Fatura;
    db::Statement q(banco, ds.transaction());
    // Read in the dataset's own transaction and locked until it ends, so the row cannot change
    // between this comparison and the save.
    q.setSql(QStringLiteral("SELECT PACIENTE, CODIGOPAC, CONTATO, CONVENIO, TELEFONE, OBSERVACAO, TIPO, DATA, HORA, HORA1, "
                            "HORA2, CODIGOAMB, CODIGOPROC, A_MEDICOS FROM MARCACAO WHERE NUMERO = :NUMERO WITH LOCK"));
    q.param(QStringLiteral("NUMERO")).setValue(ds.field(QStringLiteral("NUMERO")).value());
    q.execute();
    if (!q.next())
        return;
    const QString guardado = q.value(0).toString().trimmed();
    const qint64 codigoGuardado = q.value(1).toLongLong();
    // A slot that is still free in the table has no booking to protect and nothing to copy.
    if (guardado.isEmpty())
        return;
    // Someone else changed the slot after it was read here. Read as free with code 0 but now
    // stored with a name and code 120, it is refused instead of overwritten.
    if (guardado != lido || codigoGuardado != codigoLido) {
        q.close();
        ui::Dialogs::refuse(ui::Information, QStringLiteral("Horario já preenchido. Impossivel Marcar"));
    }
    // A change of code alone is not logged either: giving a code to a patient booked by name keeps
    // the same name and returns here.
    if (novo.isEmpty() || novo == guardado)
        return;   // clearing a slot is logged by the command that clears it
    const QTime hora = q.value(8).toTime();
    // Holds the old booking, not the new one; the keys must match the parameter names of the
    // insert below. Code 0 is kept as null, the remark is cut to 80 characters, and CODIGO is the
    // user making the change.
    const QVariantMap linha{
        {QStringLiteral("PACIENTE"), q.value(0)},
        {QStringLiteral("CODIGOPAC"), codigoGuardado != 0 ? QVariant(codigoGuardado) : QVariant()},
        {QStringLiteral("CONTATO"), q.value(2)},
        {QStringLiteral("CONVENIO"), q.value(3)},
        {QStringLiteral("TELEFONE"), q.value(4)},
        {QStringLiteral("OBSERVACAO"), q.value(5).toString().left(80)},
        {QStringLiteral("TIPO"), q.value(6)},
        {QStringLiteral("DATA"), QDateTime(q.value(7).toDate(), QTime(0, 0))},
        {QStringLiteral("HORA"), hora.isValid() ? QVariant(agenda::HoraDoDia(hora)) : QVariant()},
        {QStringLiteral("HORA1"), q.value(9)},
        {QStringLiteral("HORA2"), q.value(10)},
        {QStringLiteral("CODIGOAMB"), q.value(11)},
        {QStringLiteral("CODIGOPROC"), q.value(12)},
        {QStringLiteral("A_MEDICOS"), q.value(13)},
        {QStringLiteral("CODIGO"), d.UsuarioLogado()},
        {QStringLiteral("MOTIVOEXC"), QStringLiteral("Paciente alterado na agenda")},
        {QStringLiteral("DATAEXC"), QDateTime::currentDateTime()},
    };
    // Closed only now, because the map above reads its values from the open cursor.
    q.close();
    // Written in the transaction of the save, so the log copy and the patient change are committed
    // or undone together.
    db::exec(banco,
             QStringLiteral("INSERT INTO MARCACAO_REG_LIMPOS (PACIENTE, CODIGOPAC, CONTATO, CONVENIO, TELEFONE, OBSERVACAO, "
                            "TIPO, DATA, HORA, HORA1, HORA2, CODIGOAMB, CODIGOPROC, A_MEDICOS, CODIGO, MOTIVOEXC, DATAEXC) "
                            "VALUES (:PACIENTE, :CODIGOPAC, :CONTATO, :CONVENIO, :TELEFONE, :OBSERVACAO, :TIPO, :DATA, "
                            ":HORA, :HORA1, :HORA2, :CODIGOAMB, :CODIGOPROC, :A_MEDICOS, :CODIGO, :MOTIVOEXC, :DATAEXC)"),
             linha, ds.transaction());
}

void TRegrasMarcacao::ConfereHorarioUnico(db::DataSet& ds)
{
    // Either setting is enough to forbid a double booking: the parameter at "S", or the
    // professional's HORARIODUPLO at "N".
    const bool porParametro = agenda::Parametro(QStringLiteral("BloqueiaHorarioIgual")) == QLatin1String("S");
    const int medico = ds.field(QStringLiteral("A_MEDICOS")).asInteger();
    const bool porProfissional =
        agenda::Valor(d, QStringLiteral("SELECT HORARIODUPLO FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"),
                      {{QStringLiteral("A_MEDICOS"), medico}})
            .toString()
            .trimmed() == QLatin1String("N");
    if (!porParametro && !porProfissional)
        return;

    const QDate data = ds.field(QStringLiteral("DATA")).asDate();
    const QTime hora = ds.field(QStringLiteral("HORA")).asTime();
    // Set only in an edit, so the appointment is not counted against itself; an insert has no
    // stored row to leave out.
    std::optional<qint64> numero;
    if (ds.state() == db::State::Edit)
        numero = ds.field(QStringLiteral("NUMERO")).asLargeInt();
    const QString& texto = porParametro ? horarioPorParametro : horarioPorProfissional;
    db::Database& banco = *d.conexoes().Fatura;
    db::Transaction* transacao = ds.transaction();

    // A clash that is already visible is refused here, before anything is reserved.
    if (agenda::OutrosNoHorario(banco, transacao, medico, data, hora, numero) > 0)
        ui::Dialogs::refuse(ui::Error, texto);
    // Without a date there is no minute to reserve.
    if (!data.isValid())
        return;
    // The minute is booked inside this save; counting again after the booking sees a
    // workstation that saved the same minute and committed in between.
    if (!agenda::ReservaHorario(banco, transacao, medico, data, hora) ||
        agenda::OutrosNoHorario(banco, transacao, medico, data, hora, numero) > 0)
        ui::Dialogs::refuse(ui::Error, texto);
}

void TRegrasMarcacao::MarcacaoAfterPost(db::DataSet& ds)
{
    d.MarcacaoAfterPost(ds);
}

// ---------------------------------------------------------------- delete

void TRegrasMarcacao::MarcacaoBeforeDelete(db::DataSet& ds)
{
    // As in the edit, the professional stored in the row decides.
    if (agenda::SoMarcaParaSi(d) && ds.field(QStringLiteral("A_MEDICOS")).asInteger() != agenda::MedicoDoUsuario(d))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Impossível excluir a agenda de outro profissional"));
    if (ds.field(QStringLiteral("STATUS")).asInteger() == 4)
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Atenção\rNão é possivel modificar agendamento\ro mesmo encontra-se Concluido!. "
                                           "Necessitando realmente alterar,\rsolicite ao médico abra novamente o "
                                           "atendimento do pacinte"));
    // Stricter than the insert: the right must be "S", so a blank value already refuses a user who
    // is not master.
    if (agenda::DireitoDoPrograma(d, QStringLiteral("EXCLUIR")) != QLatin1String("S")) {
        if (!agenda::UsuarioMestre(d))
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Você não tem Acesso a Excluir Horário"));
        return;
    }
    if (!ui::Dialogs::ask(QStringLiteral("Eliminar o Registro?")))
        throw db::Abort();
}

// ---------------------------------------------------------------- open

void TRegrasMarcacao::MarcacaoBeforeOpen(db::DataSet& ds)
{
    if (d.Triagem && !d.Triagem->active())
        d.Triagem->open();
    // Both steps run before the list reads its rows, so the corrections come ahead of the reading
    // that shows them.
    q->NovaAbertura();
    AtualizaMarcacoes(ds);
}
