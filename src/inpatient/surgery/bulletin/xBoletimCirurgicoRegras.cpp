// The rules of a bulletin: the defaults of a new one, the attendance it is attached to,
// the date warning, the checks before post, edit and delete, and the owners of the two
// summaries.
#include <QDate>
#include <QTabWidget>

#include "core/xParametros.h"
#include "core/xRotinasChaves.h"
#include "data/xDados.h"
#include "inpatient/surgery/bulletin/xBoletimCirurgico.h"
#include "inpatient/surgery/bulletin/xInforme.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Messages.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// The default "NADA" counts as no release. A user with "S" skips the discharge and summary
// refusals when an attendance is attached, the filter on A_ENVIO and the date warning, but not the
// discharge checks before edit and delete.
bool LiberaAcesso()
{
    return BuscaParametroUsuario(QStringLiteral("LiberaAcessoBC"), QStringLiteral("NADA")).trimmed() ==
           QLatin1String("S");
}

// The attendance left the hospital (CPS1.DATASAIDA).
bool AtendimentoDeAlta(const QVariant& codigocps)
{
    // Any stored date counts as a discharge; it is not compared with the current time.
    return !Dados->ValorSQL(QStringLiteral("SELECT DATASAIDA FROM CPS1 WHERE CODIGOCPS = :C"),
                            {{QStringLiteral("C"), codigocps}})
                .isNull();
}

const QString kDono = QString::fromUtf8("Somente o usuário que criou esse Boletim poderar alterá-lo\rUsuário: ");

// A summary written by one user is changed by that user only: anyone else's change is
// undone and stops there.
void SoODono(db::DataSet& n, const QString& campo)
{
    const db::Field& dono = n.field(campo);
    // A null owner means that nobody has signed yet, so the first change passes.
    if (!dono.isNull() && dono.asInteger() != Dados->UsuarioLogado()) {
        // The code is copied before the cancel, because dono refers to the live field and the
        // cancel can change what it holds.
        const QString codigo = dono.asString();
        n.cancel();
        ui::Dialogs::error(kDono + codigo);
        throw db::Abort();
    }
}

// Whether the bulletin asks the user's password to sign a summary; a password not given
// undoes the change and stops there.
bool PedeSenha(db::DataSet& n)
{
    // Without a stored parameter the password is asked for. False means that it was not required,
    // true that it was given; a failed login does not return but leaves through Abort.
    if (ValorParametro(QStringLiteral("SenhaBoletim"), QStringLiteral("S")).trimmed() != QLatin1String("S"))
        return false;
    if (!Dados->LoginDinamico()) {
        n.cancel();
        throw db::Abort();
    }
    return true;
}

}  // namespace WS_UNIDADE
}  // namespace

// Connects the bulletin's dataset, its fields and the screen to the rules in this class. Assigning
// a field can therefore run a rule: writing CODIGOINT, for example, runs
// NotaSala1CODIGOINTValidate, which in turn fills other fields.
void TBoletimCirurgico::LigaRegras()
{
    db::DataSet& n = *NotaSala1;
    n.afterInsert = [this](db::DataSet&) { NotaSala1AfterInsert(); };
    // The last user and time are stamped after the edit has begun, since fields cannot be written
    // before that. The discharge check sits in beforeEdit, so a refused edit leaves no stamp.
    n.afterEdit = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("USER2")).setValue(Dados->UsuarioLogado());
        ds.field(QStringLiteral("DATA2")).setValue(Agora());
    };
    n.beforeEdit = [this](db::DataSet&) { NotaSala1BeforeEdit(); };
    n.beforePost = [this](db::DataSet&) { NotaSala1BeforePost(); };
    n.afterPost = [this](db::DataSet&) { DepoisDeGravar(); };
    n.beforeDelete = [this](db::DataSet&) { NotaSala1BeforeDelete(); };
    n.afterDelete = [this](db::DataSet&) { DepoisDeGravar(); };
    n.beforeClose = [](db::DataSet& ds) { ds.checkBrowseMode(); };
    n.field(QStringLiteral("CODIGOINT")).onValidate = [this](db::Field& f) { NotaSala1CODIGOINTValidate(f); };
    n.field(QStringLiteral("DATA")).onValidate = [this](db::Field& f) { NotaSala1DATAValidate(f); };
    n.field(QStringLiteral("RESUMOMEDICO")).onChange = [this](db::Field&) { NotaSala1RESUMOMEDICOChange(); };
    n.field(QStringLiteral("RESUMOANEST")).onChange = [this](db::Field&) { NotaSala1RESUMOANESTChange(); };
    connect(DataSource, &db::DataSource::recordChanged, this, [this] { DataSourceDataChange(); });
    connect(DataSource, &db::DataSource::dataChanged, this, [this](db::Field* f) {
        // A null field means that the change is not tied to one field, so it is treated as if it
        // could concern the attendance. Of the named fields only these two affect the list of
        // periods or its enabled state.
        if (!f || f->fieldName() == QLatin1String("CODIGOINT") || f->fieldName() == QLatin1String("TRATAMENTO"))
            DataSourceDataChange();
    });
}

