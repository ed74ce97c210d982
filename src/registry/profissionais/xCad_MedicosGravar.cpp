// Save, cancel and delete of the professional, with the requesting-professional copy
// that makes every registered professional available to the requester picker.
#include "registry/profissionais/xCad_Medicos.h"

#include <QApplication>
#include <QWidget>

#include "core/xRotinasNavegacao.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// The query must use the :MEDICO parameter and return a value that isn't null for a match, as
// SELECT FIRST 1 1 does; null is read as no row.
bool existe(const QString& sql, qint64 medico)
{
    return !db::scalar(*Dados->conexoes().Fatura, sql, {{QStringLiteral("MEDICO"), medico}},
                       Dados->conexoes().TransFatura)
                .isNull();
}

// Commits the transaction the registry's statements run in: TransFatura, or the default one of the
// database when there is none.
void commitWork()
{
    db::Transaction* t = Dados->conexoes().TransFatura;
    if (!t)
        t = &Dados->conexoes().Fatura->defaultTransaction();
    t->commitWork();
}

}  // namespace WS_UNIDADE
}  // namespace

// Reads one right of the logged user. It gives an empty string when the access record is missing,
// closed, empty or belongs to another operator, and since callers compare with "S", doubt means no
// permission.
QString TCad_Medicos::direito(const QString& coluna) const
{
    db::DataSet* acesso = Dados ? Dados->Acesso : nullptr;
    if (!acesso || !acesso->active() || acesso->isEmpty())
        return {};
    if (acesso->field(QStringLiteral("OPERADOR")).asInteger() != Dados->UsuarioLogado())
        return {};
    return acesso->field(coluna).asString();
}

// User 1 passes without an access record. Others need exactly "S" in the column; the two methods
// below follow the same rule.
bool TCad_Medicos::podeIncluir() const
{
    return Dados->UsuarioLogado() == 1 || direito(QStringLiteral("INCLUIR")) == QLatin1String("S");
}

bool TCad_Medicos::podeAlterar() const
{
    return Dados->UsuarioLogado() == 1 || direito(QStringLiteral("ALTERAR")) == QLatin1String("S");
}

bool TCad_Medicos::podeExcluir() const
{
    return Dados->UsuarioLogado() == 1 || direito(QStringLiteral("EXCLUIR")) == QLatin1String("S");
}

void TCad_Medicos::ActIncluirExecute()
{
    // The button's state already holds the right and the browse condition worked out by
    // DataSourceStateChange, so the action is blocked with it even if it is called by another
    // route.
    if (!Incluir->isEnabled())
        return;
    if (!Medicos->active())
        Medicos->open();
    PageControl1->setCurrentWidget(Tela1);
    Medicos->append();
    DBEditNome->setFocus();
}

void TCad_Medicos::ActEditarExecute()
{
    if (!Alterar->isEnabled() || !Medicos->active() || Medicos->isEmpty())
        return;
    // Focus moves to the name only when its tab is in front; on another tab the user stays where
    // he is.
    if (PageControl1->currentWidget() == Tela1)
        DBEditNome->setFocus();
    Medicos->edit();
}

// Saves the professional, then sees to his first specialty row. Outside edit and insert it does
// nothing.
void TCad_Medicos::ActGravarExecute()
{
    db::DataSet& m = *Medicos;
    if (m.state() != db::State::Edit && m.state() != db::State::Insert)
        return;
    // The control with the focus may still hold text it hasn't written, so the controls are
    // flushed before the post; otherwise the last field typed could be lost.
    ui::DataControl::updateRecords(m);
    m.post();
    // Must come after the post: the specialty row points to the professional's code, so the
    // professional has to be stored first.
    if (!m.field(QStringLiteral("ESPECIAL")).asString().trimmed().isEmpty())
        IncluiEspecialidadePrincipal();
}

// Cancels one thing at a time: a focused grid drops its own row without a question, and only
// otherwise is the professional's record cancelled, after asking.
void TCad_Medicos::ActCancelarExecute()
{
    // A grid with the focus cancels only its own row.
    for (ui::DBGrid* grade : {DBGridEspecialidades, DBGridCNS, DBGridUnidades}) {
        if (grade && grade->hasFocus() && grade->dataSet()) {
            grade->dataSet()->cancel();
            return;
        }
    }
    db::DataSet& m = *Medicos;
    if (m.state() != db::State::Edit && m.state() != db::State::Insert)
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Cancelar Atualizações no Registro?")))
        return;
    // Has to be read before the cancel, which takes the dataset out of insert.
    const bool inclusao = m.state() == db::State::Insert;
    m.cancel();
    // A cancelled insert has no record to go back to, so the form navigates as with Ctrl+Up. A
    // cancelled edit rereads the same row from the database.
    if (inclusao)
        Navega(4);
    else
        m.refresh();
}

