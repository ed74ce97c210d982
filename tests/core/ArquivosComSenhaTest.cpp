// The start-up warning about settings files that keep passwords and that other users of
// the machine can read.
#include "core/xArquivosComSenha.h"

#include "platform/ui/testing/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ArquivosComSenha : public ::testing::Test {
protected:
    // Permissions are set after closing because a file created by open() gets the process's
    // default mode, which varies between machines. The path is returned so that a test can list
    // it.
    QString arquivo(const char* nome, const QByteArray& conteudo, QFileDevice::Permissions permissoes)
    {
        const QString caminho = pasta.filePath(QString::fromLatin1(nome));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        f.close();
        f.setPermissions(permissoes);
        return caminho;
    }

    static constexpr QFileDevice::Permissions kDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    static constexpr QFileDevice::Permissions kTodos = kDono | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QTemporaryDir pasta;
    ui::testing::ScriptedDialogs dialogs;
};

TEST_F(ArquivosComSenha, onlyAPasswordReadableByOthersIsNamed)
{
    // Each row varies one condition. Read access for the group alone is enough to expose a file,
    // and an empty senha keeps nothing worth reporting. Besides senha, the keys chave, chavemestra
    // and SenhaPainel count as secrets, in different sections; a file that holds only a path does
    // not.
    const struct {
        const char* nome;
        QByteArray conteudo;
        QFileDevice::Permissions permissoes;
        bool exposto;
    } casos[] = {
        {"config.ini", "[sgbd]\r\nusuario=SYSDBA\r\nsenha=masterkey\r\n", kTodos, true},
        {"dono.ini", "[sgbd]\r\nsenha=masterkey\r\n", kDono, false},
        {"grupo.ini", "[sgbd]\r\nsenha=masterkey\r\n", kDono | QFileDevice::ReadGroup, true},
        {"vazia.ini", "[sgbd]\r\nusuario=SYSDBA\r\nsenha=\r\ncripto=0\r\n", kTodos, false},
        {"cifrada.ini", "[sgbd]\r\ncripto=S\r\nchave=AB12CD\r\n", kTodos, true},
        {"segredos.ini", "[cripto]\r\nchavemestra=xyz\r\n", kTodos, true},
        {"painel.ini", "[PainelWeb]\r\nSenhaPainel=abc\r\n", kTodos, true},
        {"caminhos.ini", "[main]\r\nesquema=/opt/ws\r\n", kTodos, false},
    };
    QStringList todos, esperados;
    for (const auto& c : casos) {
        const QString caminho = arquivo(c.nome, c.conteudo, c.permissoes);
        todos << caminho;
        if (c.exposto)
            esperados << caminho;
    }
    // A path that does not exist is passed over without an error, so it is absent from the
    // expected list.
    todos << pasta.filePath("falta.ini");
    // The lists are compared in order: exposed files come back in the order they were given.
    EXPECT_EQ(ArquivosComSenhaExpostos(todos), esperados);
}

TEST_F(ArquivosComSenha, theWarningNamesEachExposedFile)
{
    const QString config = arquivo("config.ini", "[sgbd]\r\nsenha=masterkey\r\n", kTodos);
    const QString segredos = arquivo("segredos.ini", "[pacsdb]\r\nsenha=outra\r\n", kTodos);
    // One box names both files, in argument order and separated by carriage returns, instead of
    // one box per file.
    dialogs.expect(ui::Warning, "Os arquivos abaixo guardam senhas e podem ser lidos por outros usuários deste "
                                "computador:\r" +
                                    config + "\r" + segredos +
                                    "\rRestrinja a leitura ao dono do arquivo (chmod 600).");
    AvisaArquivosComSenhaExpostos({config, segredos});
    dialogs.verify();

    // Narrowing both files to reading and writing by the owner is what the message advises with
    // chmod 600.
    QFile::setPermissions(config, kDono);
    QFile::setPermissions(segredos, kDono);
    AvisaArquivosComSenhaExpostos({config, segredos});
    // The count still includes the first warning, so 1 means that the second call showed nothing.
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

}  // namespace
