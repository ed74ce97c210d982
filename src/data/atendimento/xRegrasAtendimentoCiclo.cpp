// Life cycle of the attendance header: who may create one, the defaults of a new one,
// the locks that forbid changing or deleting it, the stamps, the appointment's move to
// "Em atendimento", what follows a save and the guard of the delete.
#include "data/atendimento/xRegrasAtendimento.h"

#include "data/atendimento/xRegrasAtendimentoComum.h"
#include "data/atendimento/xTextoWeb.h"
#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/util/IniFile.h"
#include "core/xRotinasChaves.h"

using namespace atendimento;

// Handles the attendance header's dataset events from insert to delete. The Before handlers refuse
// by stopping the operation through recusa, the After handlers fill defaults and stamps, and the
// save carries the follow-up work. State passes between events in members and a global:
// CPS1BeforeEdit only notes the appointment in marcacaoParaAtender_, and CPS1AfterPost moves it
// once the header is stored. The plan's locks and company are read from the current row of
// Convenio, so PosicionaConvenio has to run before them. Open screens take part through the
// optional callbacks held by ServicosDoAtendimento.
ServicosAtendimento& ServicosDoAtendimento()
{
    // Built on the first call and shared by all callers, so a callback set once is seen by every
    // later event.
    static ServicosAtendimento s;
    return s;
}

namespace {

const QString textoFinalizado =
    QStringLiteral("Atenção\rNão é possivel modificar atendimento\rpois o mesmo já se encontra finalizado!");
const QString textoTravaAtualizacao =
    QStringLiteral("Impossivel Modificar/Excluir em Data < que o limite\restabelecido p/ o Convêno ref. "
                   "Atualização de Dados.\rConf. de Faturamento->Trava de Faturamento");
const QString textoTemplateOftalmo = QStringLiteral("HMA:\r\rAMF:( )GLAUCOMA  ( )DIABETES  ( )HIPERTENSÃO  ( )OUTROS");

// Appointments still waiting for the professional: 1 booked, 2 ready, 5 late, 6 return,
// 7 priority, 10 arrived, 11 dilating. A concluded, missed, given-up or examined one
// keeps its state when its attendance is opened again.
const QString estadosDeEspera = QStringLiteral("1, 2, 5, 6, 7, 10, 11");

// Without a user ini file the caller's default is the answer. CPS1BeforeInsert passes none, so an
// absent key reads as empty, which is not "N" and permits the insert.
QString iniMain(const char* chave, const QString& padrao = {})
{
    return IniUser ? IniUser->readString(QStringLiteral("main"), QString::fromLatin1(chave), padrao) : padrao;
}

// Just an exact "S" counts. It lifts the batch, date, plan and finished locks of edit and delete,
// but not the dependency check that ends CPS1BeforeDelete.
bool liberadoTotal()
{
    return BuscaParametroUsuario(QStringLiteral("LiberaAcessoTtAtend"), QStringLiteral("NADA")) == QLatin1String("S");
}

bool estacaoOftalmo()
{
    return iniMain("oftalmo", QStringLiteral("0")) == QLatin1String("1");
}

bool usuarioOftalmo()
{
    return BuscaParametroUsuario(QStringLiteral("oftalmoUsuario"), QStringLiteral("S")) == QLatin1String("S");
}

}  // namespace

void TRegrasAtendimento::PosicionaConvenio()
{
    db::DataSet& convenio = *dados_.Convenio;
    if (!convenio.active())
        convenio.open();
    const QVariant plano = dados_.CPS1->field(QStringLiteral("CONVENIO")).value();
    // Several events of one edit call this; when the plan is already current the search is
    // skipped.
    if (!convenio.isEmpty() && convenio.field(QStringLiteral("CONVENIO")).value() == plano)
        return;
    convenio.locate(QStringLiteral("CONVENIO"), plano);
}

