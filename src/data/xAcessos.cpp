/*
 * Decides whether the logged user may run a named program, and keeps the list of programs those
 * decisions rest on. VerificaAcesso and TemAcesso locate the name in Dados->Programa, append it
 * when it is new, then look for a rights row of that user, which user 1 does not need. Both
 * datasets are shared and the checks move their cursors: the fingerprint kind is read from the row
 * Dados->Programa stops on, and DireitosDoAcessoAtual reads the row Dados->Acesso stops on.
 * CarregaAcessosDoUsuario has to run at login before these checks, because with Dados->Acesso
 * closed they refuse everyone but user 1.
 */
#include "data/xAcessos.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <memory>
#include <utility>

#include "data/xDados.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "data/xDigital.h"
#include "core/xPrograma.h"

namespace {

constexpr int TamanhoPrograma = 46;   // PROGRAMASX.PROGRAMA

// Gives 0 when there is no data module; VerificaAcesso refuses a code of 0 or below.
int usuarioLogado()
{
    return Dados ? Dados->UsuarioLogado() : 0;
}

// Opens the list at its first use and hands out the one shared dataset, so a locate made through
// it moves the cursor for everyone. Dados must already be set.
db::DataSet& programas()
{
    db::DataSet& p = *Dados->Programa;
    if (!p.active())
        p.open();
    return p;
}

// A repeated key may come as a constraint violation or as a duplicate in a unique index, and
// either code may be the error's main one or another it carries, so both are asked both ways.
bool xAcessos_chaveRepetida(const db::EngineError& e)
{
    return e.gdscode() == db::gds::unique_key_violation || e.gdscode() == db::gds::no_dup ||
           e.hasCode(db::gds::unique_key_violation) || e.hasCode(db::gds::no_dup);
}

// Appends a program row; a row that cannot be stored is discarded (the name may be there
// already in another letter case, or too long for the key).
void registraPrograma(const QString& nome, int menu, int item, int subitem, const QString& tipo, bool silencioso)
{
    db::DataSet& p = programas();
    p.append();
    try {
        p.field("PROGRAMA").setAsString(nome);
        p.field("MENUHORIZONTAL").setAsInteger(menu);
        p.field("MENUVERTICAL").setAsInteger(item);
        p.field("SUBMENU").setAsInteger(subitem);
        p.field("RELATORIO").setAsString(tipo);
        p.post();
    } catch (const db::EngineError& e) {
        // Drops the half-filled row while the dataset is still inserting, so that the next check
        // does not meet an unfinished insert on the shared cursor.
        if (p.state() == db::State::Insert)
            p.cancel();
        // Another workstation registered the program since this one read the list: the row
        // is there, and the list is read again so that the next check finds it.
        if (xAcessos_chaveRepetida(e)) {
            p.reopen();
            // A repeated key ends quietly even for callers that want errors raised, since the row
            // they asked for exists.
            return;
        }
        if (!silencioso)
            throw;
    } catch (...) {
        if (p.state() == db::State::Insert)
            p.cancel();
        if (!silencioso)
            throw;
    }
}

// The kind-"D" programs: the user confirms with a finger; another finger, or none, abandons
// the caller's action without a further message.
void confirmaDigital()
{
    const QString codigo = IdentificaDigital(ModelosDigitaisUsuarios(), 6);
    if (codigo.isEmpty() || codigo.toInt() != usuarioLogado())
        throw db::Abort();
}

// Judges the row Dados->Programa stands on, so the program must have been located first. A closed
// or empty list asks for no finger.
bool exigeDigital()
{
    db::DataSet& p = *Dados->Programa;
    return p.active() && !p.isEmpty() && p.field("RELATORIO").asString().trimmed() == QLatin1String("D");
}

struct Tabelas {
    QString programas, acessos;
};

// The name is compared in upper case, so "Estoque" gives PROGRAMAC and ACESSOSC; a name outside
// the list falls to the X pair.
Tabelas tabelasDoSistema()
{
    const QString s = NomeSistema.toUpper();
    if (s == QLatin1String("TREVANO") || s == QLatin1String("KDRN"))
        return {"PROGRAMASA", "ACESSOSA"};
    if (s == QLatin1String("ESTOQUE"))
        return {"PROGRAMAC", "ACESSOSC"};
    if (s == QLatin1String("FINANCEIRO"))
        return {"PROGRAMASF", "ACESSOSF"};
    if (s == QLatin1String("LAUDOS"))
        return {"PROGRAMASL", "ACESSOSL"};
    return {"PROGRAMASX", "ACESSOSX"};
}

}  // namespace

