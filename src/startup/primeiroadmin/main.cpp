// ws-primeiro-admin <main.fdb>: creates the master user of a new installation. Its initial
// password comes from WS_SENHA_ADMIN when set, else it is asked for on a terminal (empty:
// generated); a generated password is printed this once. Only its hash is stored, and
// the password must be changed at the first login.
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <iostream>
#include <string>

#include <termios.h>
#include <unistd.h>

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "core/xPrimeiroAdministrador.h"

namespace {

QString perguntaSenha()
{
    if (!isatty(STDIN_FILENO))
        return {};
    std::fprintf(stderr, "Senha inicial do administrador (Enter: gerar uma): ");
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

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "uso: ws-primeiro-admin <banco principal.fdb>\n");
        return 2;
    }
    try {
        db::Database banco(QStringLiteral("primeiroadmin"));
        banco.setDatabaseName(QFileInfo(args[1]).absoluteFilePath());
        banco.connect();
        QString escolhida = qEnvironmentVariable("WS_SENHA_ADMIN");
        const bool falta = db::scalar(banco, QStringLiteral("SELECT CODIGO FROM USUARIOS WHERE CODIGO = 1")).isNull();
        if (falta && escolhida.isEmpty())
            escolhida = perguntaSenha();
        const std::optional<QString> senha = CriaPrimeiroAdministrador(banco, escolhida);
        banco.disconnect();
        if (senha && escolhida.isEmpty())
            std::printf("Administrador criado: usuário 1, senha inicial %s (anote-a: ela não será mostrada de novo; "
                        "a troca é pedida no primeiro acesso)\n",
                        qPrintable(*senha));
        else if (senha)
            std::printf("Administrador criado: usuário 1 (a troca da senha é pedida no primeiro acesso)\n");
        return 0;
    } catch (const db::EngineError& e) {
        std::fprintf(stderr, "erro %ld: %s\n", e.gdscode(), qPrintable(e.text()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