// Kind 1 is tested against TRAVAEM and kind 2 against TRAVAEM1; other kinds pass. The two numbers
// only mark the message, telling which check refused: 15 and 16 come from an edit, 1 and 2 from a
// delete. Convenio must already be on the header's plan.
void TRegrasAtendimento::TravaConvenio(const QString& texto, int numeroAmbulatorio, int numeroEmergencia)
{
    db::DataSet& cps1 = *dados_.CPS1;
    const QDate d = dataDe(cps1.field(QStringLiteral("A_DATA")));
    db::DataSet& convenio = *dados_.Convenio;
    if (!d.isValid() || !convenio.active() || convenio.isEmpty())
        return;
    const int tipo = cps1.field(QStringLiteral("CODIGOPLA")).asInteger();
    const auto travado = [&](const char* coluna) {
        const QDate trava = dataDe(convenio.field(QString::fromLatin1(coluna)));
        // The lock day itself is locked: with a lock on 31/03 an attendance of 31/03 is refused
        // and one of 01/04 passes. An empty or zero lock date locks nothing.
        return trava.isValid() && trava >= d;
    };
    if (tipo == 1 && travado("TRAVAEM"))
        recusa(ui::Error, texto + QStringLiteral("(%1)").arg(numeroAmbulatorio));
    if (tipo == 2 && travado("TRAVAEM1"))
        recusa(ui::Error, texto + QStringLiteral("(%1)").arg(numeroEmergencia));
}

void TRegrasAtendimento::CPS1BeforeInsert(db::DataSet&)
{
    // Either switch alone forbids the insert. The ini value is compared without regard to case,
    // the general parameter only as a capital N.
    if (iniMain("podeincluircps").toUpper() != QLatin1String("N") && ValorParametro("PodeIncluirCPSGeral") != QLatin1String("N"))
        return;
    recusa(ui::Error, QStringLiteral("Profissional não pode Criar um novo CPS.\rDeve esperar que a Recepção Abra o Atendimento"));
}

void TRegrasAtendimento::CPS1AfterInsert(db::DataSet&)
{
    // An edit that was given up may have left its appointment here; kept, it would be moved by the
    // save of this new attendance.
    marcacaoParaAtender_ = 0;
    fichaAlterada_ = false;
    // Only a preview: the key is drawn from the generator when the row is stored.
    atribui(QStringLiteral("CODIGOCPS"), ProximoCodigo(QStringLiteral("GEN_CPS1"), dados_.conexoes().Fatura));
    for (const char* c : {"VALORTOTAL", "TOTALMATMED", "DESCONTO"})
        atribui(QString::fromLatin1(c), 0);
    try {
        // A date the locks refuse shows its message; the new attendance stays open
        // with what was filled so far.
        atribui(QStringLiteral("A_DATAFAT"), meiaNoite(hoje()));
        atribui(QStringLiteral("EMPRESA"), 1);
        // The bed check of the save joins this hour with A_DATAFAT to get the moment of entry,
        // which must not precede the exit of the bed's last occupant.
        atribui(QStringLiteral("A_HORA"), horaDoDia(QTime::currentTime()));
        atribui(QStringLiteral("GLOSA"), 0);
        atribui(QStringLiteral("IMPRESSO"), QStringLiteral("N"));
        atribui(QStringLiteral("TIPOATEND"), QStringLiteral("0"));
        atribui(QStringLiteral("TIPOATEND1"), QStringLiteral("0"));
        atribui(QStringLiteral("PRENATAL"), QStringLiteral("1"));
        atribui(QStringLiteral("A_TIPO"), QStringLiteral("1"));
        atribui(QStringLiteral("A_ALA"), 0);
        // Zero means no bed: conferirLeitoNaGravacao returns on it without locking anything, and
        // CPS1A_LEITOValidate goes no further than the deactivated check.
        atribui(QStringLiteral("A_LEITO"), 0);
        atribui(QStringLiteral("A_SITUACAO"), QStringLiteral("0"));
        atribui(QStringLiteral("FATURA"), 0);
        atribui(QStringLiteral("CODIGO"), usuario());
        atribui(QStringLiteral("A_CODIGO1"), usuario());
        atribui(QStringLiteral("IP"), IPLocal);
        atribui(QStringLiteral("VERSAO"), VersaoPrograma);
        atribui(QStringLiteral("RESULTADO"), QVariant());
        // One of the three is enough: the workstation's ini, the general parameter or the user's
        // own parameter.
        if (estacaoOftalmo() || ValorParametro("oftalmo") == QLatin1String("S") || usuarioOftalmo())
            atribui(QStringLiteral("ATENDIMENTO"), textoTemplateOftalmo);
    } catch (const db::Abort&) {
    }
}

