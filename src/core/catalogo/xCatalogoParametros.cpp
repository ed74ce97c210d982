/*
 * Keeps the EMPRESACONFIG table in step with the declared parameters of one system code. Executa
 * walks the lists SecoesDoSistema picks for the code and hands each declaration to IncParametro,
 * which reads the stored row through leLinha and then inserts, updates or deletes. The constructor
 * must first settle connection, transaction and code, since the writing methods use those members
 * as they are. Every write commits on its own. IncParametroDoSistema does similar work for a code
 * passed by the caller, without the rights questions and without deleting.
 */
#include "core/catalogo/xCatalogoParametros.h"

#include <QTime>

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "core/xParametros.h"
#include "core/xPrograma.h"
#include "core/xRotinasChaves.h"
#include "core/xSGBD.h"

namespace {

// Compared exactly, letter case included, so "xxx" would be stored as an ordinary value.
const QString kRemove = QStringLiteral("XXX");
// IncParametro compares the group after this cut, so a declared group longer than 20 characters
// still matches its stored, shortened form and causes no update.
constexpr int kGrupo = 20;
constexpr int kDescricao = 150;

// Storing NULL for an empty default matters later: leLinha reports such a row as having no value,
// so a default declared afterwards can still fill it.
QVariant textoOuNulo(const QString& texto)
{
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

// Firebird reports a duplicate under one code for a key constraint and another for a plain unique
// index, so both are accepted.
bool chaveRepetida(const db::EngineError& e)
{
    return e.hasCode(db::gds::unique_key_violation) || e.hasCode(db::gds::no_dup);
}

// Holds what the comparison with a declaration needs. A NULL description or group is read as empty
// text and so equals an empty declared one, while for the value only its being NULL counts.
struct LinhaParametro {
    int indice = 0;
    QString descricao;
    QString grupo;
    bool valorNulo = true;
};

// The first row of the code and key, both compared upper-cased.
bool leLinha(db::Database& banco, db::Transaction* tr, const QString& sistema, const QString& parametro,
             LinhaParametro& encontrada)
{
    db::Statement q(banco, tr);
    // If several rows match once upper-cased, the order makes the lowest INDICE the one that is
    // updated or deleted on each run.
    q.setSql(QStringLiteral("SELECT INDICE, DESCRICAO, GRUPO, VALOR FROM EMPRESACONFIG\n"
                            "WHERE UPPER(SISTEMA) = :SISTEMA AND UPPER(PARAMETRO) = :PARAMETRO\n"
                            "ORDER BY INDICE"));
    q.param(QStringLiteral("SISTEMA")).setAsString(sistema.toUpper());
    q.param(QStringLiteral("PARAMETRO")).setAsString(parametro.toUpper());
    q.execute();
    // With no match the caller's structure is left as it was.
    if (!q.next())
        return false;
    encontrada.indice = q.value(0).toInt();
    encontrada.descricao = q.value(1).toString();
    encontrada.grupo = q.value(2).toString();
    encontrada.valorNulo = q.value(3).isNull();
    q.close();
    return true;
}

}  // namespace

// The order of the pushes is the order of processing. "QUARELSOFT" gives common, own, shared;
// "VORSTAL" gives common, shared, own; a code without lists of its own gives just the common one.
// The spans refer to the lists and do not copy them.
std::vector<std::span<const DeclaracaoParametro>> SecoesDoSistema(const QString& sistema)
{
    const QString codigo = sistema.toUpper();
    std::vector<std::span<const DeclaracaoParametro>> secoes{SecaoComum()};
    if (codigo == QLatin1String("QUARELSOFT"))
        secoes.push_back(SecaoQuarelsoft());
    // Kept outside the chain below because "VORSTAL" must pass both here and at its own list.
    if (codigo == QLatin1String("QUARELSOFT") || codigo == QLatin1String("VORSTAL"))
        secoes.push_back(SecaoCompartilhada());
    if (codigo == QLatin1String("VORSTAL"))
        secoes.push_back(SecaoVorstal());
    else if (codigo == QLatin1String("CONTABIL"))
        secoes.push_back(SecaoContabil());
    else if (codigo == QLatin1String("ESTOQUE"))
        secoes.push_back(SecaoAlmoxarifado());
    else if (codigo == QLatin1String("FINANCEIRO"))
        secoes.push_back(SecaoFinanceiro());
    else if (codigo == QLatin1String("LAUDOS"))
        secoes.push_back(SecaoLaudos());
    else if (codigo == QLatin1String("FOLHA"))
        secoes.push_back(SecaoFolha());
    return secoes;
}

TCatalogoParametros::TCatalogoParametros() : TCatalogoParametros(Opcoes{}) {}

// The argument is moved into opcoes_ first, so the body reads the member and not the parameter.
TCatalogoParametros::TCatalogoParametros(Opcoes opcoes) : opcoes_(std::move(opcoes))
{
    // The connection is settled before the transaction, whose fallback is looked up from it.
    banco_ = opcoes_.banco ? opcoes_.banco : &BancoPrincipal();
    transacao_ = opcoes_.transacao ? opcoes_.transacao : TransacaoDe(*banco_);
    // Capitals are required here: leLinha compares with UPPER(SISTEMA), and insere stores this
    // text.
    sistema_ = (opcoes_.sistema.isEmpty() ? CodigoSistemaEmUso() : opcoes_.sistema).toUpper();
    if (opcoes_.ip.isEmpty())
        opcoes_.ip = IPMaquina;
    if (opcoes_.versao.isEmpty())
        opcoes_.versao = VersaoSistema;
}

// Asks for no right, unlike altera and remove. A duplicate key leaves as an EngineError, which
// IncParametro handles.
void TCatalogoParametros::insere(const QString& descricao, const QString& parametro, const QString& valor,
                                 const QString& grupo)
{
    // Zero counts as a given user; the logged user is looked up at each write, not once at
    // construction.
    const int usuario = opcoes_.usuario >= 0 ? opcoes_.usuario : CodigoUsuarioLogado();
    db::exec(*banco_,
             QStringLiteral("INSERT INTO EMPRESACONFIG (SISTEMA, PARAMETRO, GRUPO, DESCRICAO, VALOR,\n"
                            "USER1, DATAUSER1, IP, VERSAO)\n"
                            "VALUES (:SISTEMA, :PARAMETRO, :GRUPO, :DESCRICAO, :VALOR,\n"
                            ":USER1, CURRENT_TIMESTAMP, :IP, :VERSAO)"),
             {{"SISTEMA", sistema_},
              {"PARAMETRO", parametro.toUpper()},
              {"GRUPO", textoOuNulo(grupo.left(kGrupo))},
              {"DESCRICAO", textoOuNulo(descricao.left(kDescricao))},
              {"VALOR", textoOuNulo(valor)},
              {"USER1", usuario},
              {"IP", textoOuNulo(opcoes_.ip)},
              {"VERSAO", textoOuNulo(opcoes_.versao)}},
             transacao_);
    transacao_->commitWork();
}

// `colunas` goes into the SET clause as text and `valores` must carry a value for each placeholder
// in it, as "VALOR = :VALOR" with VALOR = "60". The names INDICE, USER2, IP1 and VERSAO1 are
// taken: the inserts below would replace a caller's value.
void TCatalogoParametros::altera(int indice, const QString& colunas, const QVariantMap& valores)
{
    // An unset function means permission. A refusal leaves through Executa too, so the
    // declarations after this one are not processed.
    if (opcoes_.podeAlterar && !opcoes_.podeAlterar()) {
        ui::Dialogs::warning(QStringLiteral("Usuário não tem acesso para editar."));
        throw db::Abort();
    }
    QVariantMap todos = valores;
    todos.insert(QStringLiteral("INDICE"), indice);
    todos.insert(QStringLiteral("USER2"), opcoes_.usuario >= 0 ? opcoes_.usuario : CodigoUsuarioLogado());
    todos.insert(QStringLiteral("IP1"), textoOuNulo(opcoes_.ip));
    todos.insert(QStringLiteral("VERSAO1"), textoOuNulo(opcoes_.versao));
    db::exec(*banco_,
             QStringLiteral("UPDATE EMPRESACONFIG SET %1,\n"
                            "USER2 = :USER2, DATAUSER2 = CURRENT_TIMESTAMP, IP1 = :IP1, VERSAO1 = :VERSAO1\n"
                            "WHERE INDICE = :INDICE")
                 .arg(colunas),
             todos, transacao_);
    transacao_->commitWork();
}

void TCatalogoParametros::remove(int indice)
{
    if (opcoes_.podeExcluir && !opcoes_.podeExcluir()) {
        ui::Dialogs::warning(QStringLiteral("Usuário não tem acesso para excluir."));
        throw db::Abort();
    }
    db::exec(*banco_, QStringLiteral("DELETE FROM EMPRESACONFIG WHERE INDICE = :INDICE"), {{"INDICE", indice}},
             transacao_);
    transacao_->commitWork();
}

// Updates return false, even when both run. With a changed description, a NULL value and the
// default "60", altera is called twice, giving two commits, and the result is still false.
bool TCatalogoParametros::IncParametro(const QString& descricao, const QString& parametro, const QString& valor,
                                       const QString& grupo)
{
    LinhaParametro atual;
    if (!leLinha(*banco_, transacao_, sistema_, parametro, atual)) {
        // The key is already absent, so a repeated run counts nothing for it.
        if (valor == kRemove)
            return false;
        // If the insert hits a duplicate and the second read finds the row, control falls through
        // and the row is treated as if it had been there from the start. Other errors, or a
        // duplicate that still cannot be read, go on to the caller.
        try {
            insere(descricao, parametro, valor, grupo);
            return true;
        } catch (const db::EngineError& e) {
            // Another workstation inserted the key a moment ago: the key exists once.
            if (!chaveRepetida(e) || !leLinha(*banco_, transacao_, sistema_, parametro, atual))
                throw;
        }
    }
    if (valor == kRemove) {
        remove(atual.indice);
        return true;
    }
    // The description is compared as declared: one longer than the column is rewritten
    // on every run, as it never matches what was stored.
    const QString grupoCortado = grupo.left(kGrupo);
    if (atual.descricao != descricao || atual.grupo != grupoCortado)
        altera(atual.indice, QStringLiteral("DESCRICAO = :DESCRICAO, GRUPO = :GRUPO"),
               {{"DESCRICAO", textoOuNulo(descricao.left(kDescricao))}, {"GRUPO", textoOuNulo(grupoCortado)}});
    // A stored value is kept: with the default "60", a row holding "30" stays at "30" and one
    // holding NULL becomes "60".
    if (atual.valorNulo && !valor.isEmpty())
        altera(atual.indice, QStringLiteral("VALOR = :VALOR"), {{"VALOR", valor}});
    return false;
}

QString TCatalogoParametros::padraoDe(const DeclaracaoParametro& d) const
{
    // The declaration's own `valor` is ignored here. An empty state acts like an empty default:
    // NULL on insert, and nothing to fill in an existing row.
    if (d.padrao == PadraoParametro::EstadoDaEmpresa)
        return opcoes_.ufEmpresa;
    return QString::fromUtf8(d.valor);
}

TCatalogoParametros::Resultado TCatalogoParametros::Executa()
{
    Resultado r;
    r.inicio = QDateTime::currentDateTime();
    // The count covers insertions and deletions, as IncParametro returns true for both. An
    // exception ends the run without a Resultado.
    for (const auto& secao : SecoesDoSistema(sistema_))
        for (const DeclaracaoParametro& d : secao)
            if (IncParametro(QString::fromUtf8(d.descricao), QString::fromUtf8(d.parametro), padraoDe(d),
                             QString::fromUtf8(d.grupo)))
                ++r.criados;
    r.fim = QDateTime::currentDateTime();
    return r;
}

QString TCatalogoParametros::MensagemResultado(const Resultado& resultado)
{
    const QString formato = QStringLiteral("hh:mm:ss");
    // The two times go in through one arg call, which fills %2 and %3 in a single pass.
    return QStringLiteral("Parametros Gerados com sucesso!\r%1 itens criados,\rInicio: %2 final: %3")
        .arg(resultado.criados)
        .arg(resultado.inicio.time().toString(formato), resultado.fim.time().toString(formato));
}

// The key is found whatever its letter case but inserted as passed, while the code is upper-cased
// for both.
void IncParametroDoSistema(const QString& sistema, const QString& descricao, const QString& parametro,
                           const QString& valor, const QString& grupo, db::Database* banco,
                           db::Transaction* transacao)
{
    db::Database& alvo = banco ? *banco : BancoPrincipal();
    db::Transaction* tr = transacao ? transacao : TransacaoDe(alvo);
    const QString codigo = sistema.toUpper();

    // One row per key and code whatever its letter case, as the table's unique index demands.
    LinhaParametro atual;
    if (!leLinha(alvo, tr, codigo, parametro, atual)) {
        db::exec(alvo,
                 QStringLiteral("INSERT INTO EMPRESACONFIG (SISTEMA, PARAMETRO, GRUPO, DESCRICAO, VALOR, USER1, IP, VERSAO)\n"
                                "VALUES (:SISTEMA, :PARAMETRO, :GRUPO, :DESCRICAO, :VALOR, :USER1, :IP, :VERSAO)"),
                 {{"SISTEMA", codigo},
                  {"PARAMETRO", parametro},
                  {"GRUPO", textoOuNulo(grupo)},
                  {"DESCRICAO", textoOuNulo(descricao)},
                  {"VALOR", textoOuNulo(valor)},
                  {"USER1", CodigoUsuarioLogado()},
                  {"IP", textoOuNulo(IPMaquina)},
                  {"VERSAO", textoOuNulo(VersaoSistema)}},
                 tr);
        tr->commitWork();
        return;
    }
    if (atual.descricao == descricao && atual.grupo == grupo && !atual.valorNulo)
        return;
    // One statement covers all three columns. COALESCE keeps a value already stored and takes the
    // default just for NULL; the cast gives the parameter a type inside that expression.
    db::exec(alvo,
             QStringLiteral("UPDATE EMPRESACONFIG SET DESCRICAO = :DESCRICAO, GRUPO = :GRUPO,\n"
                            "VALOR = COALESCE(VALOR, CAST(:VALOR AS VARCHAR(100)))\n"
                            "WHERE INDICE = :INDICE"),
             {{"DESCRICAO", textoOuNulo(descricao)},
              {"GRUPO", textoOuNulo(grupo)},
              {"VALOR", textoOuNulo(valor)},
              {"INDICE", atual.indice}},
             tr);
    tr->commitWork();
}
