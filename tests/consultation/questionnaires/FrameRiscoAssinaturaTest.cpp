// The risk classification signed by the record frame through the e-signature client
// against a loopback HTTPS service: the request byte for byte, and no file left but the
// kept copy, readable by its owner alone.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <sys/stat.h>

#include "consultation/questionnaires/xFrProntuario.h"
#include "consultation/questionnaires/xFrProntuarioRisco.h"
#include "data/xDados.h"
#include "data/xServicoAssinatura.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "tools/AssinaturaFixture.h"
#include "tools/xLigaServicosFerramentas.h"

namespace {
namespace WS_UNIDADE {

// The order of the two sections matters: the signature names the first answer of the model's last
// section, so kClasse has to stay behind kSinais.
constexpr int kModelo = 60;
constexpr int kSinais = 61;
constexpr int kClasse = 62;

// SetUp prepares a patient, an attendance and a two-section model, then loads them into the record
// frame in its risk mode. The tests click the frame's sign button and compare what the loopback
// service received, and what remains in the folder of copies, with a request built here by hand.
class FrameRiscoAssinatura : public assinaturatest::AssinaturaTest {
protected:
    void SetUp() override
    {
        AssinaturaTest::SetUp();
        // Puts the e-signature service in place for the frame to call; TearDown empties that hook
        // again so it does not outlast the test.
        LigaServicosFerramentas();
        // The quotes in the name are deliberate input: the name travels inside the Base64 text of
        // "data", so they must arrive as they are and not break the JSON around them.
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 300}, {"A_NOME", "MARIA \"DA\" SOUZA"}, {"MAE", "ANA"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 40}, {"A_NOME", "DRA ANA"}});
        codigocps = insereAtendimento(300, 40, QDate::currentDate(), {{"A_CID", "R10"}});
        grupo(kModelo, "CLASSIFICAÇÃO", {}, 0);
        grupo(kSinais, "SINAIS VITAIS", kModelo, 1);
        grupo(kClasse, "CLASSIFICAÇÃO DE RISCO", kModelo, 2);
        pergunta(1, kSinais, "PA", 1);
        pergunta(2, kClasse, "CLASSIFICAÇÃO", 2);
        // The frame works through the connections of Dados, under another transaction, and can see
        // these rows only once they are committed.
        db().defaultTransaction().commitRetaining();
        frame = std::make_unique<TFrProntuarios>();
        LigaModoRisco(*frame);
        // The answer rows that linhaAssinada looks for come from this load, as the tests insert
        // none. They are committed next.
        frame->LoadProntuario(kModelo, codigocps, false);
        Dados->conexoes().TransFatura->commitRetaining();
    }
    void TearDown() override
    {
        // The frame goes first, while the connections it works through still exist.
        frame.reset();
        ServicoDeAssinatura() = {};
        AssinaturaTest::TearDown();
    }
    void grupo(int id, const QString& descricao, const QVariant& pai, int ordem)
    {
        support::insertRow(db(), "PRONTUARIO_GRUPO",
                           {{"ID_PRONT_GRUPO", id}, {"GRUPO_DESCRICAO", descricao}, {"ID_PRONT_GRUPO_PAI", pai},
                            {"GRUPO_ORDEM", ordem}, {"GRUPO_ATIVO", "S"}});
    }
    // Every question here is of type S and active, so the model differs only by section and order.
    void pergunta(int id, int secao, const QString& texto, int ordem)
    {
        support::insertRow(db(), "PRONTUARIO_PERGUNTA",
                           {{"ID_PRONT_PERG", id}, {"PRONT_PERG_GRUPO", secao}, {"PRONT_PERG_TIPO", "S"},
                            {"PRONT_PERG_DESCRICAO", texto}, {"PRONT_PERG_ORDEM", ordem}, {"PRONT_PERG_ATIVO", "S"}});
    }
    // The answer the signature names: the first of the model's last section.
    std::pair<QString, QDateTime> linhaAssinada()
    {
        // Reads through the frame's own connection and transaction, and so sees the rows as the
        // frame does. Without a matching row the pair stays empty, which the test rejects before
        // it goes on.
        db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        st.setSql("SELECT FIRST 1 P.USER1, P.DATA1 FROM PRONTUARIO P JOIN PRONTUARIO_PERGUNTA Q "
                  "ON Q.ID_PRONT_PERG = P.ID_PRONT_PERG WHERE P.PRONT_CPS = :C AND Q.PRONT_PERG_GRUPO = :S "
                  "ORDER BY P.ID_PRONT");
        st.param("C").setValue(codigocps);
        st.param("S").setValue(kClasse);
        st.execute();
        std::pair<QString, QDateTime> r;
        if (st.next())
            r = {st.value(0).toString(), st.value(1).toDateTime()};
        st.close();
        return r;
    }
    // Gives the permission bits alone, without the file type. A file that cannot be read gives -1,
    // which can never equal an expected mode such as 0600.
    static int modo(const QString& caminho)
    {
        struct stat info {};
        return ::stat(QFile::encodeName(caminho).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
    }

    std::unique_ptr<TFrProntuarios> frame;
    int codigocps = 0;
};