void TRegrasAtendimento::CPS1BeforeEdit(db::DataSet& ds)
{
    // Cleared before any return or refusal below, so each early exit also means that the save
    // moves no appointment.
    marcacaoParaAtender_ = 0;
    // A fully released edit skips the locks and also leaves the appointment's state alone.
    if (liberadoTotal() || LiberacaoEdicao == Liberacao::Tudo)
        return;
    const qint64 lote = ds.field(QStringLiteral("FATURA")).asLargeInt();
    if (lote != 0)
        recusa(ui::Error, QStringLiteral("Impossivel Modificar/Excluir C.P.S.\rCPS em lote de fatura. Lote:") +
                              QString::number(lote));
    PosicionaConvenio();
    const QDate dataMinima = dataDe(dados_.Empresas->field(QStringLiteral("P_DATAMIN")));
    const QDate data = dataDe(ds.field(QStringLiteral("A_DATAFAT")));
    // Here the limit day itself is still open: with a minimum of 01/04, 31/03 is refused and 01/04
    // passes. A missing date on either side disables the check.
    if (dataMinima.isValid() && data.isValid() && dataMinima > data)
        recusa(ui::Error, QStringLiteral("Impossivel Modificar/Excluir C.P.S. Data < que o limite\rdefinido pelo "
                                         "C.P.D. ref. Atualizações de dados.\rDefinição no Cadastro de Empresas"));
    TravaConvenio(textoTravaAtualizacao, 15, 16);
    // Kinds from 3 up are subject neither to the finished lock nor to the appointment's move.
    if (ds.field(QStringLiteral("CODIGOPLA")).asInteger() >= 3)
        return;
    // Liberacao::Concluido lifts this lock alone; the batch and date locks above still apply to
    // it.
    if (ds.field(QStringLiteral("ESTADO")).asInteger() == 4 && LiberacaoEdicao != Liberacao::Concluido)
        recusa(ui::Warning, textoFinalizado);

    const int marcacao = ds.field(QStringLiteral("MARCACAO")).asInteger();
    db::DataSet& agenda = *dados_.Marcacao;
    if (agenda.active() && !agenda.isEmpty()) {
        const int numero = agenda.field(QStringLiteral("NUMERO")).asInteger();
        // An attendance of a past day, opened from its own appointment, is being revisited and not
        // started, so the appointment is not marked for the move.
        if (numero > 0 && numero == marcacao && data.isValid() && data < hoje())
            return;
    }
    if (marcacao <= 0)
        return;
    const QVariant estado = consulta(QStringLiteral("SELECT STATUS FROM MARCACAO WHERE NUMERO = :NUMERO"),
                                     {{QStringLiteral("NUMERO"), marcacao}});
    if (estado.isNull())
        return;
    // Written with the save of the attendance: an edit given up leaves the appointment as it was.
    marcacaoParaAtender_ = marcacao;
}

