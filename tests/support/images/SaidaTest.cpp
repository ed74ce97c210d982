// Taking content out: clear, export, open with the desktop's program and the e-mail queue.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>

#include "BancoImagensFixture.h"
#include "core/xRotinasExternas.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/util/IniFile.h"

namespace imagenstest {
namespace {

// Follows an image row's content on its way out: cleared, exported, opened with the desktop's
// program or queued as an e-mail attachment. The export-all and e-mail tests first point a setting
// at a temporary folder, then seed rows, trigger the frame's action and compare the files and rows
// it left. File names derive from the row's NOME and EXTENSAO, so several cases feed in
// separators, leading dots and types that must not survive into the name.
class Saida : public BancoImagensTest {
protected:
    void TearDown() override
    {
        // The opener installed by a test captures that test's local variables by reference, so it
        // must not outlive the test.
        DefineAbridorArquivos(nullptr);
        BancoImagensTest::TearDown();
    }
};

TEST_F(Saida, limparApagaConteudoETipo)
{
    const int numero = linha("paciente5", "LAUDO", pdf(1), "PDF");
    TBancoImagens& f = quadro();
    f.LimparConteudo->trigger();
    EXPECT_TRUE(coluna(numero, "IMAGEM").isNull());
    // The type goes together with the content, so an emptied row does not still claim to be a PDF;
    // null and empty text both pass.
    EXPECT_TRUE(coluna(numero, "EXTENSAO").toString().isEmpty());
    EXPECT_EQ(f.Imag->state(), db::State::Browse);
}

TEST_F(Saida, exportarTudoNaoSobrescreveNomesIguais)
{
    QTemporaryDir pasta;
    IniConfig->writeString("imagens", "pastaexportacao", pasta.path());
    // Two rows share name and type but differ in colour, so the content tells which one a file
    // came from. VAZIO has no content and gets no file; SEM TIPO has no type and gets "jpg" from
    // its content.
    const int a = linha("paciente5", "LAUDO", jpeg(5, 5, Qt::red), "JPG");
    const int b = linha("paciente5", "LAUDO", jpeg(5, 5, Qt::blue), "JPG");
    linha("paciente5", "VAZIO");
    linha("paciente5", "SEM TIPO", jpeg(6, 6));
    TBancoImagens& f = quadro();
    f.ExportarTudo->trigger();
    const QDir dir(pasta.path());
    // The first row keeps the plain name, and the second adds its NUMERO because LAUDO.JPG is
    // taken.
    EXPECT_EQ(dir.entryList(QDir::Files, QDir::Name),
              QStringList({"LAUDO.JPG", QStringLiteral("LAUDO_%1.JPG").arg(b), "SEM TIPO.jpg"}));
    QFile primeiro(dir.filePath("LAUDO.JPG"));
    ASSERT_TRUE(primeiro.open(QIODevice::ReadOnly));
    EXPECT_EQ(primeiro.readAll(), coluna(a, "IMAGEM").toByteArray());
}

TEST_F(Saida, exportarTudoNaoSaiDaPastaNemUsaTipoQueNaoAbre)
{
    QTemporaryDir raiz;
    // A folder one level down and not yet created: a name that climbed out with "../" would land
    // in raiz, where the listing below shows it.
    const QString pasta = QDir(raiz.path()).filePath("exportacao");
    IniConfig->writeString("imagens", "pastaexportacao", pasta);
    // Separators, line breaks and leading dots each become an underscore, while inner dots stay:
    // "../fora/autostart" gives "___fora_autostart". DESKTOP and SH are dropped as types, and
    // "image/jpeg" becomes JPG. An empty name would give ".JPG", whose leading dot turns it into
    // "_JPG".
    const struct {
        const char* nome;
        const char* tipo;
        const char* arquivo;   // what lands in the export folder
    } casos[] = {
        {"../fora/autostart", "DESKTOP", "___fora_autostart"},
        {"/etc/cron.d/tarefa", "JPG", "_etc_cron.d_tarefa.JPG"},
        {"..\\..\\fora", "PDF", "___.._fora.PDF"},
        {".bashrc", "TXT", "_bashrc.TXT"},
        {"LAUDO\nDUAS LINHAS", "image/jpeg", "LAUDO_DUAS LINHAS.JPG"},
        {"SCRIPT", "SH", "SCRIPT"},
        {"", "JPG", "_JPG"},
    };
    for (const auto& c : casos)
        linha("paciente5", QString::fromUtf8(c.nome), QByteArray("conteudo"), QString::fromLatin1(c.tipo));
    TBancoImagens& f = quadro();
    f.ExportarTudo->trigger();

    // Hidden entries are listed too, so a stray dot file would also fail the check.
    EXPECT_EQ(QDir(raiz.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"exportacao"});
    EXPECT_FALSE(QFileInfo::exists("/etc/cron.d/tarefa"));
    QStringList esperados;
    for (const auto& c : casos)
        esperados << QString::fromLatin1(c.arquivo);
    // Both lists are sorted the same way, because the order of writing does not matter here.
    esperados.sort();
    QStringList escritos = QDir(pasta).entryList(QDir::Files | QDir::Hidden);
    escritos.sort();
    EXPECT_EQ(escritos, esperados);
}

TEST_F(Saida, exportarTudoNaoEscreveAtravesDeUmLinkDeixadoNaPasta)
{
    QTemporaryDir raiz;
    const QString pasta = QDir(raiz.path()).filePath("exportacao");
    QDir().mkpath(pasta);
    const QString alvo = QDir(raiz.path()).filePath("alvo.txt");
    // The link's target does not exist, so QFileInfo::exists() answers false for the link itself.
    // A plain existence check would take LAUDO.PDF as free, and writing to it would create
    // alvo.txt outside the folder.
    ASSERT_TRUE(QFile::link(alvo, QDir(pasta).filePath("LAUDO.PDF")));
    IniConfig->writeString("imagens", "pastaexportacao", pasta);
    const int numero = linha("paciente5", "LAUDO", QByteArray("%PDF-1.4 novo"), "PDF");
    TBancoImagens& f = quadro();
    f.ExportarTudo->trigger();
    EXPECT_FALSE(QFileInfo::exists(alvo));
    // The link counts as a taken name, so the export moves on to the name with the row's NUMERO.
    QFile novo(QDir(pasta).filePath(QStringLiteral("LAUDO_%1.PDF").arg(numero)));
    ASSERT_TRUE(novo.open(QIODevice::ReadOnly));
    EXPECT_EQ(novo.readAll(), "%PDF-1.4 novo");

    // A second export into the same folder writes new files and keeps the earlier ones.
    f.ExportarTudo->trigger();
    // Now the plain name and the numbered one are both taken, so a counter starting at 2 is added.
    EXPECT_TRUE(QFileInfo::exists(QDir(pasta).filePath(QStringLiteral("LAUDO_%1_2.PDF").arg(numero))));
    EXPECT_FALSE(QFileInfo::exists(alvo));
}

TEST_F(Saida, emailGravaOAnexoDentroDaSuaPasta)
{
    db::exec(db(), "UPDATE USUARIOS SET SMTP = 'smtp.hospital.br', EMAIL = 'maria@hospital.br' WHERE CODIGO = :C",
             {{"C", kUsuario}});
    QTemporaryDir anexos;
    IniConfig->writeString("email", "pastaanexos", anexos.path());
    linha("paciente5", "../../autostart", QByteArray("x"), "DESKTOP");
    TBancoImagens& f = quadro();
    dialogs.expectInput("email...", QStringLiteral("paciente@exemplo.com"));
    dialogs.expect(ui::Information, "Concluído envio de Documento!");
    f.EnviarEmail->trigger();
    const QString anexo = db::scalar(db(), "SELECT ANEXO FROM SERVIDOREMAIL").toString();
    // The attachment follows the same name rules as the export: "../../autostart" becomes
    // "___.._autostart", and the DESKTOP type is dropped.
    EXPECT_EQ(QFileInfo(anexo).fileName(), "___.._autostart");
    // The file sits exactly one level below the configured folder, in a subfolder of its own.
    EXPECT_EQ(QFileInfo(QFileInfo(anexo).absolutePath()).absolutePath(), QFileInfo(anexos.path()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo::exists(anexo));
    // That subfolder is the only entry, so nothing else was written beside it.
    EXPECT_EQ(QDir(anexos.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
}

TEST_F(Saida, exportarParaArquivoPropoeONome)
{
    linha("paciente5", "RAIO X", jpeg(5, 5));
    TBancoImagens& f = quadro();
    QTemporaryDir pasta;
    const QString destino = QDir(pasta.path()).filePath("saida.jpg");
    QString proposto;
    // Stands in for the user at the save dialog: notes the proposed name, then picks another path,
    // which is where the file must end up.
    modal.answer<QFileDialog>([&](QFileDialog& d) {
        proposto = d.selectedFiles().value(0);
        d.selectFile(destino);
        return int(QDialog::Accepted);
    });
    f.ExportarArquivo->trigger();
    // The row has no type, so the proposed extension comes from the JPEG content.
    EXPECT_TRUE(proposto.endsWith("RAIO X.Jpg")) << proposto.toStdString();
    EXPECT_TRUE(QFileInfo::exists(destino));
}

TEST_F(Saida, abrirEscreveNaPastaPrivadaSoDocumentosEFiguras)
{
    const QByteArray documento = pdf(1);   // a PDF carries its time of writing: made once
    linha("paciente5", "LAUDO", documento, "PDF");
    linha("paciente5", "PROGRAMA", QByteArray("MZ"), "EXE");
    TBancoImagens& f = quadro();
    QString aberto;
    // Replaces the launch of the desktop's program; the path it receives is the file the action
    // wrote, and true reports success.
    DefineAbridorArquivos([&](const QString& arquivo) {
        aberto = arquivo;
        return true;
    });
    f.AbrirArquivo->trigger();
    ASSERT_FALSE(aberto.isEmpty());
    const QFileInfo info(aberto);
    EXPECT_EQ(info.absolutePath(), QFileInfo(PastaDocumentosAbertos()).absoluteFilePath());
    EXPECT_EQ(info.suffix(), "pdf");
    // The mask keeps only the group and other bits, so an empty result means that the owner alone
    // can read or write the file.
    EXPECT_EQ(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                    QFileDevice::WriteOther),
              QFileDevice::Permissions());
    // The folder is closed to group and others as well, for both listing and entering.
    EXPECT_EQ(QFileInfo(PastaDocumentosAbertos()).permissions() & (QFileDevice::ReadOther | QFileDevice::ExeOther |
                                                                   QFileDevice::ReadGroup | QFileDevice::ExeGroup),
              QFileDevice::Permissions());
    QFile lido(aberto);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll(), documento);

    // Cleared so that a path found here later could only come from the second attempt.
    aberto.clear();
    // Moves to the EXE row, which is refused by type with a message before the opener is called.
    f.Imag->last();
    dialogs.expect(ui::Error, "Tipo de arquivo não permitido para abrir: EXE");
    f.AbrirArquivo->trigger();
    EXPECT_TRUE(aberto.isEmpty());
}

TEST_F(Saida, emailFicaNaFilaComOAnexo)
{
    support::insertRow(db(), "EMPRESAS", {{"CODIGO", 1}, {"RAZAOSOCIAL", "HOSPITAL <b>x</b>"}});
    // Reopened so that the dataset fetches the company row inserted above; its name goes into the
    // subject and the message.
    Dados->Empresas->close();
    Dados->Empresas->open();
    db::exec(db(),
             "UPDATE USUARIOS SET SMTP = 'smtp.hospital.br', SMTPUSERID = 'maria', SMTPSENHA = 'segredo', "
             "EMAIL = 'maria@hospital.br', PORTAEMAIL = 587, EMAILAUTENTIC = 'S', EMAILSSL = 'N' WHERE CODIGO = :C",
             {{"C", kUsuario}});
    QTemporaryDir anexos;
    IniConfig->writeString("email", "pastaanexos", anexos.path());
    const QByteArray foto = jpeg(9, 9);
    linha("paciente5", "RAIO X", foto, {}, {{"DESCRICAO", "<b>x</b>"}});
    TBancoImagens& f = quadro();

    // An address of blanks alone counts as none: the error is shown and nothing is queued.
    dialogs.expectInput("email...", QStringLiteral("   "));
    dialogs.expect(ui::Error, "Cliente não possui email cadastrado.");
    f.EnviarEmail->trigger();
    EXPECT_EQ(support::countRows(db(), "SERVIDOREMAIL"), 0);

    dialogs.expectInput("email...", QStringLiteral("paciente@exemplo.com"));
    dialogs.expect(ui::Information, "Concluído envio de Documento!");
    f.EnviarEmail->trigger();
    // Checked before the columns, since col() selects without a condition and relies on there
    // being a single row.
    ASSERT_EQ(support::countRows(db(), "SERVIDOREMAIL"), 1);
    const auto col = [&](const char* nome) {
        return db::scalar(db(), QStringLiteral("SELECT %1 FROM SERVIDOREMAIL").arg(QString::fromLatin1(nome)));
    };
    EXPECT_EQ(col("SMTP").toString(), "smtp.hospital.br");
    EXPECT_EQ(col("PORTA").toInt(), 587);
    EXPECT_EQ(col("EMAILENVIO").toString(), "maria@hospital.br");
    // The operator row has SMTPSENHA set, but the password is not copied into the queue.
    EXPECT_TRUE(col("SENHA").toString().isEmpty());
    EXPECT_EQ(col("NOMEENVIO").toString(), "MARIA OPERADORA");
    EXPECT_EQ(col("USUARIO").toString(), "maria");
    EXPECT_EQ(col("AUTENTICACAO").toString(), "S");
    EXPECT_EQ(col("SSL").toString(), "N");
    // The subject is plain text and keeps the company name as typed; the message is HTML, so there
    // the same name and the description must appear escaped.
    EXPECT_EQ(col("ASSUNTO").toString(), "HOSPITAL <b>x</b> - DOCUMENTOS");
    EXPECT_EQ(col("EMAILDESTINO").toString(), "paciente@exemplo.com");
    // The action only queues the mail: both columns stay null because nothing has been sent yet.
    EXPECT_TRUE(col("DATA").isNull());
    EXPECT_TRUE(col("ENVIADO").isNull());
    const QString mensagem = col("MENSAGEM").toString();
    EXPECT_TRUE(mensagem.contains("<br><br>&lt;b&gt;x&lt;/b&gt;<br><br>AVISO DE CONFIDENCIALIDADE<br>"));
    EXPECT_TRUE(mensagem.contains("autorizadas pela<br>HOSPITAL &lt;b&gt;x&lt;/b&gt; e podem conter"));
    EXPECT_FALSE(mensagem.contains("<b>x</b>"));
    const QString anexo = col("ANEXO").toString();
    EXPECT_TRUE(anexo.startsWith(anexos.path() + "/")) << anexo.toStdString();
    // The name keeps its blank, and "jpg" comes from the content because the row has no type.
    EXPECT_TRUE(anexo.endsWith("/RAIO X.jpg")) << anexo.toStdString();
    QFile arquivo(anexo);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), foto);
}

}  // namespace
}  // namespace imagenstest
