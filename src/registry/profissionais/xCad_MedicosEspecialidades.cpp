// The three lists that hang off the professional: his specialties (DEFPROF1), his
// health-card numbers (PROFISSIONAL_CNS) and the attendance units he is released for
// (ACESSO_UNIDADE). Each grid posts row by row; every post and delete is committed
// and the list reopened on the same row.
#include "registry/profissionais/xCad_Medicos.h"

#include "core/xRotinasChaves.h"
#include <QLabel>

#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Runs as the onValidate of ESPECIALIDADE in the specialty grid. The code must exist, must not be
// inactive and must not already be held by the same professional; the row's NOME is then filled
// from the catalogue. The lines after a refusal use what it has just tested, so refuse has to
// leave the method.
void EspecialidadeValidate(db::Field& f)
{
    const QString codigo = f.asString().trimmed();
    if (codigo.isEmpty())
        return;
    // One digit is completed with a leading zero: "5" becomes "05". A single letter such as "A" is
    // refused. This call ends after setValue, so the lookup below sees codes of two or more
    // characters.
    if (codigo.size() == 1) {
        if (!codigo.at(0).isDigit())
            ui::Dialogs::refuse(ui::Error, QStringLiteral("'%1' não é um valor inteiro válido").arg(codigo));
        // The completed code is the one checked and stored.
        f.setValue(QStringLiteral("0") + codigo);
        return;
    }
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // The typed code was trimmed above, so the column is trimmed too; a stored code padded with
    // blanks would otherwise not match.
    q.setSql(QStringLiteral("SELECT FIRST 1 NOME, ATIVO FROM ESPECIALIDADE WHERE TRIM(CODESP) = :CODESP"));
    q.param(QStringLiteral("CODESP")).setValue(codigo);
    q.execute();
    if (!q.next())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Especialidade não Cadatrada"));
    const QString nome = q.value(0).toString();
    const QString ativo = q.value(1).toString();
    q.close();
    // Just "N" blocks the code. A null or blank ATIVO in the catalogue lets it through.
    if (ativo == QLatin1String("N"))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Especialidade ") + nome + QStringLiteral(" não esta ativa"));

    // Another row of the professional with this code; the row being edited may keep its own.
    db::DataSet& ds = f.dataSet();
    // INDICE of the row being edited, or null on an insert. IS DISTINCT FROM treats null as a
    // plain value, so on an insert each stored row is compared; with <> a null would match nothing
    // and duplicates would slip in. When row 12 is edited, row 12 itself is left out.
    const QVariant proprio = ds.state() == db::State::Edit ? ds.field(QStringLiteral("INDICE")).oldValue() : QVariant();
    const QVariant outro = db::scalar(
        *Dados->conexoes().Fatura,
        QStringLiteral("SELECT FIRST 1 INDICE FROM DEFPROF1 WHERE A_MEDICOS = :A_MEDICOS AND TRIM(ESPECIALIDADE) = :CODESP "
                       "AND INDICE IS DISTINCT FROM :PROPRIO"),
        {{QStringLiteral("A_MEDICOS"), ds.field(QStringLiteral("A_MEDICOS")).value()},
         {QStringLiteral("CODESP"), codigo},
         {QStringLiteral("PROPRIO"), proprio}},
        Dados->conexoes().TransFatura);
    if (!outro.isNull())
        ui::Dialogs::refuse(ui::Error,
                            QStringLiteral("Especialidade ") + nome + QStringLiteral(" já definida para este profissional"));
    // The name is cut to the column's size, so a long catalogue name can't overflow the field.
    if (ds.field(QStringLiteral("NOME")).asString() != nome)
        ds.field(QStringLiteral("NOME")).setValue(nome.left(ds.field(QStringLiteral("NOME")).size));
}

}  // namespace WS_UNIDADE
}  // namespace

