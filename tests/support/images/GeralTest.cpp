// The general document bank: the search by group and sub-group, the order by a title,
// the file import, the master user's buttons and the e-mail of a document's print.
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>

#include "BancoImagensFixture.h"
#include "fixtures/Rows.h"
#include "fixtures/net/SmtpPeer.h"
#include "fixtures/net/TestCertificate.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/net/Tls.h"
#include "support/images/xBancoIMGeral.h"

namespace imagenstest {
namespace {

// The general bank's window is driven as a user would: a test stores documents, opens the window
// with geral(), fills the two boxes, presses Buscar and reads the list back through nomes(). The
// group is the ARQUIVO column and the sub-group is TIPO. File and message dialogs open inside the
// click that causes them, so their answers are prepared beforehand. The e-mail tests build on the
// same fixture, adding a local SMTP server and a temporary folder of their own.
class Geral : public BancoImagensTest {
protected:
    void TearDown() override
    {
        // The window goes before the base class takes down what it works on.
        geral_.reset();
        BancoImagensTest::TearDown();
    }
    TBancoIMGeral& geral()
    {
        // A second call replaces the window, so references from an earlier geral() are no longer
        // valid.
        geral_ = std::make_unique<TBancoIMGeral>();
        geral_->resize(1200, 700);
        geral_->show();
        geral_->Entrada();
        return *geral_;
    }
    // Mind the order: group, sub-group, name. The row has no picture and no extension.
    int documento(const QString& arquivo, const QString& tipo, const QString& nome)
    {
        return linha(tipo, nome, {}, {}, {{"ARQUIVO", arquivo}});
    }
    // The names listed, in the list's order.
    QStringList nomes()
    {
        QStringList r;
        // Moves the window's own cursor through to eof(), so the current row is not the one from
        // before the call.
        for (geral_->Imag->first(); !geral_->Imag->eof(); geral_->Imag->next())
            r << geral_->Imag->field("NOME").asString();
        return r;
    }
    QStringList busca(const QString& grupo, const QString& subGrupo)
    {
        // The text is typed, not picked, so groups missing from the drop-down list can be searched
        // too.
        geral_->Tipo->setEditText(grupo);
        geral_->SubTipo->setEditText(subGrupo);
        geral_->Buscar->click();
        QStringList r = nomes();
        // Sorted, so that a search is compared by what it finds. Tests about order call nomes()
        // themselves.
        r.sort();
        return r;
    }
    void escolhe(const QString& caminho)
    {
        // The path is captured by value, because the handler runs after escolhe() has returned.
        modal.answer<QFileDialog>([caminho](QFileDialog& d) {
            d.selectFile(caminho);
            return int(QDialog::Accepted);
        });
    }
    QTemporaryDir pastaArquivos;
    std::unique_ptr<TBancoIMGeral> geral_;
};

TEST_F(Geral, buscaPorGrupoESubGrupo)
{
    documento("FISCAL", "NOTA", "A");
    documento("FISCAL", "LAUDO TECNICO", "B");
    documento("FISCAL", "LAUDO", "C");
    documento("PESSOAL", "LAUDO", "D");
    documento("PESSOAL", "CONTRATO", "E");
    TBancoIMGeral& f = geral();
    EXPECT_TRUE(f.Imag->isEmpty());   // nothing until a search

    // An empty box sets no condition. Without a wildcard the sub-group must match whole: "LAUDO"
    // finds C but not B, "LAUDO TECNICO", while "LAU%" finds both. With an empty group "LAUDO"
    // crosses groups and finds C and D.
    const struct {
        const char* grupo;
        const char* subGrupo;
        QStringList esperados;
    } casos[] = {
        {"", "", {"A", "B", "C", "D", "E"}},
        {"", "LAUDO", {"C", "D"}},
        {"FISCAL", "", {"A", "B", "C"}},
        {"FISCAL", "LAU%", {"B", "C"}},
        {"FISCAL", "LAUDO", {"C"}},
        {"PESSOAL", "NOTA", {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(busca(c.grupo, c.subGrupo), c.esperados) << c.grupo << " / " << c.subGrupo;

    // The pattern's wildcard leaves the box.
    busca("FISCAL", "LAU%");
    EXPECT_EQ(f.SubTipo->currentText(), "LAU");
    // A pattern is a value: a quote in it finds nothing and breaks nothing.
    EXPECT_EQ(busca("FISCAL'", "X' OR '1'='1%"), QStringList());
}

TEST_F(Geral, tituloOrdenaAscendenteDepoisDescendenteMantendoOGrupo)
{
    documento("FISCAL", "NOTA", "BETA");
    documento("FISCAL", "NOTA", "ALFA");
    documento("FISCAL", "NOTA", "GAMA");
    // Another group: it would appear in the lists below if sorting dropped the search condition.
    documento("PESSOAL", "NOTA", "ZETA");
    TBancoIMGeral& f = geral();
    busca("FISCAL", "");
    f.OrdenaPor("NOME");
    EXPECT_EQ(nomes(), QStringList({"ALFA", "BETA", "GAMA"}));
    // The same title again turns the order round.
    f.OrdenaPor("NOME");
    EXPECT_EQ(nomes(), QStringList({"GAMA", "BETA", "ALFA"}));
    EXPECT_EQ(f.Imag->sql().line(3), "DESC");
    // A column outside the grid never reaches the statement.
    const QString antes = f.Imag->sql().text();
    f.OrdenaPor("NOME; DROP TABLE IMAGENS");
    EXPECT_EQ(f.Imag->sql().text(), antes);
}

TEST_F(Geral, arquivoGuardaOTipoPelosTresUltimosCaracteres)
{
    TBancoIMGeral& f = geral();
    f.Tipo->setEditText("CONTRATOS");
    f.SubTipo->setEditText("LOCACAO");
    // Takes the group and sub-group from the boxes, so they must be filled before it.
    f.IncluirClick();
    f.Imag->field("NOME").setValue("CONTRATO SALA");
    EXPECT_EQ(f.Imag->field("ARQUIVO").asString(), "CONTRATOS");
    EXPECT_EQ(f.Imag->field("TIPO").asString(), "LOCACAO");

    const QByteArray foto = jpeg(8, 8);
    const QString jpegArquivo = QDir(pastaArquivos.path()).filePath("contrato.jpeg");
    QFile j(jpegArquivo);
    ASSERT_TRUE(j.open(QIODevice::WriteOnly));
    j.write(foto);
    // Closed before the import, so that all the bytes are on disk when the window reads the file.
    j.close();
    escolhe(jpegArquivo);
    f.ArquivoClick();
    // "contrato.jpeg" ends in "peg", which gives PEG, while the four letters of XLSX and DOCX are
    // kept, as the last lines show.
    EXPECT_EQ(f.Imag->field("EXTENSAO").asString(), "PEG");
    EXPECT_EQ(f.Imag->field("IMAGEM").asBytes(), foto);
    // PEG is not shown as a picture, although the bytes stored are those of a JPEG.
    EXPECT_TRUE(f.Foto->picture().isNull());
    f.GravarImagemClick();
    // The row must be posted before its number is used to read it back from the table.
    ASSERT_EQ(f.Imag->state(), db::State::Browse);
    const QVariant numero = f.Imag->field("NUMERO").value();
    EXPECT_EQ(coluna(numero.toInt(), "ARQUIVO").toString(), "CONTRATOS");
    EXPECT_EQ(coluna(numero.toInt(), "EXTENSAO").toString(), "PEG");

    // Only the text of the path counts: these files do not exist.
    EXPECT_EQ(TBancoIMGeral::TipoDoArquivo("/x/contrato.xlsx"), "XLSX");
    EXPECT_EQ(TBancoIMGeral::TipoDoArquivo("/x/contrato.docx"), "DOCX");
    EXPECT_EQ(TBancoIMGeral::TipoDoArquivo("/x/contrato.pdf"), "PDF");
}

// Each bank asks for one existing file among its own kinds.
TEST_F(Geral, arquivoPedeUmArquivoExistenteDosTiposDeCadaBanco)
{
    // Both banks are put into an insert with a name filled in, the state in which a file can be
    // asked for.
    TBancoIMGeral& g = geral();
    g.IncluirClick();
    g.Imag->field("NOME").setValue("CONTRATO SALA");
    TBancoImagens& q = quadro();
    q.IncluirClick();
    q.Imag->field("NOME").setValue("EXAME");
    const struct {
        const char* banco;
        db::DataSet* imag;
        // Kept as a function, because filtrosDoArquivo() has to be ready before the dialog opens.
        std::function<void()> pede;
        QStringList tipos;
    } casos[] = {
        {"geral", g.Imag, [&g] { g.ArquivoClick(); },
         {"All (*.jpg *.jpeg *.bmp *.pdf)", "JPEG Image File (*.jpg)", "JPEG Image File (*.jpeg)", "Bitmaps (*.bmp)",
          "Arquivo Word (*.doc *.docx)", "Arquivo Excel (*.xls *.xlsx)", "Arquivo Zip (*.zip)", "Arquivo PDF (*.pdf)",
          "Arquivo Texto (*.txt)", "Todos Arquivos (*)"}},
        {"paciente", q.Imag, [&q] { q.ArquivoClick(); },
         {"All (*.jpg *.jpeg *.bmp *.pdf)", "JPEG Image File (*.jpg)", "JPEG Image File (*.jpeg)", "Bitmaps (*.bmp)",
          "Arquivo Word (*.doc*)", "Arquivo Excel (*.xls*)", "Arquivo Zip (*.zip)", "Arquivo PDF (*.pdf)",
          "Arquivo TIFF (*.tiff)", "Todos Arquivos (*)"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.banco);
        EXPECT_EQ(filtrosDoArquivo(c.pede), c.tipos);
        // Asking for the filters chose no file, so nothing was loaded into the row.
        EXPECT_TRUE(c.imag->field("IMAGEM").isNull());
    }
}

TEST_F(Geral, alterarEExcluirSoParaOUsuarioMestre)
{
    documento("FISCAL", "NOTA", "A");
    logado(kUsuario);
    TBancoIMGeral& f = geral();
    busca("", "");
    EXPECT_FALSE(f.Alterar->isEnabled());
    EXPECT_FALSE(f.Excluir->isEnabled());
    EXPECT_TRUE(f.EnviaEmail->isEnabled());
    // The user changes with the window already open. The dataset's state does not, so the handler
    // that sets the buttons is called by hand.
    logado(kMestre);
    f.xImagensStateChange();
    EXPECT_TRUE(f.Alterar->isEnabled());
    EXPECT_TRUE(f.Excluir->isEnabled());
    f.Alterar->click();
    EXPECT_EQ(f.Imag->state(), db::State::Edit);
    // During an edit the buttons are off even for the master user.
    EXPECT_FALSE(f.Alterar->isEnabled());
    EXPECT_FALSE(f.EnviaEmail->isEnabled());
}

// Adds what sending needs: a certificate made once for the suite, and TMPDIR pointed at a folder
// of the test's own, where a PDF left behind can be found.
class GeralEmail : public Geral {
protected:
    static void SetUpTestSuite() { certificado = new nettest::TestCertificate; }
    static void TearDownTestSuite()
    {
        delete certificado;
        certificado = nullptr;
    }
    void SetUp() override
    {
        Geral::SetUp();
        // Makes the client accept the test server's certificate; it is taken back in TearDown.
        net::setExtraCaFile(certificado->certPath());
        // The environment belongs to the whole process, so the old value is kept and put back for
        // later tests.
        temporaria_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", temporarios.path().toUtf8());
    }
    void TearDown() override
    {
        qputenv("TMPDIR", temporaria_);
        net::setExtraCaFile({});
        Geral::TearDown();
    }
    // The server data are split: address, login and sender are in the company row, port and TLS in
    // the row of the logged user.
    void servidorDaEmpresa(quint16 porta, bool tls)
    {
        db::Statement e(db());
        // Leaves the new row as the only company.
        e.setSql("DELETE FROM EMPRESAS");
        e.execute();
        support::insertRow(db(), "EMPRESAS",
                           {{"CODIGO", 1}, {"SMTP", "127.0.0.1"}, {"USERID", "hospital"}, {"SENHASMTP", "s3nha"},
                            {"EMAIL", "arquivo@hospital.test"}, {"RAZAOSOCIAL", "HOSPITAL MODELO"}});
        db::Statement u(db());
        u.setSql("UPDATE USUARIOS SET PORTAEMAIL = :P, EMAILSSL = :S, EMAILAUTENTIC = :S WHERE CODIGO = :C");
        u.param("P").setValue(porta);
        // One parameter fills two columns, so TLS and authentication are switched on and off
        // together.
        u.param("S").setValue(tls ? "S" : "N");
        u.param("C").setValue(Dados->UsuarioLogado());
        u.execute();
        db().defaultTransaction().commitRetaining();
        // The shared company dataset was read before this change, so it has to be opened again to
        // see it.
        Dados->Empresas->close();
        Dados->Empresas->open();
    }
    static inline nettest::TestCertificate* certificado = nullptr;
    QTemporaryDir temporarios;
    QByteArray temporaria_;
};

TEST_F(GeralEmail, enviaAImpressaoEmPDFComOServidorDaEmpresa)
{
    for (const bool tls : {false, true}) {
        SCOPED_TRACE(tls ? "TLS" : "sem TLS");
        nettest::SmtpPeerOptions opcoes;
        if (tls)
            opcoes = {"implicit", certificado->certPath(), certificado->keyPath(), "hospital", "s3nha"};
        else
            opcoes = {};   // no login over a plain connection
        // A new server for each turn, on a port of its own, which is then stored for the user.
        nettest::SmtpPeer servidor(opcoes);
        servidorDaEmpresa(servidor.port(), tls);
        // The password reaches the server without passing through the shared company record.
        EXPECT_EQ(Dados->Empresas->findField("SENHASMTP"), nullptr);
        linha("empresa", "ALVARA SANITARIO", jpeg(40, 30), "JPG", {{"ARQUIVO", "CERTIDOES"}});
        TBancoIMGeral& f = geral();
        busca("CERTIDOES", "");
        ASSERT_FALSE(f.Imag->isEmpty());

        // The dialogs are announced in the order they appear: address, message, then the result.
        dialogs.expectInput("Endereço do Destinatário", QStringLiteral("vigilancia@cidade.test"));
        dialogs.expectInput("Mensagem", QStringLiteral("Segue o alvará renovado."));
        dialogs.expect(ui::Information, "Email enviado com sucesso!");
        f.EnviaEmail->click();
        // Also fails if an announced dialog never came up.
        dialogs.verify();

        const auto recebidas = servidor.messages();
        ASSERT_EQ(recebidas.size(), 1);
        const QJsonObject m = recebidas[0];
        EXPECT_EQ(m["rcpt_tos"].toArray().at(0).toString(), "vigilancia@cidade.test");
        EXPECT_EQ(m["mail_from"].toString(), "arquivo@hospital.test");
        // The document's NOME, then the company's RAZAOSOCIAL.
        EXPECT_EQ(m["subject"].toString(), "IMAGEM - ALVARA SANITARIO - HOSPITAL MODELO");
        EXPECT_EQ(m["body"].toString().trimmed(), "Segue o alvará renovado.");
        EXPECT_EQ(m["tls"].toBool(), tls);
        const QJsonArray anexos = m["attachments"].toArray();
        ASSERT_EQ(anexos.size(), 1);
        const QJsonObject anexo = anexos.at(0).toObject();
        EXPECT_EQ(anexo["filename"].toString(), "ALVARA SANITARIO.pdf");
        const QByteArray pdf = QByteArray::fromBase64(anexo["data"].toString().toLatin1());
        EXPECT_TRUE(pdf.startsWith("%PDF"));
        // No PDF stays behind.
        QStringList pdfs;
        // Searches subfolders too, in case the PDF was made in a folder of its own.
        for (QDirIterator it(temporarios.path(), {"*.pdf"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            pdfs << it.next();
        EXPECT_EQ(pdfs, QStringList());
        geral_.reset();
        db::Statement limpa(imagens());
        // Otherwise the TLS turn would list two documents under CERTIDOES. The window is closed
        // first, so it holds no list of rows that are gone.
        limpa.setSql("DELETE FROM IMAGENS");
        limpa.execute();
        imagens().defaultTransaction().commitRetaining();
    }
}

TEST_F(GeralEmail, oNomeDoDocumentoNaoTiraOAnexoDaSuaPasta)
{
    nettest::SmtpPeer servidor({});
    servidorDaEmpresa(servidor.port(), false);
    linha("empresa", "../../fora", jpeg(4, 4), "JPG", {{"ARQUIVO", "CERTIDOES"}});
    TBancoIMGeral& f = geral();
    busca("CERTIDOES", "");
    dialogs.expectInput("Endereço do Destinatário", QStringLiteral("vigilancia@cidade.test"));
    dialogs.expectInput("Mensagem", QStringLiteral("Segue."));
    dialogs.expect(ui::Information, "Email enviado com sucesso!");
    f.EnviaEmail->click();
    dialogs.verify();
    const auto recebidas = servidor.messages();
    ASSERT_EQ(recebidas.size(), 1);
    // The name becomes a plain file name: both slashes and the two leading dots turn into
    // underscores, while the inner dots stay.
    EXPECT_EQ(recebidas[0]["attachments"].toArray().at(0).toObject()["filename"].toString(), "___.._fora.pdf");
    EXPECT_FALSE(QFileInfo::exists(QDir(temporarios.path()).filePath("../fora.pdf")));
}

TEST_F(GeralEmail, semDestinatarioNadaEEnviado)
{
    linha("empresa", "ALVARA", jpeg(4, 4), "JPG", {{"ARQUIVO", "CERTIDOES"}});
    TBancoIMGeral& f = geral();
    busca("CERTIDOES", "");
    // An empty address ends the sending at once: no message is asked for, so the next dialog
    // announced is the address of the second click.
    dialogs.expectInput("Endereço do Destinatário", QString());
    f.EnviaEmail->click();
    dialogs.expectInput("Endereço do Destinatário", QStringLiteral("a@b.test"));
    // nullopt gives no text at all, unlike the empty QString() above. This also ends without the
    // success message.
    dialogs.expectInput("Mensagem", std::nullopt);
    f.EnviaEmail->click();
    dialogs.verify();
}

}  // namespace
}  // namespace imagenstest