// Reads the rights of one user and, the first time it meets this pair of data module and database,
// connects two handlers: one notes the state as the database detaches, the other restores it once
// connected again.
void CarregaAcessosDoUsuario(int usuario)
{
    db::DataSet& acesso = *Dados->Acesso;
    db::Database* banco = acesso.database();
    // What the attachment let go comes back with the next one: the user's row and, when
    // they were open, the rights on the row they stood on. Watched once per data module
    // and database; the user is the last login's.
    struct Sessao {
        int usuario = 0;
        bool acessoAberto = false;
        QVariant linhaAcesso;
    };
    // Static, so that a later login with the same pair changes the very object the handlers
    // captured. A new pair gets a new object, while the earlier handlers keep theirs alive through
    // their own shared pointer.
    static std::shared_ptr<Sessao> sessao;
    const char* const marca = "ws_sessaoDoUsuario";
    const auto dono = reinterpret_cast<quintptr>(Dados);
    // The module's address, kept as a property of the database, tells whether the handlers are
    // already connected; without this test each login would add another set.
    if (banco && banco->property(marca).value<quintptr>() != dono) {
        banco->setProperty(marca, QVariant::fromValue(dono));
        sessao = std::make_shared<Sessao>();
        // Connected before the rights open below, this runs before they close.
        QObject::connect(banco, &db::Database::detaching, Dados, [s = sessao] {
            db::DataSet& a = *Dados->Acesso;
            s->acessoAberto = a.active();
            // The row's key is kept, not its position, because the rows may have changed by the
            // time they are read again. Null means there is no row to go back to.
            s->linhaAcesso = a.active() && !a.isEmpty() ? a.field(QStringLiteral("ACESSO")).value() : QVariant();
        });
        QObject::connect(banco, &db::Database::connectedChanged, Dados, [s = sessao](bool ligado) {
            if (!ligado || s->usuario <= 0)
                return;
            // A failure leaves them closed, as the reconnection found them: the next
            // command meets the server's answer.
            try {
                db::DataSet& v = *Dados->Vendedor;
                // The logged user is read from the row Vendedor stands on, so reopening it without
                // the locate would leave the session on whichever row comes first.
                if (!v.active()) {
                    v.open();
                    v.locate(QStringLiteral("CODIGO"), s->usuario);
                }
                db::DataSet& a = *Dados->Acesso;
                // The flag is taken and cleared in one step: one detaching leads to at most one
                // reopening, and rights that were closed before it stay closed.
                if (std::exchange(s->acessoAberto, false) && !a.active()) {
                    a.open();
                    if (!s->linhaAcesso.isNull())
                        a.locate(QStringLiteral("ACESSO"), s->linhaAcesso);
                }
            } catch (const db::EngineError&) {
            }
        });
    }
    // Done at every login, not just when the handlers are connected, so that a change of user
    // reaches them.
    if (sessao)
        sessao->usuario = usuario;
    acesso.close();
    acesso.sql().setLine(1, QStringLiteral("WHERE OPERADOR = :OPERADOR"));
    acesso.param(QStringLiteral("OPERADOR")).setValue(usuario);
    acesso.open();
}

QString TabelaAcessosDoSistema()
{
    return tabelasDoSistema().acessos;
}

// Registers the program if needed, then decides in order: user 1, the rights already loaded, and
// last a query that finds a right granted since they were loaded. The finger is asked once the
// right is established, so a user without access is refused without a reading.
bool VerificaAcesso(const QString& programa, int menu, int item, int subitem, const QString& tipo)
{
    if (!Dados)
        return false;
    const QString nome = programa.trimmed();
    const QString nome46 = nome.left(TamanhoPrograma);
    db::DataSet& p = programas();
    const bool achou = p.locate(QStringLiteral("PROGRAMA"), nome46);
    // A row that differs only in letter case is accepted as the same program. The registration is
    // silent, so the check goes on even when the row cannot be stored.
    if (!achou || p.field("PROGRAMA").asString().toUpper() != nome.toUpper())
        registraPrograma(nome46.trimmed(), menu, item, subitem, tipo.left(1), true);
    // The row the checks read: the one just stored, or the one found.
    if (!p.locate(QStringLiteral("PROGRAMA"), nome46) && !p.locate(QStringLiteral("PROGRAMA"), nome46.trimmed()))
        p.first();

    const int usuario = usuarioLogado();
    if (usuario == 1) {
        // User 1 needs no rights row, yet still confirms a program of kind "D".
        if (exigeDigital())
            confirmaDigital();
        return true;
    }
    if (usuario <= 0)
        return false;
    db::DataSet& a = *Dados->Acesso;
    if (!a.active())
        return false;
    const bool digital = exigeDigital();
    // Success leaves Dados->Acesso on this program's row, which DireitosDoAcessoAtual reads
    // afterwards. A right found by the query further down does not move that cursor.
    if (a.locate(QStringLiteral("OPERADOR;PROGRAMA"), QVariantList{usuario, nome46})) {
        if (digital)
            confirmaDigital();
        return true;
    }
    if (nome.size() > TamanhoPrograma)
        return false;   // no stored name is that long
    const QVariant linha = Dados->ValorSQL(QStringLiteral("SELECT FIRST 1 ACESSO FROM ACESSOSM\n"
                                                          "WHERE OPERADOR = :OPERADOR AND TRIM(PROGRAMA) = :PROGRAMA"),
                                           {{"OPERADOR", usuario}, {"PROGRAMA", nome}});
    if (linha.isNull())
        return false;
    if (digital)
        confirmaDigital();
    return true;
}