// Zero stands for a user without a professional, and callers test for it before using the number.
// The dataset is checked for existence, then for being open, then for rows, so the field is read
// only when there is a record.
int TBoletimCirurgico::ProfissionalDoUsuario() const
{
    db::DataSet* v = Dados->Vendedor;
    return v && v->active() && !v->isEmpty() ? v->field(QStringLiteral("MEDICO")).asInteger() : 0;
}

bool TBoletimCirurgico::ExigeInicioCirurgia() const
{
    return ValorParametro(QStringLiteral("BoletimExigeInicioCirurgia"), QStringLiteral("N")).trimmed() ==
           QLatin1String("S");
}

bool TBoletimCirurgico::Alta() const
{
    return WS_UNIDADE::AtendimentoDeAlta(NotaSala1->field(QStringLiteral("CODIGOINT")).value());
}

void TBoletimCirurgico::CarregaPaciente(int codigocps)
{
    // The query is closed before the parameter changes, so that the open runs it again for the new
    // attendance.
    Paciente->close();
    Paciente->param(QStringLiteral("W_PACIENTE")).setValue(codigocps);
    Paciente->open();
}

void TBoletimCirurgico::CarregaInter2(const QString& condicao, int codigocps)
{
    Inter2->close();
    // Replaces the line at index 2 completely, so conditions from an earlier call do not pile up.
    // The query text must keep its WHERE on that line, and condicao has to begin with " AND" or be
    // empty.
    Inter2->sql().setLine(2, QStringLiteral("WHERE INTER2.CODIGOINT = :CODIGOINT") + condicao);
    Inter2->param(QStringLiteral("CODIGOINT")).setValue(codigocps);
    Inter2->open();
    Inter2->last();
}

// ---------------------------------------------------------------- new row and attendance

