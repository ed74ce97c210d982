// The departments and the users' department and settings of the set-up file
// (xImplantacaoUsuarios.h): checked, then written in one transaction per line, every value
// bound; what is there already is kept as it is.
#include "core/xImplantacaoUsuarios.h"

#include "core/xImplantacaoCampos.h"
#include "core/xImplantacaoLinha.h"
#include "core/xParametros.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {
namespace WS_UNIDADE {

using implantacao::Campos;
using implantacao::Recusa;

// ImplantaUsuario compares linha.secao with these constants exactly; the file writes them without
// accents.
const QString kDepartamentos = QStringLiteral("departamentos");
const QString kUsuarios = QStringLiteral("usuarios");
const QString kParametros = QStringLiteral("parametros de usuarios");
using implantacao::SmallintMaximo;

// Handles one line of [departamentos]. The code is the identity, so a line that repeats it with
// another name or financial code changes nothing.
ResultadoImplantacao departamento(db::Database& banco, const LinhaImplantacao& l)
{
    const Campos c(l, {QStringLiteral("código"), QStringLiteral("nome"), QStringLiteral("departamento do financeiro")});
    const QVariant codigo = c.inteiro(0, true, SmallintMaximo);
    const QString nome = c.texto(1, 30);
    // May be left out, in which case DEPTOFIN is written as NULL.
    const QVariant financeiro = c.inteiro(2, false);
    return implantacao::incluiSeFalta(
        banco, QStringLiteral("departamento %1").arg(codigo.toString()), QStringLiteral("SELECT 1 FROM DEPTO WHERE DEPTO = :DEPTO"),
        {{QStringLiteral("DEPTO"), codigo}},
        QStringLiteral("INSERT INTO DEPTO (DEPTO, NOME, DEPTOFIN) VALUES (:DEPTO, :NOME, :DEPTOFIN)"),
        {{QStringLiteral("NOME"), nome}, {QStringLiteral("DEPTOFIN"), financeiro}});
}

// The user's code, by his code or his name (one user only).
int usuario(db::Database& banco, db::Transaction& tr, const QString& quem)
{
    // A text that reads as a whole number is always taken as a code, so a user whose name is made
    // of digits can be given only by his code.
    bool numero = false;
    const int codigo = quem.toInt(&numero);
    db::Statement q(banco, &tr);
    if (numero) {
        // Two rows are enough to tell "one" from "more than one", so the search stops there.
        q.setSql(QStringLiteral("SELECT FIRST 2 CODIGO FROM USUARIOS WHERE CODIGO = :Q"));
        q.param(QStringLiteral("Q")).setAsInteger(codigo);
    } else {
        // The name is compared in capitals on both sides, and spaces around the stored name are
        // ignored: "maria" finds "MARIA ".
        q.setSql(QStringLiteral("SELECT FIRST 2 CODIGO FROM USUARIOS WHERE UPPER(TRIM(A_NOME)) = :Q"));
        q.param(QStringLiteral("Q")).setAsString(quem.toUpper());
    }
    q.execute();
    QList<int> achados;
    while (q.next())
        achados << q.value(0).toInt();
    // Neither case picks a user by guesswork: no match and a repeated name both throw Recusa,
    // which ends the callback before anything is written.
    if (achados.isEmpty())
        throw Recusa(QStringLiteral("o usuário %1 não está cadastrado").arg(quem));
    if (achados.size() > 1)
        throw Recusa(QStringLiteral("há mais de um usuário %1: use o código").arg(quem));
    return achados.front();
}

// The line's work in one transaction of its own.
ResultadoImplantacao grava(db::Database& banco, const QString& oque, const std::function<bool(db::Transaction&)>& escreve)
{
    // The transaction is made here and handed to the callback, which must pass it to each
    // statement so that its reads and its write belong together. The callback returns true when it
    // wrote and false when it kept what was there.
    db::Transaction tr(banco);
    return implantacao::grava(tr, oque, [&] { return escreve(tr); });
}

// A user without a department gets the one given; one who has a department keeps it (the
// hospital may have moved him since).
ResultadoImplantacao departamentoDoUsuario(db::Database& banco, const LinhaImplantacao& l)
{
    const Campos c(l, {QStringLiteral("usuário"), QStringLiteral("departamento")});
    const QString quem = c.texto(0, 100);
    const QVariant depto = c.inteiro(1, true, SmallintMaximo);
    // The lambda captures by reference, which holds because grava runs it before this function's
    // locals go away.
    return grava(banco, QStringLiteral("departamento do usuário %1").arg(quem), [&](db::Transaction& tr) {
        // The user is looked up first, then the department, so a line wrong in both is refused for
        // the user.
        const int codigo = usuario(banco, tr, quem);
        if (db::scalar(banco, QStringLiteral("SELECT 1 FROM DEPTO WHERE DEPTO = :D"), {{QStringLiteral("D"), depto}}, &tr).isNull())
            throw Recusa(QStringLiteral("o departamento %1 não está cadastrado").arg(depto.toString()));
        const QVariant atual = db::scalar(banco, QStringLiteral("SELECT DEPTO FROM USUARIOS WHERE CODIGO = :U"),
                                          {{QStringLiteral("U"), codigo}}, &tr);
        // Both NULL and 0 count as having no department. A user at 0 is moved to the one given; a
        // user at 7 stays there, even if the line says 3.
        if (!atual.isNull() && atual.toInt() != 0)
            return false;
        db::exec(banco, QStringLiteral("UPDATE USUARIOS SET DEPTO = :D WHERE CODIGO = :U"),
                 {{QStringLiteral("D"), depto}, {QStringLiteral("U"), codigo}}, &tr);
        return true;
    });
}

// A setting of the user under this program's system code; one the user has already keeps
// its value.
ResultadoImplantacao parametroDoUsuario(db::Database& banco, const LinhaImplantacao& l)
{
    // All three fields are read before the transaction starts, so a line refused by these checks
    // opens none.
    const Campos c(l, {QStringLiteral("usuário"), QStringLiteral("parâmetro"), QStringLiteral("valor")});
    const QString quem = c.texto(0, 100);
    const QString parametro = c.texto(1, 40);
    const QString valor = c.texto(2, 100);
    const QString sistema = CodigoSistemaEmUso();
    return grava(banco, QStringLiteral("parâmetro %1 do usuário %2").arg(parametro, quem), [&](db::Transaction& tr) {
        const int codigo = usuario(banco, tr, quem);
        // The parameter is put in capitals for the search only; the INSERT below stores it as
        // typed in the file.
        const QVariantMap chave{{QStringLiteral("S"), sistema},
                                {QStringLiteral("U"), codigo},
                                {QStringLiteral("P"), parametro.toUpper()}};
        // A row counts as an existing setting only if VALOR is not NULL. The system code is part
        // of the search, so a value the user has under another system does not stop this one from
        // being written.
        if (!db::scalar(banco,
                        QStringLiteral("SELECT FIRST 1 1 FROM USUARIOCONFIG WHERE UPPER(SISTEMA) = :S AND USUARIO = :U "
                                       "AND UPPER(PARAMETRO) = :P AND VALOR IS NOT NULL"),
                        chave, &tr)
                 .isNull())
            return false;
        db::exec(banco,
                 QStringLiteral("INSERT INTO USUARIOCONFIG (SISTEMA, USUARIO, PARAMETRO, VALOR) VALUES (:S, :U, :P, :V)"),
                 {{QStringLiteral("S"), sistema},
                  {QStringLiteral("U"), codigo},
                  {QStringLiteral("P"), parametro},
                  {QStringLiteral("V"), valor}},
                 &tr);
        return true;
    });
}

}  // namespace WS_UNIDADE
}  // namespace

// The order matters: departamentoDoUsuario refuses a department that is not in DEPTO yet, so the
// departments have to be loaded before the users.
QStringList SecoesImplantacaoUsuarios()
{
    namespace d = WS_UNIDADE;
    return {d::kDepartamentos, d::kUsuarios, d::kParametros};
}

std::vector<ResultadoImplantacao> ImplantaUsuario(db::Database& principal, const LinhaImplantacao& linha)
{
    namespace d = WS_UNIDADE;
    if (linha.secao == d::kDepartamentos)
        return {d::departamento(principal, linha)};
    if (linha.secao == d::kUsuarios)
        return {d::departamentoDoUsuario(principal, linha)};
    // What is neither "departamentos" nor "usuarios" is read as a user's setting, so only the
    // sections listed above may be passed in.
    return {d::parametroDoUsuario(principal, linha)};
}