// Only "Sim" deletes: a closed box is no consent to delete a professional.
void TCad_Medicos::ExcluirClick()
{
    db::DataSet& m = *Medicos;
    if (!Excluir->isEnabled() || !m.active() || m.isEmpty())
        return;
    // Kept before the removal, since afterwards the row is gone and FiltroAnterior needs the code
    // as its starting point.
    const qint64 codigo = m.field(QStringLiteral("A_MEDICOS")).asLargeInt();
    if (ui::Dialogs::message(ui::Confirmation, QStringLiteral("Excluir Registro?"), {ui::Button::Yes, ui::Button::No},
                             ui::Button::No) != ui::Button::Yes)
        return;
    m.remove();
    // The delete is committed first; the reopening then works on the settled table.
    WS_UNIDADE::commitWork();
    const FiltroRegistro anterior = FiltroAnterior(QStringLiteral("A_MEDICOS"), QStringLiteral("MEDICOS"), codigo);
    reabreNoFiltro(anterior.linha, anterior.valores);
}

// Last check before a delete. The right is tested again here, apart from the button, and a
// professional used in one of four tables is refused. refuse has to break out of the event, or the
// delete would go on.
void TCad_Medicos::MedicosBeforeDelete(db::DataSet& m)
{
    namespace d = WS_UNIDADE;
    if (!podeExcluir())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Você não tem permissão para Excluir!"));
    const qint64 medico = m.field(QStringLiteral("A_MEDICOS")).asLargeInt();
    struct Verificacao {
        const char* sql;
        const char* mensagem;
    };
    // One query and its message per table; a new dependency is added as another line. The queries
    // are plain ASCII, while the messages hold accents and are therefore read as UTF-8.
    const Verificacao verificacoes[] = {
        {"SELECT FIRST 1 1 FROM CPS2 WHERE A_MEDICOS = :MEDICO",
         "Impossivel Excluir pois já Existem Itens de CPS para o Profissional"},
        {"SELECT FIRST 1 1 FROM INTER3 WHERE A_MEDICOS = :MEDICO",
         "Impossivel Excluir! já Existe Itens de \r Internamento para o Profissional"},
        {"SELECT FIRST 1 1 FROM CPS1 WHERE MEDRESP = :MEDICO", "Impossivel Excluir! já Existe Atendimento para o Profissional"},
        {"SELECT FIRST 1 1 FROM MARCACAO WHERE A_MEDICOS = :MEDICO",
         "Impossivel Excluir! já Existe Marcações para o Profissional"},
    };
    // The first table with a match ends the check, so the user sees one reason even when several
    // apply.
    for (const Verificacao& v : verificacoes)
        if (d::existe(QString::fromLatin1(v.sql), medico))
            ui::Dialogs::refuse(ui::Error, QString::fromUtf8(v.mensagem));
}

// Finishes the saving of a professional: copies him to the requesters, commits, and reopens the
// form on his code. A failed copy is shown but doesn't stop the commit; an Abort passes through
// and skips both later steps.
void TCad_Medicos::aposGravarMedico(db::DataSet& ds)
{
    try {
        copiaSolicitante(ds);
    } catch (const db::Abort&) {
        throw;
    } catch (const std::exception& e) {
        // The professional is saved all the same: the copy only feeds the requester picker.
        const auto* motor = dynamic_cast<const db::EngineError*>(&e);
        // An engine error carries its own text, which is shown in preference to the general
        // what().
        const QString texto = motor ? motor->text() : QString::fromUtf8(e.what());
        ui::Dialogs::error(QStringLiteral("Problemas com a tabela Redoda Solicitante\rTrigger de Inserção Desativado ou \r"
                                          "Generator Desalinhado. Entre em contato com o CPD/TI\rou com o suporte:")
                           + texto);
    }
    WS_UNIDADE::commitWork();
    PosicionaNoCodigo(ds.field(QStringLiteral("A_MEDICOS")).value());
}