void TBoletimCirurgico::NotaSala1AfterInsert()
{
    db::DataSet& n = *NotaSala1;
    const QDateTime agora = Agora();
    // Only shown: the stored number is drawn from the generator when the row is written.
    n.field(QStringLiteral("NUMERO")).setValue(ProximoCodigo(QStringLiteral("GEN_NOTASALA1"), n.database()));
    try {
        // This assignment runs the attendance check, which may refuse by throwing, and on success
        // may also fill TRATAMENTO and CIRURGIAO. It comes before the other defaults, so a refused
        // row is dropped early.
        n.field(QStringLiteral("CODIGOINT")).setValue(pacienteatual_);
    } catch (...) {
        // An attendance that refuses the bulletin gets no new row.
        n.cancel();
        throw;
    }
    // One reading of the clock serves INICIOCIR, DATA and DATA1, so the three are equal in a new
    // bulletin.
    n.field(QStringLiteral("INICIOCIR")).setValue(agora);
    n.field(QStringLiteral("DATA")).setValue(agora);
    n.field(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
    n.field(QStringLiteral("DATA1")).setValue(agora);
    n.field(QStringLiteral("OPME")).setValue(QStringLiteral(" "));
    n.field(QStringLiteral("TIPOCOBRANCA")).setValue(QStringLiteral("H"));
    // Type "5" is the one for which NotaSala1BeforePost does not require an anaesthetist, so a new
    // bulletin can be stored without one until the type is changed.
    n.field(QStringLiteral("TIPOANEST")).setValue(QStringLiteral("5"));
}

void TBoletimCirurgico::NotaSala1CODIGOINTValidate(db::Field& campo)
{
    namespace x = WS_UNIDADE;
    // Lets code of this class assign the attendance without the checks and without the side
    // effects below.
    if (!validaAtendimento_)
        return;
    const int codigo = campo.asInteger();
    if (codigo == 0)
        return;
    db::DataSet& n = *NotaSala1;
    const bool libera = x::LiberaAcesso();
    // The refusal leaves the method here, so neither the list of periods nor the surgeon is
    // changed for a discharged patient.
    if (!libera && x::AtendimentoDeAlta(codigo))
        ui::Dialogs::refuse(ui::Information, QStringLiteral("Paciente se Encontra de Alta!"));
    // Checked before anything else changes, so that a refusal leaves the bulletin whole.
    if (!libera && (!n.field(QStringLiteral("RESUMOMEDICO")).asString().trimmed().isEmpty() ||
                    !n.field(QStringLiteral("RESUMOANEST")).asString().trimmed().isEmpty()))
        ui::Dialogs::refuse(ui::Error, QString::fromUtf8("Não é permitido modificar"));
    w_Tratamento->setEnabled(true);
    // A new attachment offers periods of type 6 only, and without the release only those whose
    // A_ENVIO is null. DataSourceDataChange uses a wider list for bulletins that are just being
    // viewed.
    CarregaInter2(QStringLiteral(" AND (TRATAMENTO.TIPO=6)") + (libera ? QString() : QStringLiteral(" AND INTER2.A_ENVIO IS NULL")),
                  codigo);
    // A single period is taken without asking. With none or several the field is left alone and
    // the choice stays with the user.
    if (Inter2->recordCount() == 1)
        n.field(QStringLiteral("TRATAMENTO")).setValue(Inter2->field(QStringLiteral("TRATAMENTO")).value());
    // Replaces a surgeon already on the bulletin, but only when the user has a professional.
    if (const int medico = ProfissionalDoUsuario(); medico != 0)
        n.field(QStringLiteral("CIRURGIAO")).setValue(medico);
}

void TBoletimCirurgico::DataSourceDataChange()
{
    // The data source can also report changes while the dataset is closed, when there is no field
    // to read.
    if (!NotaSala1->active())
        return;
    const int codigo = NotaSala1->field(QStringLiteral("CODIGOINT")).asInteger();
    if (codigo == 0) {
        w_Tratamento->setEnabled(false);
        return;
    }
    // While a new bulletin takes its attendance, the list stays on the periods it offered.
    if (NotaSala1->state() == db::State::Browse)
        CarregaInter2(QStringLiteral(" AND ((TRATAMENTO.TIPO=2) OR (TRATAMENTO.TIPO=5) OR (TRATAMENTO.TIPO=6))"), codigo);
    // A bulletin that is only being viewed has the control enabled if it has a period; in edit it
    // is enabled even without one, so that a period can be chosen.
    w_Tratamento->setEnabled(EmEdicao() || !NotaSala1->field(QStringLiteral("TRATAMENTO")).isNull());
}

void TBoletimCirurgico::NotaSala1DATAValidate(db::Field& campo)
{
    if (WS_UNIDADE::LiberaAcesso() || campo.isNull())
        return;
    const QDateTime data = campo.asDateTime();
    const QDate hoje = Agora().date();
    // Both limits are at midnight. If today is the 15th, the 10th at 00:00 and the 20th at 00:00
    // pass, while the 20th at 08:00 already warns. The date is accepted in any case, as this is a
    // warning and not a refusal.
    if (data < QDateTime(hoje.addDays(-5), QTime(0, 0)) || data > QDateTime(hoje.addDays(5), QTime(0, 0)))
        ui::Dialogs::warning(QString::fromUtf8("Atenção! Observe da Data digitada.\rData c/ diferença significante "
                                               "em\rrelação a data atual"));
}

// ---------------------------------------------------------------- post, edit, delete

void TBoletimCirurgico::NotaSala1BeforePost()
{
    db::DataSet& n = *NotaSala1;
    db::Field& anestesista = n.field(QStringLiteral("ANESTESISTA"));
    // The flag is set again at each post from the current type, since it stays on the field and
    // would otherwise carry over from the bulletin posted before.
    anestesista.required = n.field(QStringLiteral("TIPOANEST")).asString().trimmed() != QLatin1String("5");
    // The data layer checked the required fields before this handler ran.
    if (anestesista.required && anestesista.isNull())
        throw db::DataError(db::Messages::requiredField.arg(anestesista.label()));
    // The search for an existing bulletin is for new rows only; an edited one would find itself.
    if (n.state() != db::State::Insert)
        return;
    // COALESCE turns a missing period into 0, so bulletins without a period are compared with each
    // other instead of dropping out on a null. With several matches the highest number is
    // reported.
    const QVariant existente = Dados->ValorSQL(
        QStringLiteral("SELECT FIRST 1 NUMERO FROM NOTASALA1 WHERE CODIGOINT = :C AND COALESCE(TRATAMENTO, 0) = :T "
                       "ORDER BY NUMERO DESC"),
        {{QStringLiteral("C"), n.field(QStringLiteral("CODIGOINT")).value()},
         {QStringLiteral("T"), n.field(QStringLiteral("TRATAMENTO")).asInteger()}});
    // The user is only informed; the post goes on and a second bulletin for the same period is
    // stored.
    if (!existente.isNull())
        ui::Dialogs::information(QString::fromUtf8("Boletim cirúrgico já existente. Número: ") + existente.toString() +
                                 QStringLiteral("\rAtenção ao criar um novo Boletim."));
}

void TBoletimCirurgico::NotaSala1BeforeEdit()
{
    // The flag is tested first, so when it is off the edit goes ahead without the query for the
    // discharge.
    if (checaEdicao_ && Alta())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Paciente se encontra de Alta impossivel Alterar"));
}

void TBoletimCirurgico::NotaSala1BeforeDelete()
{
    db::DataSet& n = *NotaSala1;
    // Comes before the question about the creator: a discharged patient's bulletin is not deleted
    // even by the user who made it. LiberaAcesso is not consulted here.
    if (Alta())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Paciente se encontra de Alta impossivel Alterar"));
    const int criador = n.field(QStringLiteral("USER1")).asInteger();
    // The creator gets no question from this handler. Anyone else must confirm below, after seeing
    // who made the bulletin.
    if (criador == Dados->UsuarioLogado()) {
        ExcluiEntradasAnestesia();
        return;
    }
    const QString nome =
        Dados->ValorSQL(QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :C"), {{QStringLiteral("C"), criador}})
            .toString();
    const QString apelido = Dados->Vendedor->field(QStringLiteral("APELIDO")).asString();
    const QString texto = QString::fromUtf8("Atenção! Esse pedido não foi feito por você ") + apelido +
                          QString::fromUtf8("\rEsse pedido foi feito pelo usuário ") + nome +
                          QStringLiteral("\rDeseja Realmente Alterar esse Pedido?");
    // Any answer but Yes aborts the deletion, and it does so before the anaesthesia entries are
    // touched.
    if (ui::Dialogs::message(ui::Confirmation, texto, {ui::Button::Yes, ui::Button::No}) != ui::Button::Yes)
        throw db::Abort();
    ExcluiEntradasAnestesia();
}

void TBoletimCirurgico::ExcluiEntradasAnestesia()
{
    // The anaesthesia record's entries go with their bulletin, in the transaction that
    // deletes it: no entry is left without its bulletin.
    db::exec(*Dados->conexoes().Fatura, QStringLiteral("DELETE FROM NOTASALAMM WHERE NOTASALA = :N"),
             {{QStringLiteral("N"), NotaSala1->field(QStringLiteral("NUMERO")).value()}}, Dados->conexoes().TransFatura);
}

// ---------------------------------------------------------------- the summaries' owners

int TBoletimCirurgico::PerguntaInforme(const QString& legenda, const QStringList& linhas)
{
    return Informe->Pergunta(legenda, linhas);
}

void TBoletimCirurgico::NotaSala1RESUMOMEDICOChange()
{
    namespace x = WS_UNIDADE;
    db::DataSet& n = *NotaSala1;
    // Runs before any question, so a user who does not own the summary is stopped without being
    // asked for the state or the password.
    x::SoODono(n, QStringLiteral("USERMEDICO"));
    if (n.field(QStringLiteral("ESTADOCIRURG")).isNull()) {
        const int estado = PerguntaInforme(QString::fromUtf8("Informe o estado de contaminação da cirurgia:"),
                                           {QStringLiteral("Cirurgia Limpa"),
                                            QStringLiteral("Cirurgia Potencialmente Contaminada"),
                                            QStringLiteral("Cirurgia Contaminada"), QStringLiteral("Cirurgia Infectada")});
        // The position in the list is stored as it is, from 0 for "Cirurgia Limpa" to 3 for
        // "Cirurgia Infectada". A negative answer leaves the field null, and the question comes
        // back with the next change.
        if (estado >= 0)
            n.field(QStringLiteral("ESTADOCIRURG")).setValue(estado);
    }
    // USERMEDICO is written only after a password was given. When the password is switched off the
    // owner stays as it was, and a null owner lets every user through SoODono.
    if (!x::PedeSenha(n))
        return;
    n.field(QStringLiteral("USERMEDICO")).setValue(Dados->UsuarioLogado());
}

void TBoletimCirurgico::NotaSala1RESUMOANESTChange()
{
    namespace x = WS_UNIDADE;
    db::DataSet& n = *NotaSala1;
    x::SoODono(n, QStringLiteral("USERANESTESISTA"));
    if (n.field(QStringLiteral("RISCOCIRURG")).isNull()) {
        // Stored on the scale of the risk group (1 to 5), so that a printed number means one thing.
        const int asa = PerguntaInforme(QStringLiteral("Informe o risco da cirurgia:"),
                                        {QStringLiteral("Asa I"), QStringLiteral("Asa II"), QStringLiteral("Asa III"),
                                         QStringLiteral("Asa IV"), QStringLiteral("Asa V")});
        // The answer counts from 0 and the scale from 1, so "Asa III" arrives as 2 and is stored
        // as 3. This differs from ESTADOCIRURG, which keeps the 0-based position.
        if (asa >= 0)
            n.field(QStringLiteral("RISCOCIRURG")).setValue(asa + 1);
    }
    x::PedeSenha(n);   // the anaesthetist signs with or without the password
    // A failed login has already left through Abort, so the owner is not set in that case.
    n.field(QStringLiteral("USERANESTESISTA")).setValue(Dados->UsuarioLogado());
    if (ValorParametro(QStringLiteral("AltasParciais"), QStringLiteral("N")).trimmed() != QLatin1String("S"))
        return;
    // The update goes out as soon as the question is answered, not when the bulletin is posted. It
    // filters by attendance alone, so every INTER2 row of that attendance gets the time, taken
    // from the database server.
    if (ui::Dialogs::message(ui::Warning, QString::fromUtf8("Deseja emitir a alta anestésica do paciente agora?"),
                             {ui::Button::Yes, ui::Button::No}) == ui::Button::Yes)
        Dados->ExecutaSQL(QStringLiteral("UPDATE INTER2 SET ALTAANESTESISTA = CURRENT_TIMESTAMP WHERE CODIGOINT = :C"),
                          {{QStringLiteral("C"), n.field(QStringLiteral("CODIGOINT")).value()}});
}