void TRegrasAtendimento::CPS1AfterEdit(db::DataSet& ds)
{
    fichaAlterada_ = false;
    atribui(QStringLiteral("A_CODIGO1"), usuario());
    atribui(QStringLiteral("IP"), IPLocal);
    atribui(QStringLiteral("VERSAO"), VersaoPrograma);
    // Filled once, by the first edit made while the medical record is open; later edits find it
    // set and keep that moment.
    if (ServicosDoAtendimento().ProntuarioMedicoAberto && ServicosDoAtendimento().ProntuarioMedicoAberto() &&
        ds.field(QStringLiteral("DATAHORAMED1")).isNull())
        atribui(QStringLiteral("DATAHORAMED1"), QDateTime::currentDateTime());
    if (ds.field(QStringLiteral("INDICAACIDENTE")).asString().isEmpty())
        atribui(QStringLiteral("INDICAACIDENTE"), QStringLiteral("2"));
    for (const char* c : {"ATENDIMENTO", "ANTECEDENTE", "EXAME", "RESULTADO", "TRATAMENTO"}) {
        const QString campo = QString::fromLatin1(c);
        if (ds.field(campo).isNull())
            atribui(campo, QStringLiteral(" "));
    }
}

void TRegrasAtendimento::CPS1BeforePost(db::DataSet& ds)
{
    PosicionaConvenio();
    db::DataSet& convenio = *dados_.Convenio;
    // The plan's company replaces the default 1 given on insert; a plan without a company leaves
    // the value as it is.
    if (!convenio.isEmpty() && !convenio.field(QStringLiteral("EMPRESA")).isNull())
        atribui(QStringLiteral("EMPRESA"), convenio.field(QStringLiteral("EMPRESA")).value());
    if (ds.state() == db::State::Insert) {
        atribui(QStringLiteral("CODIGO"), usuario());
        atribui(QStringLiteral("A_CODIGO1"), usuario());
        // Noted now because the insert state is known before the post; CPS1AfterPost reads it to
        // tell a new attendance from a changed one.
        CPS1PostInclusao = true;
    } else {
        atribui(QStringLiteral("A_CODIGO1"), usuario());
        CPS1PostInclusao = false;
    }
    defineProfissionalFicha(ds);
    // A signature covers the six texts it was made of: once one of them changes the
    // record is unsigned again (and can be signed anew). The blanks an edit puts into
    // empty texts are no change.
    if (ds.state() == db::State::Edit && !ds.field(QStringLiteral("HASH")).asString().trimmed().isEmpty())
        for (const char* c : {"ATENDIMENTO", "EXAME", "DIAGNOSTICO", "TRATAMENTO", "REALTORIOALTA", "RESULTADO"}) {
            const db::Field& f = ds.field(QString::fromLatin1(c));
            // Trimming makes null, empty and a single blank equal, so null turned into " " by
            // CPS1AfterEdit keeps the signature, while "abc" turned into "abd" clears it.
            if (f.value().toString().trimmed() != f.oldValue().toString().trimmed()) {
                atribui(QStringLiteral("HASH"), QVariant());
                break;
            }
        }
    // Comes after the signature check, so the conversion itself is not taken for a change of the
    // signed texts.
    if (ValorParametro("EVOWEB") == QLatin1String("S"))
        converteTextosWeb(ds);
    // Kept last: the bed row it locks stays locked until the commit, and anything placed after it
    // would prolong the wait of other desks.
    conferirLeitoNaGravacao(ds);
}

void TRegrasAtendimento::converteTextosWeb(db::DataSet& ds)
{
    for (const char* c : {"ATENDIMENTO", "TRATAMENTO", "EXAME"}) {
        const QString campo = QString::fromLatin1(c);
        if (!ds.field(campo).isNull())
            atribui(campo, ConverteTextoWeb(ds.field(campo).asString()));
    }
}

