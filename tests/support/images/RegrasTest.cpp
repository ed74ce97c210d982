// The frame's dataset: name rules, stamps, tags, the delete right and CarregaFoto.
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "BancoImagensFixture.h"
#include "data/xFigura.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "core/xMostraAuditoria.h"
#include "platform/ui/CheckDBGrid.h"
#include <QToolButton>

namespace imagenstest {
namespace {

// Exercises TBancoImagens on its dataset: which names NOME accepts and how it stores them, what
// inserting and editing stamp on a row, which buttons a state enables and how a picture reaches a
// row and the screen. Tests seed rows with linha(), choose the operator with logado() where rights
// matter, and only then build the frame with quadro(). Stored values are read back with coluna()
// instead of from the frame. Expected messages are queued in dialogs before the action that raises
// them.
class Regras : public BancoImagensTest {};

struct CasoNomeRecusado {
    const char* nome;
    const char* aviso;
};

TEST_F(Regras, nomesRecusadosAvisamECancelamAMudanca)
{
    // The last case breaks two rules, dot and slash, and gets the dot warning alone: the first
    // rule broken ends the check.
    const CasoNomeRecusado casos[] = {
        {"CONTA.PDF", "Não é Permitida a utilização de ponto"},
        {"GUIA/TISS", "Não é Permitida a utilização da barra"},
        {"GUIA\\TISS", "Não é Permitida a utilização da barra invertida"},
        {"GUIA  TISS", "Não é Permitida a utilização de Espaço Duplo"},
        {"A.B/C", "Não é Permitida a utilização de ponto"},
    };
    TBancoImagens& f = quadro();
    f.IncluirClick();
    db::Field& nome = f.Imag->field("NOME");
    // A valid name goes in first, so that each refusal can be seen to leave the former value in
    // place.
    nome.setValue("LAUDO");
    for (const auto& c : casos) {
        // Queued before the assignment because the warning comes up inside setValue(), which then
        // throws db::Abort to cancel the change.
        dialogs.expect(ui::Warning, QString::fromUtf8(c.aviso));
        EXPECT_THROW(nome.setValue(QString::fromUtf8(c.nome)), db::Abort) << c.nome;
        EXPECT_EQ(nome.asString(), "LAUDO") << c.nome;
        // Verified in each pass, so a missing warning is charged to its own case.
        dialogs.verify();
    }
}

struct CasoNomeGuardado {
    const char* digitado;
    const char* guardado;
};

TEST_F(Regras, nomesSaoGuardadosSemAcentosEmMaiusculas)
{
    // Outer blanks are trimmed and the single inner one stays. The pair of blanks leading the
    // third name is not refused as a double space, unlike a pair between words.
    const CasoNomeGuardado casos[] = {
        {"ação", "ACAO"},
        {"rubrica", "RUBRICA"},
        {"  Identidade Frente ", "IDENTIDADE FRENTE"},
        {"Ótica Ñandu Ü", "OTICA NANDU U"},
    };
    TBancoImagens& f = quadro("medicos3");
    for (const auto& c : casos) {
        f.IncluirClick();
        f.Imag->field("NOME").setValue(QString::fromUtf8(c.digitado));
        f.GravarImagemClick();
        // Read after saving, when the dataset is back on the posted row and its key is known.
        const int numero = f.Imag->field("NUMERO").asInteger();
        EXPECT_EQ(coluna(numero, "NOME").toString(), QString::fromUtf8(c.guardado)) << c.digitado;
    }
}

TEST_F(Regras, novaLinhaLevaOPrimeiroParametroEOsCarimbos)
{
    TBancoImagens& f = quadro();
    // Closed while the where clause and its parameters are replaced, then opened again on the new
    // query.
    f.Imag->close();
    f.Imag->sql().setLine(1, "where tipo = :tipo or tipo = :tipo1 or tipo = :tipo2");
    f.Imag->param("tipo").setValue("cps10");
    f.Imag->param("tipo1").setValue("prontuario10");
    f.Imag->param("tipo2").setValue("paciente5");
    f.Imag->open();
    f.IncluirClick();
    f.Imag->field("NOME").setValue("laudo");
    f.GravarImagemClick();
    const int numero = f.Imag->field("NUMERO").asInteger();
    ASSERT_GT(numero, 0);
    // The query takes three kinds, but a new row gets the value of the first parameter, "cps10";
    // the other two only widen what is listed.
    EXPECT_EQ(coluna(numero, "TIPO").toString(), "cps10");
    EXPECT_EQ(coluna(numero, "USER1").toInt(), kUsuario);
    // DATA holds the day alone, with the time at midnight.
    EXPECT_EQ(coluna(numero, "DATA").toDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    // Inserting fills USER1 and leaves USER2 empty; the edit further down is what fills USER2 and
    // DATA2.
    EXPECT_TRUE(coluna(numero, "USER2").isNull());
    EXPECT_EQ(f.Imag->state(), db::State::Browse);
    EXPECT_EQ(f.Imag->field("NUMERO").asInteger(), numero);   // back on the row it posted

    f.Imag->edit();
    f.Imag->field("CODIGO").setValue(" S ");
    f.GravarImagemClick();
    EXPECT_EQ(coluna(numero, "USER2").toInt(), kUsuario);
    EXPECT_FALSE(coluna(numero, "DATA2").isNull());
    // Trimmed here, so the check holds whether or not the blanks around the letter were stored.
    EXPECT_EQ(coluna(numero, "CODIGO").toString().trimmed(), "S");
}

TEST_F(Regras, assinaturaLocalizadaJaApareceNaFoto)
{
    // The two pictures differ in size and colour, so either check tells which row is on screen.
    linha("medicos3", "FOTO", jpeg(20, 10, Qt::blue), "JPG");
    linha("medicos3", "RUBRICA", jpeg(40, 12, Qt::red), "JPG");
    TBancoImagens& f = quadro("medicos3");
    ASSERT_TRUE(f.Imag->locate("NOME", "RUBRICA"));
    EXPECT_EQ(f.Foto->picture().size(), QSize(40, 12));
    // A pixel near the middle of the 40 by 12 picture. JPEG is lossy, hence a threshold instead of
    // exactly 255.
    EXPECT_GT(qRed(f.Foto->picture().pixel(20, 6)), 200);
}

TEST_F(Regras, excluirSoParaOMestreNavegandoTambemDepoisDeCadaEstado)
{
    linha("paciente5", "IDENTIDADE", jpeg(10, 10));
    for (int usuario : {kMestre, kUsuario}) {
        // The operator is set before the frame is built, since the delete right is checked as soon
        // as the frame opens.
        logado(usuario);
        TBancoImagens& f = quadro();
        const bool mestre = usuario == kMestre;
        EXPECT_EQ(f.Excluir->isEnabled(), mestre) << usuario;
        f.IncluirClick();
        EXPECT_FALSE(f.Excluir->isEnabled()) << usuario;
        EXPECT_EQ(f.Estado->text(), "Incluindo...");
        f.CancelarClick();
        EXPECT_EQ(f.Estado->text(), "Navegando...");
        // Cancelling works the right out again instead of just enabling the button: it comes back
        // for kMestre and stays off for kUsuario.
        EXPECT_EQ(f.Excluir->isEnabled(), mestre) << usuario;
    }
}

TEST_F(Regras, botoesSeguemOEstado)
{
    linha("paciente5", "IDENTIDADE", jpeg(10, 10));
    TBancoImagens& f = quadro();
    EXPECT_TRUE(f.Incluir->isEnabled());
    EXPECT_FALSE(f.Gravar->isEnabled());
    EXPECT_FALSE(f.Arquivo->isEnabled());
    // Edits through the dataset and not through a button, which shows that the buttons follow the
    // state and not the click handlers.
    f.Imag->edit();
    EXPECT_EQ(f.Estado->text(), "Editando...");
    EXPECT_FALSE(f.Incluir->isEnabled());
    EXPECT_FALSE(f.Impressora->isEnabled());
    EXPECT_TRUE(f.Gravar->isEnabled());
    EXPECT_TRUE(f.Cancelar->isEnabled());
    EXPECT_TRUE(f.Arquivo->isEnabled());
    EXPECT_TRUE(f.BitBtn1->isEnabled());
}

TEST_F(Regras, excluirPerguntaEApagaSalvoNao)
{
    // Qt ignores click() on a disabled button, so without this operator the question would never
    // come up.
    logado(kMestre);
    const int a = linha("paciente5", "A", jpeg(10, 10));
    const int b = linha("paciente5", "B", jpeg(10, 10));
    TBancoImagens& f = quadro();
    ASSERT_TRUE(f.Imag->locate("NUMERO", a));
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::No);
    f.Excluir->click();
    EXPECT_EQ(f.Imag->recordCount(), 2);
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    f.Excluir->click();
    // A null key column means that the row itself is gone.
    EXPECT_TRUE(coluna(a, "NUMERO").isNull());
    ASSERT_EQ(f.Imag->recordCount(), 1);
    EXPECT_EQ(f.Imag->field("NUMERO").asInteger(), b);
}

TEST_F(Regras, carregaFotoDeUmaLinhaNavegandoGrava)
{
    const int numero = linha("paciente5", "DICOM");
    TBancoImagens& f = quadro();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("captura.jpg");
    const QByteArray bytes = jpeg(64, 48, Qt::green);
    {
        // The block closes the file, so its bytes are on disk before CarregaFoto() reads it.
        QFile saida(arquivo);
        ASSERT_TRUE(saida.open(QIODevice::WriteOnly));
        saida.write(bytes);
    }
    f.CarregaFoto(arquivo);
    // Called while browsing, CarregaFoto() starts the edit and posts it itself, so the state is
    // Browse again and USER2 is stamped.
    EXPECT_EQ(f.Imag->state(), db::State::Browse);
    // The file's bytes are stored as they are, without encoding the picture again.
    EXPECT_EQ(coluna(numero, "IMAGEM").toByteArray(), bytes);
    EXPECT_EQ(coluna(numero, "USER2").toInt(), kUsuario);
    EXPECT_EQ(f.Foto->picture().size(), QSize(64, 48));
}

TEST_F(Regras, leftClipCortaEPreenche)
{
    // The result has exactly the requested width: six characters cut to four, two padded with two
    // blanks, and an empty string for zero.
    EXPECT_EQ(BancoImagensQuadro::LeftClip("ABCDEF", 4), "ABCD");
    EXPECT_EQ(BancoImagensQuadro::LeftClip("AB", 4), "AB  ");
    EXPECT_EQ(BancoImagensQuadro::LeftClip("AB", 0), "");
}

TEST_F(Regras, fotoDoMenuFicaComOPacienteDoAtendimento)
{
    TBancoImagens& f = quadro("cps10");
    f.FOTO1();
    EXPECT_EQ(f.Imag->state(), db::State::Insert);
    EXPECT_EQ(f.Imag->field("NOME").asString(), "FOTO");
    // The frame was opened on "cps10", yet the new row is filed under a patient kind; only the
    // prefix is compared. The row is still being inserted, not posted.
    EXPECT_TRUE(f.Imag->field("TIPO").asString().startsWith("paciente"));
}

}  // namespace
}  // namespace imagenstest

