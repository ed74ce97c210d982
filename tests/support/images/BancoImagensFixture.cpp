/*
 * Gives the image tests a database of their own, the frame opened on a chosen type, and content to
 * put in it. SetUp copies the template database, connects to it and makes it the frame's default
 * bank; TearDown takes these apart with the frame first and the database last. In between, linha
 * stores rows, quadro shows them in the frame and coluna reads the stored values back past the
 * frame. The picture and PDF makers work in memory only.
 */
#include "BancoImagensFixture.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileDialog>
#include <QPainter>
#include <QPdfWriter>

#include "fixtures/Rows.h"
#include "fixtures/TemplateDatabase.h"
#include "platform/db/Statement.h"
#include "support/images/xQRListForm1.h"

namespace imagenstest {

void BancoImagensTest::SetUp()
{
    dadostest::DadosTest::SetUp();
    const QString caminho = dir().filePath(QStringLiteral("imagens.fdb"));
    support::copyTemplate(support::schemaFolder(QStringLiteral("images")), caminho);
    imagens_ = std::make_unique<db::Database>(QStringLiteral("IMAGENS"));
    imagens_->tag = 5;
    imagens_->setDatabaseName(caminho);
    // The function captures this and hands out raw pointers into imagens_, so TearDown has to
    // withdraw it before the database object goes.
    TBancoImagens::DefineBancoPadrao([this] { return TBancoImagens::Conexao{imagens_.get(), &imagens_->defaultTransaction()}; });
    entra(kMestre, QStringLiteral("ADMINISTRADOR"));
    entra(kUsuario, QStringLiteral("MARIA OPERADORA"));
}

void BancoImagensTest::logado(int codigo)
{
    ASSERT_TRUE(Dados->Vendedor->locate(QStringLiteral("CODIGO"), codigo));
}

void BancoImagensTest::TearDown()
{
    // The frame goes before the connection it works on.
    quadro_.reset();
    DestroiQRListForm1();
    TBancoImagens::DefineBancoPadrao(nullptr);
    dadostest::DadosTest::TearDown();
    imagens_.reset();
}

TBancoImagens& BancoImagensTest::quadro(const QString& tipo)
{
    // A second call destroys the previous frame, so references returned earlier are no longer
    // valid.
    quadro_ = std::make_unique<TBancoImagens>();
    quadro_->resize(1200, 700);
    quadro_->show();
    quadro_->AbreImagens(tipo);
    return *quadro_;
}

int BancoImagensTest::linha(const QString& tipo, const QString& nome, const QByteArray& imagem,
                            const QString& extensao, const QVariantMap& outras)
{
    QVariantMap c = {{"TIPO", tipo}, {"NOME", nome}, {"DATA", QDateTime(QDate(2026, 3, 2), QTime(0, 0))}};
    // An empty picture or extension is left out of the insert, so the column is not given an empty
    // value.
    if (!imagem.isEmpty())
        c.insert("IMAGEM", imagem);
    if (!extensao.isEmpty())
        c.insert("EXTENSAO", extensao);
    // The extra columns go in last and replace the defaults of the same name, DATA for instance.
    for (auto it = outras.begin(); it != outras.end(); ++it)
        c.insert(it.key(), it.value());
    return support::insertRow(imagens(), QStringLiteral("IMAGENS"), c, QStringLiteral("NUMERO")).toInt();
}

QVariant BancoImagensTest::coluna(int numero, const QString& nome)
{
    // A column name cannot be bound as a parameter, so it is placed in the SQL text; the number is
    // bound.
    return db::scalar(imagens(), QStringLiteral("SELECT %1 FROM IMAGENS WHERE NUMERO = :N").arg(nome), {{"N", numero}});
}

QByteArray BancoImagensTest::figura(int largura, int altura, const char* formato, QColor cor)
{
    QImage img(largura, altura, QImage::Format_RGB32);
    img.fill(cor);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, formato);
    return bytes;
}

QByteArray BancoImagensTest::jpeg(int largura, int altura, QColor cor)
{
    return figura(largura, altura, "JPEG", cor);
}

QStringList BancoImagensTest::filtrosDoArquivo(const std::function<void()>& pede)
{
    QStringList filtros;
    // The answer is set up before pede() runs, since the dialog opens and closes inside that call.
    modal.answer<QFileDialog>([&filtros](QFileDialog& d) {
        EXPECT_EQ(d.fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptOpen);
        filtros = d.nameFilters();
        return int(QDialog::Rejected);
    });
    pede();
    return filtros;
}

QByteArray BancoImagensTest::pdf(int paginas)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    {
        // This block ends the painter and then the writer, which completes the document before the
        // bytes are returned.
        QPdfWriter w(&b);
        QPainter p(&w);
        for (int i = 0; i < paginas; ++i) {
            // A new writer already has its first page, so pdf(2) calls newPage() once.
            if (i > 0)
                w.newPage();
            p.drawText(200, 200, QStringLiteral("pagina %1").arg(i + 1));
        }
    }
    return bytes;
}

}  // namespace imagenstest
