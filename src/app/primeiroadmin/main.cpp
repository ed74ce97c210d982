// ws-primeiro-admin [--desbloqueia] <main.fdb | servidor[/porta]:caminho>
//
// Without an option: creates the master user of a new installation and, when it has
// none, its company 1 (the name from WS_NOME_EMPRESA, else asked on a terminal with the
// password; it may be left empty and completed in the company form). With --desbloqueia:
// the master user (blocked by ten wrong passwords, or whose password is lost) is made
// active again with a new initial password; run it on the machine that holds the
// database. Either way the initial password comes from WS_SENHA_ADMIN when set, else it
// is asked for on a terminal (empty: generated); a generated password is printed this
// once. Only its hash is stored, and the password must be changed at the next login.
#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

#include <termios.h>
#include <unistd.h>

#include "platform/db/CommandLineDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "core/xPrimeiraEmpresa.h"
#include "core/xPrimeiroAdministrador.h"
#include "core/xSenhaHash.h"

namespace {

QString leSemEco()
{
    termios antes{};
    tcgetattr(STDIN_FILENO, &antes);
    termios semEco = antes;
    semEco.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &semEco);
    std::string linha;
    std::getline(std::cin, linha);
    tcsetattr(STDIN_FILENO, TCSANOW, &antes);
    std::fprintf(stderr, "\n");
    return QString::fromStdString(linha);
}

// Asked again until it is empty (generate one) or long enough.
QString perguntaSenha()
{
    if (!isatty(STDIN_FILENO))
        return {};
    for (;;) {
        std::fprintf(stderr, "Senha inicial do administrador (Enter: gerar uma): ");
        const QString senha = leSemEco();
        if (senha.isEmpty() || senha.size() >= senha::TamanhoMinimo)
            return senha;
        std::fprintf(stderr, "%s\n", qPrintable(MensagemTamanhoMinimoSenha()));
    }
}

// Echoed: the institution's name is no secret.
QString perguntaNomeEmpresa()
{
    if (!isatty(STDIN_FILENO))
        return {};
    std::fprintf(stderr, "Nome da instituição (Enter: preencher depois em Dados da Empresa): ");
    std::string linha;
    std::getline(std::cin, linha);
    return QString::fromStdString(linha).trimmed();
}

int uso()
{
    std::fprintf(stderr, "uso: ws-primeiro-admin [--desbloqueia] <banco principal.fdb | servidor[/porta]:caminho>\n"
                         "     (num servidor, o usuário e a senha de ISC_USER e ISC_PASSWORD)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    const bool desbloqueia = !args.isEmpty() && args.front() == QLatin1String("--desbloqueia");
    if (desbloqueia)
        args.removeFirst();
    if (args.size() != 1 || args.front().startsWith(QLatin1Char('-')))
        return uso();
    const db::CommandLineDatabase arquivo = db::commandLineDatabase(args.front());
    if (const QString falta = db::missingDatabaseMessage(arquivo); desbloqueia && !falta.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(falta));
        return 1;
    }
    try {
        db::Database banco(QStringLiteral("primeiroadmin"));
        db::prepareCommandLineDatabase(banco, arquivo);
        banco.connect();
        QString escolhida = qEnvironmentVariable("WS_SENHA_ADMIN");
        const bool temMestre =
            !db::scalar(banco, QStringLiteral("SELECT CODIGO FROM USUARIOS WHERE CODIGO = 1")).isNull();
        const bool pergunta = escolhida.isEmpty() && (desbloqueia ? temMestre : !temMestre);
        if (pergunta)
            escolhida = perguntaSenha();
        // A new installation's company: the prints name the hospital from it, and the
        // company form only edits a row that exists. Its name is asked with the password
        // only: a run given its password (scripts, tests) asks nothing.
        const bool semEmpresa = !desbloqueia && SemEmpresa(banco);
        QString nomeEmpresa = semEmpresa ? qEnvironmentVariable("WS_NOME_EMPRESA").trimmed() : QString();
        if (semEmpresa && nomeEmpresa.isEmpty() && pergunta)
            nomeEmpresa = perguntaNomeEmpresa();
        const std::optional<QString> senha =
            desbloqueia ? DesbloqueiaAdministrador(banco, escolhida) : CriaPrimeiroAdministrador(banco, escolhida);
        const bool empresaCriada = semEmpresa && CriaPrimeiraEmpresa(banco, nomeEmpresa);
        banco.disconnect();
        if (desbloqueia && !senha) {
            std::fprintf(stderr, "O banco %s não tem o administrador (usuário 1): rode ws-primeiro-admin sem "
                                 "--desbloqueia para criá-lo.\n",
                         qPrintable(arquivo.name));
            return 1;
        }
        // Before the password, which is the last thing the installation prints.
        if (empresaCriada)
            std::printf("Empresa 1 criada%s (complete-a em Dados da Empresa)\n",
                        nomeEmpresa.isEmpty() ? "" : qPrintable(QStringLiteral(": ") + nomeEmpresa));
        const char* feito = desbloqueia ? "Administrador desbloqueado" : "Administrador criado";
        if (senha && escolhida.isEmpty())
            std::printf("%s: usuário 1, senha inicial %s (anote-a: ela não será mostrada de novo; "
                        "a troca é pedida no primeiro acesso)\n",
                        feito, qPrintable(*senha));
        else if (senha)
            std::printf("%s: usuário 1 (a troca da senha é pedida no primeiro acesso)\n", feito);
        return 0;
    } catch (const db::EngineError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(db::commandLineErrorText(e.gdscode(), e.text())));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