namespace imagenstest {
namespace {

TEST_F(Regras, acoesDeVisualizacao)
{
    const int a = linha("paciente5", "A", jpeg(30, 20), "JPG", {{"USER1", 7}, {"DATA1", QDateTime(QDate(2026, 3, 2), QTime(8, 30))}});
    linha("paciente5", "B", jpeg(40, 20), "JPG");
    TBancoImagens& f = quadro();
    ASSERT_EQ(f.Imag->field("NUMERO").asInteger(), a);

    f.Posterior->click();
    EXPECT_EQ(f.Imag->field("NOME").asString(), "B");
    EXPECT_EQ(f.Foto->picture().size(), QSize(40, 20));
    f.Anterior->click();
    EXPECT_EQ(f.Imag->field("NOME").asString(), "A");

    EXPECT_TRUE(f.Foto->stretch());
    f.Expandir->click();
    EXPECT_FALSE(f.Foto->stretch());
    // Without stretching, the control takes the picture's own size, here 30 by 20.
    EXPECT_EQ(f.Foto->size(), QSize(30, 20));
    f.Expandir->click();
    EXPECT_TRUE(f.Foto->stretch());

    f.TelaCheia->click();
    // The left panel is narrowed to 23 and not hidden, while the grid and the buttons are hidden;
    // the second click restores 481.
    EXPECT_EQ(f.PainelEsquerdo->width(), 23);
    // isHidden() looks at the widget's own flag, so the result does not depend on whether its
    // parents are shown.
    EXPECT_TRUE(f.DBGrid4->isHidden());
    EXPECT_TRUE(f.PainelBotoes->isHidden());
    f.TelaCheia->click();
    EXPECT_EQ(f.PainelEsquerdo->width(), 481);
    EXPECT_FALSE(f.DBGrid4->isHidden());

    // The expected text comes from TextoAuditoria itself, with the date as the field formats it;
    // the empty arguments stand for the stamps this row lacks.
    const db::Field& d1 = f.Imag->field("DATA1");
    dialogs.expect(ui::Information, TextoAuditoria("7", "", d1.asString(), "", "", "", "", ""));
    f.Auditoria->click();
}

}  // namespace
}  // namespace imagenstest