void TRegrasAtendimento::CPS1AfterPost(db::DataSet& ds)
{
    // The appointment goes with the attendance in the same commit.
    const int marcacao = marcacaoParaAtender_;
    // Cleared before the work that can fail, so a later save cannot repeat the move with an old
    // number; the local copy serves the rest of the method.
    marcacaoParaAtender_ = 0;
    fichaAlterada_ = false;
    moveMarcacaoParaAtendimento(marcacao);
    dados_.PacienteAfterPost(ds);
    if (marcacao > 0) {
        db::DataSet& agenda = *dados_.Marcacao;
        // The row is reread only when the agenda stands on this appointment and is not being
        // edited, since a refresh would disturb an edit in progress.
        if (agenda.state() == db::State::Browse && !agenda.isEmpty() &&
            agenda.field(QStringLiteral("NUMERO")).asInteger() == marcacao)
            agenda.refresh();
    }
    if (CPS1PostInclusao && (estacaoOftalmo() || usuarioOftalmo()))
        primeiroRegistroOftalmo();
}

void TRegrasAtendimento::moveMarcacaoParaAtendimento(int marcacao)
{
    if (marcacao <= 0)
        return;
    const TDados::Conexoes& c = dados_.conexoes();
    // The state is tested inside the UPDATE and not taken from the edit's start: an appointment in
    // state 1 becomes 3, one in state 4 is left untouched. No commit is made here.
    db::exec(*c.Fatura,
             QStringLiteral("UPDATE MARCACAO SET STATUS = 3 WHERE NUMERO = :NUMERO AND STATUS IN (%1)").arg(estadosDeEspera),
             {{QStringLiteral("NUMERO"), marcacao}}, c.TransFatura);
}