TEST_F(FrameRiscoAssinatura, oServicoRecebeOPedidoByteAByteESoFicaACopiaGuardada)
{
    // User and time are taken from the stored answer before the click, since the request has to
    // carry that answer's author and time and not those of the signing.
    const auto [usuario, data] = linhaAssinada();
    ASSERT_FALSE(usuario.isEmpty());
    ASSERT_TRUE(frame->BitBtn108->isEnabled());
    frame->BitBtn108->click();
    ASSERT_FALSE(recebidos().empty());

    const QString cps = QString::number(codigocps);
    // The marks before the fields vary and a comma, not a semicolon, stands before CID. The
    // comparison is byte by byte, so an evened-out separator would change the Base64 text and
    // fail.
    const QString linha = "->>tabela:=NOTAMED;!->CHAVE:=" + cps + ";-->PROFISSIONAL:=" + usuario +
                          ";-->DATA:=" + data.toString("dd/MM/yyyy hh:mm:ss") + ";-->CODICOCPS:=" + cps +
                          ";*->NOME_PACIENTE:=MARIA \"DA\" SOUZA;*->MAE:=ANA,-->CID:=R10;";
    // The order of keys, the four-space indent and the CRLF line ends all count. medicalRecord and
    // register are bare numbers, while the other values are quoted.
    const QByteArray esperado = "{\r\n"
                                "    \"cnpj\": \"12.345.678/0001-90\",\r\n"
                                "    \"type\": \"prontuario" + cps.toUtf8() + ".json\",\r\n"
                                "    \"filename\": \"CLASSISIFCACAO_DE_RISCO\",\r\n"
                                "    \"medicalRecord\": " + cps.toUtf8() + ",\r\n"
                                "    \"register\": " + cps.toUtf8() + ",\r\n"
                                "    \"cpf\": \"11122233344\",\r\n"
                                "    \"data\": \"" + linha.toUtf8().toBase64() + "\"\r\n"
                                "}\r\n";
    EXPECT_EQ(recebidos().at(0).method, "POST");
    EXPECT_EQ(recebidos().at(0).body, esperado);
    // The body must start straight with the brace, with no UTF-8 byte order mark in front.
    EXPECT_FALSE(recebidos().at(0).body.startsWith("\xEF\xBB\xBF"));

    const QString copia = "classificacao_de_risco-" + cps + ".json";
    // Hidden files are listed too, so a leftover working file would make the list differ even if
    // its name began with a dot.
    EXPECT_EQ(QDir(pastaCopias()).entryList(QDir::Files | QDir::Hidden), QStringList{copia});
    EXPECT_EQ(modo(QDir(pastaCopias()).filePath(copia)), 0600);
    QFile guardada(QDir(pastaCopias()).filePath(copia));
    ASSERT_TRUE(guardada.open(QIODevice::ReadOnly));
    // The kept copy equals the body that was sent, so it can stand as the record of what was
    // signed.
    EXPECT_EQ(guardada.readAll(), esperado);
}

TEST_F(FrameRiscoAssinatura, semTokenDaInstituicaoNadaEEnviado)
{
    // The missing token is committed so that the frame's transaction sees it. The click must then
    // stop before the sending, with neither a request nor a copy.
    db::exec(db(), "UPDATE EMPRESAS SET TOKENPRONTUARIO = NULL");
    db().defaultTransaction().commitRetaining();
    frame->BitBtn108->click();
    EXPECT_TRUE(recebidos().empty());
    EXPECT_TRUE(QDir(pastaCopias()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

}  // namespace WS_UNIDADE
}  // namespace