// Adds the professional to MEDICOSOLICITANTE unless the same CRM and UF are already there. An
// existing entry is left as it is, so later changes of name or telephone are not carried over.
void TCad_Medicos::copiaSolicitante(db::DataSet& m)
{
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* t = Dados->conexoes().TransFatura;
    const auto valor = [&m](const char* coluna) { return m.field(QString::fromLatin1(coluna)).asString(); };
    const QString crm = valor("A_CREMEB");
    const QString uf = valor("UFCREMEB");
    if (!db::scalar(banco, QStringLiteral("SELECT FIRST 1 1 FROM MEDICOSOLICITANTE WHERE CRM = :CRM AND UF = :UF"),
                    {{QStringLiteral("CRM"), crm}, {QStringLiteral("UF"), uf}}, t)
             .isNull())
        return;
    // The copy stores the specialty's name, not its code. An unknown or blank code gives null, and
    // the row is inserted with that.
    const QVariant especialidade = db::scalar(
        banco, QStringLiteral("SELECT FIRST 1 NOME FROM ESPECIALIDADE WHERE TRIM(CODESP) = TRIM(:CODESP)"),
        {{QStringLiteral("CODESP"), valor("ESPECIAL")}}, t);
    const qint64 indice = db::nextGeneratorValue(banco, QStringLiteral("GEN_MEDICOSOL"), 1, t);
    // District and city are cut to 11 characters, so a district of 15 loses its last four; the
    // city goes into COMPLEMENTO. It runs in the same transaction as the lookups, so the commit in
    // aposGravarMedico settles it.
    db::exec(banco,
             QStringLiteral("INSERT INTO MEDICOSOLICITANTE (INDICE, CRM, CREMEB, NOME, UF, ESTADO, TIPO, ESPECIALIDADE, "
                            "TELEFONE, ENDERECO, CELULAR, BAIRRO, COMPLEMENTO, CBO, TIPOCONSELHO, CNPJ, CPF, UNIMED, EMAIL) "
                            "VALUES (:INDICE, :CRM, 0, :NOME, :UF, :ESTADO, :TIPO, :ESPECIALIDADE, :TELEFONE, :ENDERECO, "
                            ":CELULAR, :BAIRRO, :COMPLEMENTO, :CBO, :TIPOCONSELHO, :CNPJ, :CPF, 'N', :EMAIL)"),
             {{QStringLiteral("INDICE"), indice},
              {QStringLiteral("CRM"), crm},
              {QStringLiteral("NOME"), valor("A_NOME")},
              {QStringLiteral("UF"), uf},
              {QStringLiteral("ESTADO"), QStringLiteral("Primária")},
              {QStringLiteral("TIPO"), QStringLiteral("Ativo")},
              {QStringLiteral("ESPECIALIDADE"), especialidade},
              {QStringLiteral("TELEFONE"), valor("TELEFONE1")},
              {QStringLiteral("ENDERECO"), valor("ENDERECO")},
              {QStringLiteral("CELULAR"), valor("TELEFONE3")},
              {QStringLiteral("BAIRRO"), valor("BAIRRO").left(11)},
              {QStringLiteral("COMPLEMENTO"), valor("CIDADE").left(11)},
              {QStringLiteral("CBO"), valor("CBOS")},
              {QStringLiteral("TIPOCONSELHO"), valor("TIPOCONSELHO")},
              {QStringLiteral("CNPJ"), valor("CNPJ")},
              {QStringLiteral("CPF"), valor("A_CPF")},
              {QStringLiteral("EMAIL"), valor("EMAIL")}},
             t);
}

// Moves the form to another record by replacing one line of the Medicos query and opening it
// again. That line must remain the place of the WHERE clause; moving it in the query text would
// overwrite something else.
void TCad_Medicos::reabreNoFiltro(const QString& linha, const QVariantMap& valores)
{
    db::DataSet& m = *Medicos;
    m.close();
    // The line is set before the parameters, because their names, such as NAVCHAVE, come from the
    // new text.
    m.sql().setLine(1, linha);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        m.param(it.key()).setValue(it.value());
    m.open();
    DataSourceDataChange();
}

void TCad_Medicos::PosicionaNoCodigo(const QVariant& codigo)
{
    // A null code is searched as 0, so the query still opens with a proper value instead of
    // comparing with null.
    reabreNoFiltro(QStringLiteral("WHERE A_MEDICOS = :NAVCHAVE"),
                   {{QStringLiteral("NAVCHAVE"), codigo.isNull() ? QVariant(0) : codigo}});
}

// A null result means there is no current professional, and callers test for it before opening
// images or adding a specialty. During an insert it returns whatever the new row holds so far.
QVariant TCad_Medicos::CodigoAtual() const
{
    if (!Medicos->active() || Medicos->isEmpty())
        return {};
    return Medicos->field(QStringLiteral("A_MEDICOS")).value();
}