void TRegrasAtendimento::primeiroRegistroOftalmo()
{
    db::DataSet& cps1 = *dados_.CPS1;
    const QVariant codigocps = cps1.field(QStringLiteral("CODIGOCPS")).value();
    const QString olhos = QStringLiteral("OD:\rOE:");
    // Both the callback and the dataset it returns may be absent; either case leads to the direct
    // INSERT.
    db::DataSet* oftalmo = ServicosDoAtendimento().CPSOFTALMODaConsulta ? ServicosDoAtendimento().CPSOFTALMODaConsulta() : nullptr;
    if (!oftalmo) {
        // The consultation desk is not open: the row is written as the desk would write it.
        const TDados::Conexoes& c = dados_.conexoes();
        db::exec(*c.Fatura,
                 QStringLiteral("INSERT INTO CPSOFTALMO (CODIGOCPS, USER1, DATA1, BIOMICROSCOPIA, MICROSCOPIA, "
                                "FUNDOSCOPIA, EXAME, LADO) VALUES (:CODIGOCPS, :USER1, :DATA1, :OLHOS, :OLHOS, "
                                ":OLHOS, ' ', ' ')"),
                 {{QStringLiteral("CODIGOCPS"), codigocps},
                  {QStringLiteral("USER1"), usuario()},
                  {QStringLiteral("DATA1"), meiaNoite(hoje())},
                  {QStringLiteral("OLHOS"), olhos}},
                 c.TransFatura);
        // The direct INSERT runs after the header's save work, so it is committed here on its own.
        c.TransFatura->commitWork();
        return;
    }
    if (!oftalmo->active())
        oftalmo->open();
    oftalmo->append();
    oftalmo->field(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    oftalmo->field(QStringLiteral("USER1")).setValue(usuario());
    oftalmo->field(QStringLiteral("DATA1")).setValue(meiaNoite(hoje()));
    for (const char* c : {"BIOMICROSCOPIA", "MICROSCOPIA", "FUNDOSCOPIA"})
        oftalmo->field(QString::fromLatin1(c)).setValue(olhos);
    for (const char* c : {"EXAME", "LADO"}) {
        db::Field& f = oftalmo->field(QString::fromLatin1(c));
        // Fills only what the append left null, so a value the dataset gave by itself survives.
        if (f.isNull())
            f.setValue(QStringLiteral(" "));
    }
    oftalmo->post();
    oftalmo->close();
}

void TRegrasAtendimento::CPS1BeforeDelete(db::DataSet& ds)
{
    if (!liberadoTotal()) {
        const qint64 lote = ds.field(QStringLiteral("FATURA")).asLargeInt();
        if (lote != 0)
            recusa(ui::Error, QStringLiteral("Impossivel Modificar/Excluir C.P.S.\rCPS em lote de fatura. Lote:") +
                                  QString::number(lote));
        PosicionaConvenio();
        TravaConvenio(textoTravaAtualizacao, 1, 2);
        const int marcacao = ds.field(QStringLiteral("MARCACAO")).asInteger();
        db::DataSet& agenda = *dados_.Marcacao;
        // When the agenda is on this appointment its loaded STATUS is used; otherwise the state is
        // queried. The test for a number above zero keeps an attendance without appointment from
        // matching an agenda row numbered 0.
        const bool agendaNela = agenda.active() && !agenda.isEmpty() &&
                                agenda.field(QStringLiteral("NUMERO")).asInteger() > 0 &&
                                agenda.field(QStringLiteral("NUMERO")).asInteger() == marcacao;
        // Zero stands for no appointment or no state found, and does not block the delete.
        int estado = 0;
        if (agendaNela)
            estado = agenda.field(QStringLiteral("STATUS")).asInteger();
        else if (marcacao > 0)
            estado = consulta(QStringLiteral("SELECT STATUS FROM MARCACAO WHERE NUMERO = :NUMERO"),
                              {{QStringLiteral("NUMERO"), marcacao}})
                         .toInt();
        if (estado == 4)
            recusa(ui::Warning, textoFinalizado);
    }
    // Outside the release test on purpose of the rule: prescriptions and nursing evolutions block
    // the delete for every user.
    ChecaDependenciasCPS();
}

// Never returns false: a dependency is reported by recusa, which does not return, so reaching the
// end means that none was found.
bool TRegrasAtendimento::ChecaDependenciasCPS()
{
    const QVariant codigocps = dados_.CPS1->field(QStringLiteral("CODIGOCPS")).value();
    const QVariantMap chave{{QStringLiteral("CODIGOCPS"), codigocps}};
    const QVariant prescricao =
        consulta(QStringLiteral("SELECT FIRST 1 CODIGOCPS FROM NOTAMED WHERE CODIGOCPS = :CODIGOCPS"), chave);
    if (!prescricao.isNull())
        recusa(ui::Error,
               QStringLiteral("Impossivel apagar Atendimento. Já Existem Prescrições para o Atendimento\rCPS: ") +
                   QString::number(prescricao.toLongLong()));
    if (!consulta(QStringLiteral("SELECT FIRST 1 CODIGOCPS FROM EVOLUCAOENF WHERE CODIGOCPS = :CODIGOCPS"), chave).isNull())
        recusa(ui::Error, QStringLiteral("Impossivel apagar Atendimento. Já Existem Evoluções para o Atendimento"));
    return true;
}

void TRegrasAtendimento::MostraAltaCPS()
{
    db::DataSet& cps1 = *dados_.CPS1;
    // A closed or empty dataset, a null USER5 and a zero one all end in the same "no information"
    // message.
    const int usuarioAlta = cps1.active() && !cps1.isEmpty() ? cps1.field(QStringLiteral("USER5")).asInteger() : 0;
    if (usuarioAlta == 0) {
        ui::Dialogs::information(QStringLiteral("Nenhuma Informação Disponível"));
        return;
    }
    const QString nome = consulta(QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :CODIGO"),
                                  {{QStringLiteral("CODIGO"), usuarioAlta}})
                             .toString();
    const QDateTime quando = cps1.field(QStringLiteral("DATA5")).asDateTime();
    // A time of exactly midnight is taken as a date without time: 05/03/2024 00:00:00 shows as
    // 05/03/2024, while one second later shows the full time.
    const QString texto = quando.isValid()
                              ? quando.toString(quando.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy")
                                                                              : QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                              : QString();
    ui::Dialogs::information(QStringLiteral("Responsável pela Ult. Alteração:") + nome + QStringLiteral(".") +
                             QStringLiteral("\r") + QStringLiteral("Data da Modificação do Status:") + texto);
}
