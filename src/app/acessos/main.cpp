// ws-acessos <main.fdb | servidor[/porta]:caminho> programas (and the commands below)
// ws-acessos <main.fdb> lista <usuário>
// ws-acessos <main.fdb> concede <usuário> <programa> [incluir] [alterar] [excluir] [imprimir] [todos]
// ws-acessos <main.fdb> revoga <usuário> <programa>
// ws-acessos <main.fdb> historico [usuário]
//
// The program rights of a user, kept from the shell of the machine that holds the
// database (the family's administration program, which grants them elsewhere, is not
// part of this installation). Accounts are made in the professional registry; a new
// account may open only what it is granted here. "concede" without rights gives the
// program to look at; each word adds a right ("todos": all four). A right is granted
// again with other words to change it. A program is named as "programas" lists it or by
// the caption of a menu entry, side button or desk button that opens it; a name no program
// asks about is refused with the nearest ones. "historico" lists who granted or revoked
// what and when.
#include <QCoreApplication>
#include <cstdio>

#include "platform/db/CommandLineDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "core/xAcessosInstalacao.h"

namespace {

int uso()
{
    std::fprintf(stderr,
                 "uso: ws-acessos <banco principal.fdb> programas\n"
                 "     ws-acessos <banco principal.fdb> lista <usuário>\n"
                 "     ws-acessos <banco principal.fdb> concede <usuário> <programa> [incluir] [alterar] [excluir] "
                 "[imprimir] [todos]\n"
                 "     ws-acessos <banco principal.fdb> revoga <usuário> <programa>\n"
                 "     ws-acessos <banco principal.fdb> historico [usuário]\n"
                 "     (o banco: um arquivo desta máquina ou servidor[/porta]:caminho, com ISC_USER e ISC_PASSWORD)\n");
    return 2;
}

QString marcas(const DireitosConcedidos& d)
{
    return DireitosEscritos(d);
}

const QStringList kDireitos{QStringLiteral("incluir"), QStringLiteral("alterar"), QStringLiteral("excluir"),
                            QStringLiteral("imprimir"), QStringLiteral("todos")};

// The words after the program; false on a word that is not a right. "--registra" is taken
// and changes nothing: a program the station asks about is registered when granted.
bool leDireitos(const QStringList& palavras, DireitosConcedidos& d)
{
    for (const QString& p : palavras) {
        const QString w = p.toLower();
        if (w == QLatin1String("incluir"))
            d.incluir = true;
        else if (w == QLatin1String("alterar"))
            d.alterar = true;
        else if (w == QLatin1String("excluir"))
            d.excluir = true;
        else if (w == QLatin1String("imprimir"))
            d.imprimir = true;
        else if (w == QLatin1String("todos"))
            d = {true, true, true, true};
        else if (w == QLatin1String("--registra"))
            continue;
        else {
            const QStringList proximos = NomesProximos(p, kDireitos);
            std::fprintf(stderr, "Direito desconhecido: %s%s (use incluir, alterar, excluir, imprimir ou todos).\n",
                         qPrintable(p.left(60)),
                         proximos.isEmpty() ? "" : qPrintable(QStringLiteral(": quis dizer %1?").arg(proximos.join(QStringLiteral(" ou ")))));
            return false;
        }
    }
    return true;
}

std::optional<int> codigoDe(const QString& texto)
{
    bool ok = false;
    const int codigo = texto.toInt(&ok);
    if (!ok || codigo <= 0) {
        std::fprintf(stderr, "O usuário é o seu código (um número): %s\n", qPrintable(texto));
        return std::nullopt;
    }
    return codigo;
}

int lista(db::Database& banco, int usuario)
{
    const std::optional<UsuarioDosAcessos> u = BuscaUsuarioDosAcessos(banco, usuario);
    if (!u) {
        std::fprintf(stderr, "Usuário %d não cadastrado.\n", usuario);
        return 1;
    }
    std::printf("Usuário %d: %s%s\n", u->codigo, qPrintable(u->nome), u->ativo ? "" : " (inativo)");
    if (u->codigo == 1)
        std::printf("  o administrador usa todos os programas\n");
    const std::vector<AcessoDoUsuario> acessos = AcessosDoUsuario(banco, usuario);
    if (acessos.empty() && u->codigo != 1)
        std::printf("  nenhum programa liberado\n");
    for (const AcessoDoUsuario& a : acessos)
        std::printf("  %s: %s\n", qPrintable(a.programa), qPrintable(marcas(a.direitos)));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    if (args.size() < 2)
        return uso();
    const db::CommandLineDatabase arquivo = db::commandLineDatabase(args.takeFirst());
    const QString comando = args.takeFirst();
    if (const QString falta = db::missingDatabaseMessage(arquivo); !falta.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(falta));
        return 1;
    }
    const bool programas = comando == QLatin1String("programas") && args.isEmpty();
    const bool listar = comando == QLatin1String("lista") && args.size() == 1;
    const bool conceder = comando == QLatin1String("concede") && args.size() >= 2;
    const bool revogar = comando == QLatin1String("revoga") && args.size() == 2;
    const bool historico = comando == QLatin1String("historico") && args.size() <= 1;
    if (!programas && !listar && !conceder && !revogar && !historico)
        return uso();
    std::optional<int> usuario;
    if (!programas && !(historico && args.isEmpty()) && !(usuario = codigoDe(args.front())))
        return 2;
    DireitosConcedidos direitos;
    if (conceder && !leDireitos(args.mid(2), direitos))
        return 2;
    try {
        db::Database banco(QStringLiteral("acessos"));
        db::prepareCommandLineDatabase(banco, arquivo);
        banco.connect();
        int codigo = 0;
        if (programas) {
            const std::vector<ProgramaDosAcessos> lista = ProgramasComLegendas(banco);
            for (const ProgramaDosAcessos& p : lista) {
                QString linha = p.programa;
                if (!p.legendas.isEmpty())
                    linha += QStringLiteral("  (menu: %1)").arg(p.legendas.join(QStringLiteral("; ")));
                if (!p.registrado)
                    linha += QStringLiteral("  [ainda não aberto]");
                std::printf("%s\n", qPrintable(linha));
            }
            if (ProgramasRegistrados(banco).isEmpty())
                std::printf("Nenhum outro programa registrado: o programa registra cada um na primeira vez que o abre.\n");
        } else if (listar) {
            codigo = lista(banco, *usuario);
        } else if (historico) {
            const std::vector<RegistroHistoricoAcessos> linhas = HistoricoDosAcessos(banco, usuario);
            if (linhas.empty())
                std::printf("Nenhuma concessão ou revogação registrada.\n");
            for (const RegistroHistoricoAcessos& h : linhas)
                std::printf("%s  %s  usuário %d  %s%s  (por %s)\n",
                            qPrintable(h.momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))),
                            h.acao == QLatin1String("REVOGA") ? "revogado " : "concedido", h.usuario,
                            qPrintable(h.programa),
                            h.acao == QLatin1String("REVOGA") ? "" : qPrintable(QStringLiteral(": ") + h.direitos),
                            qPrintable(h.quem.isEmpty() ? QStringLiteral("?") : h.quem));
        } else if (conceder) {
            for (const QString& nome : ConcedeAcessoPeloNome(banco, *usuario, args.at(1), direitos))
                std::printf("Usuário %d: %s liberado (%s)\n", *usuario, qPrintable(nome), qPrintable(marcas(direitos)));
            if (*usuario == 1)
                std::printf("O administrador usa todos os programas mesmo sem esta linha.\n");
        } else {
            const int removidos = RevogaAcessoPeloNome(banco, *usuario, args.at(1));
            if (removidos == 0)
                std::printf("Usuário %d não tinha o programa %s.\n", *usuario, qPrintable(args.at(1).trimmed()));
            else
                std::printf("Usuário %d: %s retirado\n", *usuario, qPrintable(args.at(1).trimmed()));
        }
        banco.disconnect();
        return codigo;
    } catch (const RecusaAcessos& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (const db::EngineError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(db::commandLineErrorText(e.gdscode(), e.text())));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