// Hooks the rules of the three lists to their datasets. The lambdas read Medicos when they run,
// not now, so a new row takes the key of the professional on screen at that moment. Posts and
// deletes of all three end in aposGravarLista, told which key column finds the row again.
void TCad_Medicos::ligaRegrasListas()
{
    namespace d = WS_UNIDADE;
    db::DataSet& e = *EspecialMed;
    e.afterInsert = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("A_MEDICOS")).setValue(Medicos->field(QStringLiteral("A_MEDICOS")).value());
        // A specialty starts with the professional's own ATIVO; the user can still change it in
        // the grid.
        ds.field(QStringLiteral("ATIVO")).setValue(Medicos->field(QStringLiteral("ATIVO")).value());
    };
    e.field(QStringLiteral("ESPECIALIDADE")).onValidate = d::EspecialidadeValidate;
    // Both flags are reduced to one capital letter as they are typed: " sim" is stored as "S", and
    // blank text as an empty string.
    for (const char* coluna : {"ATIVO", "CNESBRANCO"})
        e.field(QString::fromLatin1(coluna)).onSetText = [](db::Field& f, const QString& texto) {
            f.setValue(texto.trimmed().toUpper().left(1));
        };
    e.afterPost = [this](db::DataSet& ds) { aposGravarLista(ds, QStringLiteral("INDICE")); };
    e.afterDelete = [this](db::DataSet& ds) { aposGravarLista(ds, QStringLiteral("INDICE")); };

    db::DataSet& c = *MedicoCNS;
    c.afterInsert = [this](db::DataSet& ds) {
        // The key is drawn when the row is opened, before it is posted, so it is already there
        // when aposGravarLista reads it to find the row again.
        ds.field(QStringLiteral("INDICE"))
            .setValue(ProximoCodigo(QStringLiteral("GEN_PROFISSIONAL_CNS"), Dados->conexoes().Fatura));
        ds.field(QStringLiteral("PROFISSIONAL")).setValue(Medicos->field(QStringLiteral("A_MEDICOS")).value());
        Dados->CarimbaInclusao(ds, TDados::Geracao::Nova);
    };
    c.afterEdit = [](db::DataSet& ds) { Dados->CarimbaAlteracao(ds, TDados::Geracao::Nova); };
    c.afterPost = [this](db::DataSet& ds) { aposGravarLista(ds, QStringLiteral("INDICE")); };
    c.afterDelete = [this](db::DataSet& ds) { aposGravarLista(ds, QStringLiteral("INDICE")); };

    db::DataSet& u = *Acesso_Unidade;
    u.afterInsert = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("PESSOA")).setValue(Medicos->field(QStringLiteral("A_MEDICOS")).value());
        // PESSOA alone doesn't say what kind of code it holds; the fixed "M" goes with the
        // professional's code on each row added here.
        ds.field(QStringLiteral("PESSOA_TIPO")).setValue(QStringLiteral("M"));
    };
    u.afterPost = [this](db::DataSet& ds) { aposGravarLista(ds, QStringLiteral("ACESSO_UNIDADE_ID")); };
    u.afterDelete = [this](db::DataSet& ds) { aposGravarLista(ds, QStringLiteral("ACESSO_UNIDADE_ID")); };
}

// Commits the list's change, rereads the list and returns to the same row. The key must be read
// before the close, while there is still a current row. After a delete it is the key of the row
// the cursor landed on.
void TCad_Medicos::aposGravarLista(db::DataSet& ds, const QString& chave)
{
    const QVariant linha = ds.isEmpty() ? QVariant() : ds.field(chave).value();
    // Without a TransFatura the work runs in the database's default transaction, so that is the
    // one to commit.
    db::Transaction* t = Dados->conexoes().TransFatura;
    (t ? *t : Dados->conexoes().Fatura->defaultTransaction()).commitWork();
    ds.close();
    ds.open();
    // An emptied list left linha invalid, and there is no row to look for.
    if (linha.isValid())
        ds.locate(chave, linha);
    // The main data module's list of the current professional's specialties follows.
    if (&ds == EspecialMed && Dados->EspMed) {
        // Only a change to the specialties touches this second list. It has to be closed and
        // opened again to show the committed rows.
        Dados->EspMed->close();
        try {
            Dados->EspMed->open();
        } catch (const std::exception&) {
            // Without a current professional of its own the list stays closed.
        }
    }
}