// Meant to be called right after an access check. The comparison of OPERADOR rejects a row of
// another user but does not look at the program, so nothing may move Dados->Acesso in between.
DireitosPrograma DireitosDoAcessoAtual()
{
    if (!Dados)
        return {};
    const int usuario = Dados->UsuarioLogado();
    if (usuario == 1)
        return {true, true, true};
    db::DataSet* a = Dados->Acesso;
    if (!a || !a->active() || a->isEmpty() || a->field(QStringLiteral("OPERADOR")).asInteger() != usuario)
        return {};
    const auto direito = [a](const char* coluna) {
        return a->field(QLatin1String(coluna)).asString().trimmed() == QLatin1String("S");
    };
    return {direito("INCLUIR"), direito("ALTERAR"), direito("EXCLUIR")};
}

DireitosPrograma DireitosDoPrograma(const QString& programa)
{
    // The three rights start as false, so a missing data module and a missing rights row both end
    // in refusal.
    DireitosPrograma d;
    if (!Dados)
        return d;
    if (Dados->UsuarioLogado() == 1)
        return {true, true, true};
    // The check registers a new program (and asks the finger of a program that wants it);
    // the rights come from the user's row read now: the rights dataset may stand on
    // another row, be closed, or have been read before the row was granted.
    VerificaAcesso(programa, 0, 0, -1, QStringLiteral("F"));
    // The check's answer is not used, since the row read here decides by itself; a finger that is
    // not confirmed throws from the check and this query never runs.
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT FIRST 1 INCLUIR, ALTERAR, EXCLUIR FROM ACESSOSM\n"
                            "WHERE OPERADOR = :OPERADOR AND TRIM(PROGRAMA) = :PROGRAMA"));
    q.param(QStringLiteral("OPERADOR")).setValue(Dados->UsuarioLogado());
    // Cut first, then trimmed: a name whose 46th character is a space is cut to 46 and trimmed to
    // 45, which is what TRIM gives for the stored name.
    q.param(QStringLiteral("PROGRAMA")).setValue(programa.left(TamanhoPrograma).trimmed());
    q.execute();
    if (q.next()) {
        const auto direito = [&q](int coluna) { return q.value(coluna).toString().trimmed() == QLatin1String("S"); };
        d.incluir = direito(0);
        d.alterar = direito(1);
        d.excluir = direito(2);
    }
    q.close();
    return d;
}

// Looks the rights up at each call, so a right changed after the login counts at the next attempt.
// For a program of kind "D" this also asks for the finger.
void ExigeDireito(const QString& programa, Direito direito, const QString& recusa, ui::MessageKind tipo)
{
    const DireitosPrograma d = DireitosDoPrograma(programa);
    RecusaSemDireito(direito == Direito::Incluir ? d.incluir : direito == Direito::Alterar ? d.alterar : d.excluir,
                     recusa, tipo);
}

void RecusaSemDireito(bool pode, const QString& recusa, ui::MessageKind tipo)
{
    if (!pode)
        ui::Dialogs::refuse(tipo,
                            recusa.isEmpty() ? QStringLiteral("Você não tem acesso para executar essa ação.") : recusa);
}

// Compares the name exactly as given, neither trimmed nor cut, and lets a failure to store a new
// program reach the caller, except for a repeated key.
bool TemAcesso(const QString& programa, int menu, int item, int subitem, const QString& tipo)
{
    if (!Dados)
        return false;
    db::DataSet& p = programas();
    if (!p.locate(QStringLiteral("PROGRAMA"), programa) || p.field("PROGRAMA").asString() != programa)
        registraPrograma(programa, menu, item, subitem, tipo, false);
    const int usuario = usuarioLogado();
    if (usuario == 1)
        return true;
    db::DataSet& a = *Dados->Acesso;
    if (!a.active())
        return false;
    return a.locate(QStringLiteral("OPERADOR;PROGRAMA"), QVariantList{usuario, programa});
}

