// The commands on the current item of both accounts: the inpatient percentage rows, the
// exam delivery date, the item audits with the code repair and the operational cost, and
// the kit, package and selectable-package commands.
#include <QDateEdit>
#include <QLineEdit>

#include "PaginasInterFixture.h"
#include "billing/conta/xCadCPSConta.h"
#include "consultation/xIncluirPacote.h"
#include "core/xMostraAuditoria.h"
#include "data/consulta/xConsulta.h"
#include "data/xAuditoriaItem.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "inpatient/prescription/xPacote_Seleciona.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "reception/record/xRegistroAtendimento.h"

namespace paginascontatest {
namespace {

using P = TCad_CPSConta::Percentual;

// Seeds services, items and kits through the fixture's helpers, opens an outpatient record or a
// stay, puts a dataset on the wanted row, fires the form's command and then checks the dialogs and
// the stored rows. Commands act on the dataset's current row, so locating the item comes before
// the call. Rows written straight to the tables reach an open dataset only after it is reopened.
// Expected messages and modal answers are registered before the command that raises them, because
// it runs through its dialogs before returning.
class ComandosItemConta : public PaginasInter {
protected:
    // Looked up by the item's key, so a check can name an item other than the one the dataset
    // stands on.
    QVariant doItem(const char* campo, int indice) { return coluna("CPS2", campo, "INDICE", indice); }
    QVariant doInter(const char* campo, int chave) { return coluna("INTER3", campo, "INTER3NO", chave); }
    // Takes the highest INDICE of this account as the newest item, so call it right after the
    // launch it should identify. With no items MAX is null and the result is 0.
    int ultimoItem()
    {
        return db::scalar(db(), "SELECT MAX(INDICE) FROM CPS2 WHERE CODIGOCPS2 = :C", {{"C", codigocps}}).toInt();
    }
    // The page in front decides which audit SpeedButton20 shows: 0 for the procedure item, 1 for
    // the mat/med item.
    void naPagina(int indice) { conta->PageControl2->setCurrentIndex(indice); }
};

TEST_F(ComandosItemConta, theInpatientPercentageRowsOnValueAndFilm)
{
    servico(QStringLiteral("40301010"), {{"CH", 10.0}});
    // The Doppler case swaps the item's code to this one, so the service must exist with a name of
    // its own for the name check to tell the two apart.
    servico(QStringLiteral("33010242"), {{"A_NOME", "DOPPLER ACRESCIMO"}});
    tratamento(1, QStringLiteral("N"));
    abreInternacao();
    periodo(1);
    // With VALOR 150 and film 30 the base is 120. Inter50 gives 60 + 30 = 90, Inter70 gives 84 +
    // 30 = 114 and Inter80Ressonancia gives 96 + 30 = 126. Inter20Doppler gives 24, with no film
    // added back. The film ends at zero in the four cases, since what is kept of it is already
    // inside VALOR.
    const struct {
        P comando;
        double novo;
        const char *codigo, *nome;
    } casos[] = {
        {P::Inter20Doppler, 24.0, "33010242", "DOPPLER ACRESCIMO"},
        {P::Inter50, 90.0, "40301010", "PROCEDIMENTO 40301010"},
        {P::Inter70, 114.0, "40301010", "PROCEDIMENTO 40301010"},
        {P::Inter80Ressonancia, 126.0, "40301010", "PROCEDIMENTO 40301010"},
    };
    for (const auto& c : casos) {
        // A new item per case, because the command rewrites value, film and possibly the code, and
        // a second percentage would start from the reduced figures.
        const int chave = itemInter(1, {{"VALOR", 150.0}, {"A_FILME", 30.0}});
        reabre();
        ASSERT_TRUE(inter3().locate(QStringLiteral("INTER3NO"), chave));
        conta->AplicaPercentual(c.comando);
        EXPECT_DOUBLE_EQ(doInter("VALOR", chave).toDouble(), c.novo) << int(c.comando);
        EXPECT_DOUBLE_EQ(doInter("A_FILME", chave).toDouble(), 0.0) << int(c.comando);
        EXPECT_EQ(doInter("CODIGOAMB", chave).toString(), QString::fromLatin1(c.codigo)) << int(c.comando);
        // The new code's name goes to the item's procedure name, never the professional's.
        EXPECT_EQ(inter3().field(QStringLiteral("A_NOME")).asString(), QString::fromLatin1(c.nome)) << int(c.comando);
        EXPECT_EQ(inter3().field(QStringLiteral("A_NOME1")).asString(), "DR. PAULO") << int(c.comando);
    }
}

TEST_F(ComandosItemConta, theDeliveryDateGoesToTheCurrentItemOnlyAndABadDateWritesNothing)
{
    servico(QStringLiteral("40301010"), {{"CH", 10.0}});
    abreRegistro();
    // Both items carry the same code, so only INDICE tells them apart and a write aimed by code
    // would show on the wrong one.
    lanca(QStringLiteral("40301010"));
    const int outro = ultimoItem();
    lanca(QStringLiteral("40301010"));
    const int atual = ultimoItem();
    ASSERT_TRUE(cps2().locate(QStringLiteral("INDICE"), atual));
    dialogs.expectInput(QStringLiteral("Entrega"), QStringLiteral("25/12/2025"));
    conta->N1Click();
    dialogs.verify();
    // The typed day is stored as midnight of that date.
    EXPECT_EQ(doItem("DATAENTREGA", atual).toDateTime(), QDateTime(QDate(2025, 12, 25), QTime(0, 0)));
    EXPECT_TRUE(doItem("DATAENTREGA", outro).isNull());
    ASSERT_TRUE(cps2().locate(QStringLiteral("INDICE"), outro));
    dialogs.expectInput(QStringLiteral("Entrega"), QStringLiteral("31/02/2025"));
    dialogs.expect(ui::Error, QStringLiteral("'31/02/2025' não é uma data válida"));
    // The bad date shows the error and then leaves the handler as an Abort. This item had no date
    // before, so a null afterwards proves nothing was written.
    EXPECT_THROW(conta->N1Click(), db::Abort);
    dialogs.verify();
    EXPECT_TRUE(doItem("DATAENTREGA", outro).isNull());
}

TEST_F(ComandosItemConta, theProcedureAuditRepairsBlankCodesAndWarnsOfTheOperationalCost)
{
    const int s = servico(QStringLiteral("40301010"), {{"CH", 10.0}});
    abreRegistro();
    lanca(QStringLiteral("40301010"));
    const int atual = ultimoItem();
    lanca(QStringLiteral("40301010"));
    const int semCodigo = ultimoItem();
    // The code is blanked but CODIGOSERV still points to the service, which is what lets the
    // repair find 40301010 again.
    db::exec(db(), "UPDATE CPS2 SET CODIGOAMB = '', CODIGOSERV = :S WHERE INDICE = :I", {{"S", s}, {"I", semCodigo}});
    db::exec(db(), "UPDATE CPS2 SET USER1 = 1, USER2 = NULL, CO = 1234.5 WHERE INDICE = :I", {{"I", atual}});
    // The updates went around the dataset, so it is reopened to read them. Reopening loses the
    // position, hence the locate that follows.
    db().defaultTransaction().commitRetaining();
    cps2().close();
    cps2().open();
    ASSERT_TRUE(cps2().locate(QStringLiteral("INDICE"), atual));
    naPagina(0);
    const auto t = [this](const char* c) { return cps2().field(QString::fromLatin1(c)).asString(); };
    dialogs.expect(ui::Information, TextoAuditoria(t("USER1"), t("USER2"), t("DATA1"), t("DATA2"), t("IP"), t("VERSAO"),
                                                   t("IP1"), t("VERSAO1")));
    // CO 1234.5 is shown with a point for thousands, a comma for decimals and two places:
    // 1.234,50.
    dialogs.expect(ui::Warning, QStringLiteral("Custo Operacional:1.234,50"));
    conta->SpeedButton20Click();
    dialogs.verify();
    // The repaired item is not the current one: the command reaches beyond the row it was called
    // on and must then return to it.
    EXPECT_EQ(doItem("CODIGOAMB", semCodigo).toString(), "40301010");
    EXPECT_EQ(cps2().field(QStringLiteral("INDICE")).asInteger(), atual);   // back on the item
}

TEST_F(ComandosItemConta, theMatMedPageShowsTheItemsAudit)
{
    produtoMatMed(7001);
    abreRegistro();
    matMedDireto(codigocps, 7001, {{"USER1", 1}, {"SAIDA", 0}});
    Dados->CPS3->close();
    Dados->CPS3->open();
    naPagina(1);
    db::DataSet& m = *Dados->CPS3;
    const auto t = [&m](const char* c) { return m.field(QString::fromLatin1(c)).asString(); };
    dialogs.expect(ui::Information,
                   TextoAuditoriaItem(*Dados, {t("USER1"), t("USER2"), t("DATA1"), t("DATA2"), t("IP"), t("VERSAO"),
                                               t("IP1"), t("VERSAO1"), 0}));
    conta->SpeedButton20Click();
    dialogs.verify();
}

TEST_F(ComandosItemConta, theInpatientItemAuditsTellTheInternalCodeAndImports)
{
    servico(QStringLiteral("40301010"), {{"CH", 10.0}});
    tratamento(1, QStringLiteral("N"));
    abreInternacao();
    periodo(1);
    // EXAME and EXAME1 differ on purpose: 1 must appear as the prescription import and 0 as the
    // other, so swapped fields would fail.
    itemInter(1, {{"USER1", 1}, {"EXAME", 1}, {"EXAME1", 0}});
    itemMatMed(1, {{"USER1", 1}, {"SAIDA", 0}});
    reabre();
    db::DataSet& i = inter3();
    const auto t = [](db::DataSet& d, const char* c) { return d.field(QString::fromLatin1(c)).asString(); };
    dialogs.expect(ui::Information, TextoAuditoria(t(i, "USER1"), t(i, "USER2"), t(i, "DATA1"), t(i, "DATA2"), t(i, "IP"),
                                                   t(i, "VERSAO"), t(i, "IP1"), t(i, "VERSAO1")));
    dialogs.expect(ui::Information, QStringLiteral("Codigo Interno do Procedimento:%1\rImportado Prescrição:1\r"
                                                   "Importado Intercorrência:0")
                                        .arg(t(i, "CODIGOSERV")));
    conta->BitBtn10Click();
    dialogs.verify();
    db::DataSet& m = inter32();
    dialogs.expect(ui::Information, TextoAuditoriaItem(*Dados, {t(m, "USER1"), t(m, "USER2"), t(m, "DATA1"), t(m, "DATA2"),
                                                                t(m, "IP"), t(m, "VERSAO"), t(m, "IP1"), t(m, "VERSAO1"), 0}));
    conta->BitBtn11Click();
    dialogs.verify();
}

TEST_F(ComandosItemConta, theKitCommandCancelsPendingItemsPostsTheKitAndTotalsTheMatMed)
{
    servico(QStringLiteral("40301010"), {{"CH", 10.0}});
    servico(QStringLiteral("20202020"), {{"CH", 10.0}});
    support::insertRow(db(), "PACOTE1", {{"PACOTE", 40}, {"NOME", "CURATIVO"}});
    support::insertRow(db(), "PACOTE4", {{"PACOTE", 40}, {"INDICE", 1}, {"CODIGOAMB", "20202020"}, {"QUANTIDADE", 1}});
    produtoMatMed(7001);
    abreRegistro();
    matMedDireto(codigocps, 7001, {{"QUANTIDADE", 3}, {"UNITARIO", 2.5}});
    Dados->CPS3->close();
    Dados->CPS3->open();
    lanca(QStringLiteral("40301010"));
    // Leaves the item in edit, the pending state the command has to end before the kit is posted.
    cps2().edit();
    // Starts as true, so the later check passes only if the dialog really opened and the flag was
    // off while it was up.
    bool especialidadeDurante = true;
    modal.answer<TConsulta>([&](TConsulta& c) {
        especialidadeDurante = Dados->especialidadeLigada;
        c.edKit->setValue(1);
        c.BitBtn1->click();
    });
    conta->SpeedButton28Click();
    EXPECT_EQ(modal.count<TConsulta>(), 1);
    EXPECT_FALSE(especialidadeDurante);
    EXPECT_TRUE(Dados->especialidadeLigada);
    EXPECT_EQ(cps2().state(), db::State::Browse);
    EXPECT_EQ(support::countRows(db(), "CPS2", "CODIGOCPS2 = :C AND CODIGOAMB = '20202020'", {{"C", codigocps}}), 1);
    // 3 units at 2.5 make 7.5.
    EXPECT_DOUBLE_EQ(coluna("CPS1", "TOTALMATMED", "CODIGOCPS", codigocps).toDouble(), 7.5);
}

TEST_F(ComandosItemConta, thePackageFormOpensOnTheAttendancesProfessionalAndDate)
{
    // PACOTEATIVO 'S' makes the same button open the package form instead of the kit dialog. The
    // company dataset is refreshed so that the command sees the new value.
    db::exec(db(), "UPDATE EMPRESAS SET PACOTEATIVO = 'S'");
    db().defaultTransaction().commitRetaining();
    Dados->Empresas->refresh();
    abreRegistro();
    QString medico;
    QDate data;
    bool especialidadeDurante = true;
    modal.answer<TIncluirPacote>([&](TIncluirPacote& p) {
        medico = p.w_Medico->text();
        data = p.w_Data->date();
        especialidadeDurante = Dados->especialidadeLigada;
        // Rejected, as the form is opened only to read what it was filled with.
        return int(QDialog::Rejected);
    });
    conta->SpeedButton28Click();
    EXPECT_EQ(modal.count<TIncluirPacote>(), 1);
    EXPECT_EQ(medico, QString::number(contatest::kMedico));
    EXPECT_EQ(data, referencia());
    EXPECT_FALSE(especialidadeDurante);
    EXPECT_TRUE(Dados->especialidadeLigada);
    EXPECT_EQ(modal.count<TConsulta>(), 0);   // not the kit dialog
}

TEST_F(ComandosItemConta, theSelectablePackagesAppendOneItemPerChosenKeyWithTheProfessional)
{
    servico(QStringLiteral("10101012"), {{"CH", 10.0}});
    servico(QStringLiteral("20202020"), {{"CH", 10.0}, {"GRUPOSUS", "05"}});
    abreRegistro();
    int tipo = -1;
    modal.answer<TPacote_Seleciona>([&](TPacote_Seleciona& s) {
        tipo = s.Tipo_Pesquisa;
        // A key is either the bare code or the SUS group followed by the code: "0520202020" is
        // group 05 and code 20202020, while "10101012" has no group.
        s.Lista_PK = {QStringLiteral("10101012"), QStringLiteral("0520202020")};
        s.edMedico->setText(QString::number(contatest::kMedico));
        return int(QDialog::Accepted);
    });
    conta->SpeedButton11Click();
    EXPECT_EQ(tipo, 3);
    EXPECT_EQ(support::countRows(db(), "CPS2", "CODIGOCPS2 = :C AND CODIGOAMB = '10101012' AND A_MEDICOS = :M",
                                 {{"C", codigocps}, {"M", contatest::kMedico}}),
              1);
    EXPECT_EQ(support::countRows(db(), "CPS2", "CODIGOCPS2 = :C AND CODIGOAMB = '20202020' AND GRUPOSUS = '05'",
                                 {{"C", codigocps}}),
              1);
    // Cancelled: nothing appended.
    modal.answer<TPacote_Seleciona>([](TPacote_Seleciona& s) {
        // A key is chosen even here, so it is the rejected result alone that keeps the item out.
        s.Lista_PK = {QStringLiteral("10101012")};
        return int(QDialog::Rejected);
    });
    conta->SpeedButton11Click();
    // Still the two items of the accepted round.
    EXPECT_EQ(support::countRows(db(), "CPS2", "CODIGOCPS2 = :C", {{"C", codigocps}}), 2);
}

TEST_F(ComandosItemConta, theTransferBetweenTreatmentsOpensThroughItsHookOnTheAttendance)
{
    tratamento(1, QStringLiteral("N"));
    abreInternacao();
    EXPECT_FALSE(conta->SpeedButton44->isEnabled());   // no transfer form installed
    // The button's state is settled when the record opens, so the record is destroyed and opened
    // again once the hook is set.
    RegistroAtendimento::Destroi();
    int recebido = 0;
    Ganchos_Conta().AbreTransfTrat = [&recebido](RegistroAtendimento&, int codigocps) { recebido = codigocps; };
    abreInternacao();
    ASSERT_TRUE(conta->SpeedButton44->isEnabled());
    // click() does nothing on a disabled button, so this goes through the enabled state as a user
    // would.
    conta->SpeedButton44->click();
    EXPECT_EQ(recebido, codigocps);
}

}  // namespace
}  // namespace paginascontatest