// Opens the search window for a specialty, starting from the letter typed (empty after F1), and
// writes the chosen code into the current row. A professional still being inserted is turned away,
// because his record isn't saved yet and the row would hang off it.
void TCad_Medicos::EspecialidadePicker(const QString& tecla)
{
    db::DataSet& e = *EspecialMed;
    if (!Medicos->active() || Medicos->isEmpty() || Medicos->state() == db::State::Insert)
        return;
    if (!e.active())
        e.open();
    // A row already being edited or inserted is kept and receives the code; a new one is added
    // only from browse.
    if (e.state() == db::State::Browse)
        e.append();
    TConsulta* consulta = CriaConsulta();
    consulta->TeclaInicial = tecla;
    consulta->Label3->setText(QStringLiteral("Especialidade"));
    if (consulta->ShowEspecialidade() != 1)
        return;
    const QString codigo = consulta->Especialidade().trimmed();
    if (!codigo.isEmpty())
        e.field(QStringLiteral("ESPECIALIDADE")).setValue(codigo);
}

// Chooses an attendance unit for the released-units list and stores its code and name in the row.
// Like EspecialidadePicker, it needs a professional that is already saved.
void TCad_Medicos::UnidadePicker()
{
    db::DataSet& u = *Acesso_Unidade;
    if (!Medicos->active() || Medicos->isEmpty() || Medicos->state() == db::State::Insert)
        return;
    if (!u.active())
        u.open();
    TConsulta* consulta = CriaConsulta();
    consulta->Label3->setText(QStringLiteral("UnidadeNegocio"));
    if (consulta->ShowUnidadeNegocio() != 1)
        return;
    const int unidade = consulta->UnidadeNegocio();
    // Zero stands for no unit chosen, so the row is left as it was.
    if (unidade == 0)
        return;
    // With rows in the list, the choice replaces the unit of the current row. To add a second unit
    // the user has to open a new row in the grid first; that row is not in browse and is used as
    // it is.
    if (u.state() == db::State::Browse) {
        if (u.isEmpty())
            u.append();
        else
            u.edit();
    }
    u.field(QStringLiteral("UNIDADE")).setValue(unidade);
    // A code without a matching unit gives a null here, which becomes an empty name.
    const QVariant nome = db::scalar(*Dados->conexoes().Fatura,
                                     QStringLiteral("SELECT NOME FROM UNIDADENEGOCIO WHERE CODIGO = :CODIGO"),
                                     {{QStringLiteral("CODIGO"), unidade}}, Dados->conexoes().TransFatura);
    u.field(QStringLiteral("NOME")).setValue(nome.toString().left(u.field(QStringLiteral("NOME")).size));
}

// Gives a professional with an empty specialty list a first row taken from his main specialty,
// ESPECIAL. ActGravarExecute calls it after the post. Once the list has a row it does nothing, so
// a later change of ESPECIAL doesn't alter the list.
void TCad_Medicos::IncluiEspecialidadePrincipal()
{
    const QVariant medico = CodigoAtual();
    const QString especial = Medicos->field(QStringLiteral("ESPECIAL")).asString().trimmed();
    if (medico.isNull() || especial.isEmpty())
        return;
    // The query yields 1 when a row exists and null when none does; not null therefore means the
    // list has been started.
    if (!db::scalar(*Dados->conexoes().Fatura, QStringLiteral("SELECT FIRST 1 1 FROM DEFPROF1 WHERE A_MEDICOS = :A_MEDICOS"),
                    {{QStringLiteral("A_MEDICOS"), medico}}, Dados->conexoes().TransFatura)
             .isNull())
        return;
    db::DataSet& e = *EspecialMed;
    if (!e.active())
        e.open();
    e.checkBrowseMode();
    // afterInsert fills A_MEDICOS here, before the code is set. EspecialidadeValidate needs it to
    // look for duplicates.
    e.append();
    try {
        e.field(QStringLiteral("ESPECIALIDADE")).setValue(especial);
        // The post brings aposGravarLista with it, so the row is committed and the list reopened
        // before this returns.
        e.post();
    } catch (...) {
        // The refusal was shown; the professional stays saved without the row.
        e.cancel();
        throw;
    }
}
