// The charge flags set in bulk, the package exclusions of both accounts and the keys of
// the selectable package procedures.
#include <QCoreApplication>
#include <QKeyEvent>

#include "PaginasInterFixture.h"
#include "data/consulta/xConsulta.h"
#include "platform/ui/DBEdit.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "reception/record/xRegistroAtendimento.h"

namespace paginascontatest {
namespace {

// Sets up accounts with known charge flags, runs the bulk commands on them and reads COBRAR back
// from the tables, so the checks rest on what was stored and not on what the grid shows. Rows are
// mostly written straight to the database, which is why the datasets are closed or reopened before
// a command runs. The reply to each confirmation is queued before the click that asks for it. The
// last two tests cover how a package key is split and the Insert key on the main procedure.
class CobrancaConta : public PaginasInter {
protected:
    QString cobrarInter32(int chave) { return coluna("INTER32", "COBRAR", "INTER3NO", chave).toString(); }
    void materialAmb(int codigomm, const QString& classe, const QString& cobrar)
    {
        // The row goes straight to the table with its class in A_CODAMB, which the exclusion looks
        // at. Tests find it again by CODIGOMM, so each row of an account needs a product code of
        // its own.
        support::insertRow(db(), "CPS3", {{"CODIGOCPS", codigocps}, {"CODIGOMM", codigomm}, {"DATA", dia(referencia())},
                                          {"HORA", hora(10)}, {"QUANTIDADE", 1}, {"UNITARIO", 2.0},
                                          {"A_CODAMB", classe}, {"COBRAR", cobrar}},
                           "INDICE");
    }
    void produto(int codigo)
    {
        support::insertRow(db(), "MATMED", {{"CODIGOMM", codigo}, {"A_NOME", QStringLiteral("PRODUTO %1").arg(codigo)}});
    }
};

TEST_F(CobrancaConta, osMatMedDaInternacaoFicamTodosComOFlagPedido)
{
    tratamento(1, QStringLiteral("N"));
    abreInternacao();
    periodo(1);
    // The three rows start from different flags, so a command that skipped one of the starting
    // values would be caught.
    const int a = itemMatMed(1, {{"COBRAR", "N"}});
    const int b = itemMatMed(1, {{"COBRAR", "S"}});
    const int c = itemMatMed(1, {{"COBRAR", "B"}});
    reabre();
    dialogs.expect(ui::Confirmation, QStringLiteral("Você gostaria realmente de colocar todos itens para cobrar = S?"),
                   ui::Button::No);
    conta->ColocaritensdematmedparacobrarS1Click();
    // After a No the first row must still be N; the row that began as S would prove nothing here.
    EXPECT_EQ(cobrarInter32(a), "N");
    dialogs.expect(ui::Confirmation, QStringLiteral("Você gostaria realmente de colocar todos itens para cobrar = S?"),
                   ui::Button::Yes);
    conta->ColocaritensdematmedparacobrarS1Click();
    for (int chave : {a, b, c})
        EXPECT_EQ(cobrarInter32(chave), "S") << chave;
    // The dataset's controls must be enabled again after the bulk change, or the grid would stop
    // following it.
    EXPECT_FALSE(inter32().controlsDisabled());
}

TEST_F(CobrancaConta, aExclusaoAmbulatorialMantemOPacoteEOContraste)
{
    servico(QStringLiteral("10101012"), {{"CH", 10.0}});
    // Type X sets this service apart from the ordinary one above: its item stays charged and the
    // other is turned to N.
    servico(QStringLiteral("99000001"), {{"CH", 10.0}, {"A_TIPO", "X"}});
    produto(1);
    produto(2);
    abreRegistro();
    lanca(QStringLiteral("99000001"));
    lanca(QStringLiteral("10101012"));
    materialAmb(1, QStringLiteral("72000001"), QStringLiteral("S"));
    materialAmb(2, QStringLiteral("72000021"), QStringLiteral("S"));
    // The two materials were inserted behind the dataset's back, so any rows it already holds are
    // discarded before the command.
    Dados->CPS3->close();
    dialogs.expect(ui::Confirmation,
                   QStringLiteral("Tem certeza que deseja anular a cobrança dos procedimentos fora do pacote?"),
                   ui::Button::Yes);
    conta->SpeedButton47Click();
    // CPS2 refers to the account by CODIGOCPS2 and CPS3 by CODIGOCPS, so the suffix is passed in:
    // "2" yields WHERE CODIGOCPS2 = :C and an empty one WHERE CODIGOCPS = :C.
    const auto cobrar = [&](const char* tabela, const char* chave, const char* campo, const QVariant& valor) {
        return db::scalar(db(), QStringLiteral("SELECT COBRAR FROM %1 WHERE CODIGOCPS%2 = :C AND %3 = :V")
                                    .arg(QLatin1String(tabela), QLatin1String(chave), QLatin1String(campo)),
                          {{"C", codigocps}, {"V", valor}})
            .toString();
    };
    EXPECT_EQ(cobrar("CPS2", "2", "CODIGOAMB", QStringLiteral("99000001")), "S");
    EXPECT_EQ(cobrar("CPS2", "2", "CODIGOAMB", QStringLiteral("10101012")), "N");
    // Of the two materials, class 72000001 stays charged and 72000021 does not.
    EXPECT_EQ(cobrar("CPS3", "", "CODIGOMM", 1), "S");
    EXPECT_EQ(cobrar("CPS3", "", "CODIGOMM", 2), "N");
}

TEST_F(CobrancaConta, aExclusaoDaInternacaoMantemAClasse7200002)
{
    tratamento(1, QStringLiteral("N"));
    abreInternacao();
    periodo(1);
    // The inpatient command keeps 72000021, the class that the outpatient one turns to N, so the
    // two rules cannot be merged.
    const int especial = itemMatMed(1, {{"A_CODAMB", "72000021"}});
    const int comum = itemMatMed(1, {{"A_CODAMB", "11111111"}});
    reabre();
    dialogs.expect(ui::Confirmation,
                   QStringLiteral("Tem certeza que deseja anular a cobrança dos procedimentos fora do pacote?"),
                   ui::Button::Yes);
    conta->SpeedButton50Click();
    EXPECT_EQ(cobrarInter32(especial), "S");
    EXPECT_EQ(cobrarInter32(comum), "N");
}

TEST_F(CobrancaConta, aChaveDoPacoteSeparaGrupoECodigo)
{
    // A ten-character key is a two-character group followed by the code: "0510101012" gives "05"
    // and "10101012". An eight-character key is the code alone and its group is empty.
    const struct {
        const char* chave;
        const char* grupo;
        const char* codigo;
    } casos[] = {{"0510101012", "05", "10101012"}, {"10101012", "", "10101012"}};
    for (const auto& c : casos) {
        const auto partes = TCad_CPSConta::PartesDaChave(QString::fromLatin1(c.chave));
        EXPECT_EQ(partes.grupo, QString::fromLatin1(c.grupo)) << c.chave;
        EXPECT_EQ(partes.codigo, QString::fromLatin1(c.codigo)) << c.chave;
    }
}

TEST_F(CobrancaConta, insertNoProcedimentoPrincipalAbreOKit)
{
    abreRegistro();
    modal.answer<TConsulta>([](TConsulta&) { return 2; });
    // The field reacts to the key being released, so no press is sent. sendEvent delivers
    // synchronously, which lets the count be checked on the next line.
    QKeyEvent solta(QEvent::KeyRelease, Qt::Key_Insert, Qt::NoModifier);
    QCoreApplication::sendEvent(cad->w_CodAtend, &solta);
    EXPECT_EQ(modal.count<TConsulta>(), 1);
    EXPECT_TRUE(Dados->especialidadeLigada);
}

}  // namespace
}  // namespace paginascontatest