// Asks the running system's tables and not the loaded datasets. User 1 has no free pass here and
// needs a rights row like the others.
bool ProgramaLiberado(const QString& programa)
{
    if (!Dados)
        return false;
    const Tabelas t = tabelasDoSistema();
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* tr = Dados->conexoes().TransFatura;
    // Table names come from the fixed list above; only values are bound.
    const QVariant existe = db::scalar(banco,
                                       QStringLiteral("SELECT FIRST 1 PROGRAMA FROM %1 WHERE UPPER(PROGRAMA) = :PROGRAMA")
                                           .arg(t.programas),
                                       {{"PROGRAMA", programa.toUpper()}}, tr);
    // Kind "P" is the one GeraMenuProgramas keeps, so a name registered here survives a rebuild of
    // the menu rows.
    if (existe.isNull())
        registraPrograma(programa.left(TamanhoPrograma), 0, 0, 0, QStringLiteral("P"), false);
    const QVariant direito = db::scalar(banco,
                                        QStringLiteral("SELECT FIRST 1 PROGRAMA FROM %1\n"
                                                       "WHERE PROGRAMA = :PROGRAMA AND OPERADOR = :OPERADOR")
                                            .arg(t.acessos),
                                        {{"PROGRAMA", programa}, {"OPERADOR", usuarioLogado()}}, tr);
    return !direito.isNull();
}

QString GeraMenuProgramas(QMenuBar& menu)
{
    db::DataSet& p = programas();
    p.refresh();
    p.first();
    while (!p.eof()) {
        // Removing a row brings the following one under the cursor, so next is called only for a
        // row that stays; doing both would skip one.
        if (p.field("RELATORIO").asString().trimmed() != QLatin1String("P"))
            p.remove();
        else
            p.next();
    }

    // The "&" shortcut marks go before the cut, so they use up none of the 46 characters.
    auto semAtalho = [](QString texto) { return texto.remove(QLatin1Char('&')).left(TamanhoPrograma); };
    // An action without a "tag" property counts as a program, because an invalid QVariant converts
    // to 0.
    auto ehPrograma = [](const QAction* a) {
        return !a->isSeparator() && a->text() != QLatin1String("-") && a->property("tag").toInt() == 0;
    };
    auto grava = [](const QString& legenda, int i, int j, int k, const QString& tipo) {
        // Caught for each caption, so that one failure shows a warning and the remaining entries
        // are still written; the old rows are already gone by now.
        try {
            registraPrograma(legenda, i, j, k, tipo, false);
        } catch (const std::exception& e) {
            ui::Dialogs::warning(QStringLiteral("Erro  ") + QString::fromUtf8(e.what()) +
                                 QStringLiteral("   ao Criar acesso:") + legenda);
        }
    };

    const QList<QAction*> topo = menu.actions();
    for (int i = 0; i < topo.size(); ++i) {
        topo[i]->setEnabled(true);
        QMenu* sub = topo[i]->menu();
        if (!sub)
            continue;
        const QList<QAction*> itens = sub->actions();
        for (int j = 0; j < itens.size(); ++j) {
            QAction* item = itens[j];
            if (!ehPrograma(item))
                continue;
            // The positions are stored from 0, and -1 marks an item that is not inside a submenu:
            // the third entry of the first menu gives 0, 2, -1. Separators store nothing but still
            // take up a position.
            grava(semAtalho(item->text()), i, j, -1, QStringLiteral("F"));
            item->setEnabled(true);
            if (QMenu* subitens = item->menu()) {
                const QList<QAction*> ks = subitens->actions();
                for (int k = 0; k < ks.size(); ++k)
                    if (ehPrograma(ks[k]))
                        grava(semAtalho(ks[k]->text()), i, j, k, QString());
            }
        }
    }
    return QStringLiteral("Menu Gerado com Sucesso!");
}

int CadastraDigital(const QString& usuario, const QString& tabela)
{
    const QString codigo = usuario.trimmed();
    if (codigo.isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Informar usuario"));
        return 0;
    }
    const QList<ModeloDigital> conhecidos = ModelosDigitais(tabela);
    // When no finger is identified the empty code converts to 0, the same answer as for a failed
    // enrolment.
    if (codigo == QLatin1String("0"))
        return IdentificaDigital(conhecidos, 6).toInt();

    const QString modelo = CadastraModeloDigital(codigo, conhecidos);
    if (modelo.isEmpty())
        return 0;
    if (tabela.trimmed().toUpper() == QLatin1String("USUARIOS")) {
        db::exec(*Dados->conexoes().Fatura,
                 QStringLiteral("INSERT INTO USUARIOS_DIGITAL (USERID, TEXTENCODEFIR) VALUES (:USERID, :MODELO)"),
                 {{"USERID", codigo.toInt()}, {"MODELO", modelo}}, Dados->conexoes().TransFatura);
        // Commits whatever else is pending in the shared transaction along with the template.
        Dados->conexoes().TransFatura->commitWork();
    }
    return codigo.toInt();
}
