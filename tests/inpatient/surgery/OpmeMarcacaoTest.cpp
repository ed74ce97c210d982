// The page "Opme" of a booking: its products, the deny entries of changing and deleting
// them, and the materials list of a period.
#include <QComboBox>
#include <QDateEdit>
#include <QTemporaryDir>

#include "CirurgiaFixture.h"
#include "fixtures/PdfText.h"
#include "inpatient/surgery/xGanchosMarcacaoCirurgica.h"
#include "inpatient/surgery/xListaOpmeAutorizados.h"

namespace cirurgiatest {
namespace {

// Exercises the product rows attached to a booking, from the grid on the form to the printed list.
// The grid follows the current booking, so tests first make a booking current and then append,
// edit or remove through the form's dataset. What was really stored is read from MARCACIROPME.
// Refusals depend on the deny entries in ACESSOSM and on the logged user, both set before the form
// opens.
class Opme : public Cirurgia {
protected:
    // Inserts a product row directly, past the form's own rules, and returns its key. Fields in
    // extra are merged over the defaults, so a test names only what matters to it, such as INDICE
    // 500.
    qint64 material(qint64 numero, const QVariantMap& extra = {})
    {
        return support::insertRow(db(), "MARCACIROPME",
                                  junta({{"MARCACAO", numero}, {"CODIGOMM", 77}, {"DESCRICAO", "PLACA DE TITANIO"},
                                         {"QTDE", 2}, {"VALOR", 150.0}, {"TIPO", "H"}},
                                        extra),
                                  "INDICE")
            .toLongLong();
    }
    // The deny entry held by the fixture's user (the rights dataset open, as after a login).
    void negaAo(const QString& entrada)
    {
        support::insertRow(db(), "ACESSOSM", {{"OPERADOR", kUsuario}, {"PROGRAMA", entrada}});
        // Opened only once: the dataset may still be active from an earlier call in the same test.
        if (!Dados->Acesso->active())
            direitos("S");
    }
};

TEST_F(Opme, theGridShowsTheCurrentBookingsProductsAndNothingForANewOne)
{
    const qint64 n = marcacao(Dia, QTime(8, 0));
    const qint64 outra = marcacao(Dia, QTime(9, 0));
    material(n);
    material(outra, {{"DESCRICAO", "PARAFUSO"}});
    TMarcacCirurgica& f = abre(Dia);
    ASSERT_TRUE(f.MarcaCirurgia->locate("NUMERO", n));
    ASSERT_EQ(f.Opme->recordCount(), 1);
    EXPECT_EQ(f.Opme->field("DESCRICAO").asString(), "PLACA DE TITANIO");
    f.IncluirClick();
    // A booking being included has no products yet; rows left from the previous one would seem to
    // belong to it.
    EXPECT_TRUE(f.Opme->isEmpty());
}

TEST_F(Opme, aNewRowIsKeyedAboveTheStoredRowsAndTakesTheProductsName)
{
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 88}, {"A_NOME", "PROTESE DE QUADRIL"}});
    const qint64 n = marcacao(Dia, QTime(8, 0));
    // A row keyed by the shared generator of earlier versions.
    material(n, {{"INDICE", 500}});
    TMarcacCirurgica& f = abre(Dia);
    db::DataSet& o = *f.Opme;
    o.append();
    // Only the product and quantity are given; the key, name, booking and user checked below have
    // to be filled in by the form.
    o.field("CODIGOMM").setValue(88);
    o.field("QTDE").setValue(1);
    o.post();
    EXPECT_EQ(o.recordCount(), 2);
    const QVariant indice = coluna("MARCACIROPME", "INDICE", "CODIGOMM", 88);
    // With 500 already stored, a key counted from a low start could run into old rows, so the new
    // one has to be above the highest.
    EXPECT_GT(indice.toLongLong(), 500);
    EXPECT_EQ(coluna("MARCACIROPME", "DESCRICAO", "INDICE", indice).toString(), "PROTESE DE QUADRIL");
    EXPECT_EQ(coluna("MARCACIROPME", "MARCACAO", "INDICE", indice).toLongLong(), n);
    EXPECT_EQ(coluna("MARCACIROPME", "USER1", "INDICE", indice).toInt(), kUsuario);
    // The dataset must hold the stored key too, or a later edit or removal of this row would miss
    // it.
    EXPECT_EQ(o.field("INDICE").value(), indice);
}

TEST_F(Opme, theDenyEntriesRefuseTheirActionToAnyoneButTheMasterUser)
{
    const struct {
        const char* entrada;
        bool excluir;
        const char* recusa;
    } casos[] = {{"Não Editar MatMedOpme marcaçãocir", false, "Usuário não tem acesso para editar."},
                 {"Não Excluir MatMedOpme da marcacir", true, "Usuário não tem acesso para excluir."}};
    entraMestre();
    for (const auto& c : casos) {
        const qint64 n = marcacao(Dia, QTime(8, 0));
        const qint64 i = material(n);
        negaAo(QString::fromUtf8(c.entrada));
        // The refused user goes first, so the product is still there, unchanged, when the master
        // user's turn comes to change or delete it.
        for (const int usuario : {int(kUsuario), int(kMestre)}) {
            // The current row of Vendedor decides who is logged in, so moving it changes the user
            // without a new login.
            ASSERT_TRUE(Dados->Vendedor->locate(QStringLiteral("CODIGO"), usuario));
            TMarcacCirurgica& f = abre(Dia);
            ASSERT_TRUE(f.MarcaCirurgia->locate("NUMERO", n));
            db::DataSet& o = *f.Opme;
            const bool recusado = usuario != kMestre;
            if (recusado)
                dialogs.expect(ui::Warning, QString::fromUtf8(c.recusa));
            clica([&] {
                if (c.excluir) {
                    o.remove();
                } else {
                    o.edit();
                    o.field("QTDE").setValue(9);
                    o.post();
                }
            });
            // Read from the table because the dataset may hold a refused value. A null here means
            // the row is gone; after a refused edit it is still 2, after an accepted one 9.
            const QVariant qtde = coluna("MARCACIROPME", "QTDE", "INDICE", i);
            if (c.excluir)
                EXPECT_EQ(qtde.isNull(), !recusado) << c.entrada << usuario;
            else
                EXPECT_EQ(qtde.toInt(), recusado ? 2 : 9) << c.entrada << usuario;
            if (!c.excluir && !recusado) {
                EXPECT_EQ(coluna("MARCACIROPME", "USER2", "INDICE", i).toInt(), kMestre);
            }
            TMarcacCirurgica::Destroi();
        }
        // Removes this round's entry, so the next case is refused by its own entry alone.
        db::exec(db(), QStringLiteral("DELETE FROM ACESSOSM"));
    }
}

TEST_F(Opme, withTheEditDenyEntryNewRowsMayStillBeAdded)
{
    const qint64 n = marcacao(Dia, QTime(8, 0));
    negaAo(QStringLiteral("Não Editar MatMedOpme marcaçãocir"));
    TMarcacCirurgica& f = abre(Dia);
    ASSERT_TRUE(f.MarcaCirurgia->locate("NUMERO", n));
    // A post ends both an inclusion and a change, so the edit check has to tell them apart: no
    // dialog is expected here.
    f.Opme->append();
    f.Opme->field("CODIGOMM").setValue(5);
    f.Opme->post();
    EXPECT_EQ(support::countRows(db(), "MARCACIROPME"), 1);
}

TEST_F(Opme, theProductLookupWritesTheChosenProduct)
{
    const qint64 n = marcacao(Dia, QTime(8, 0));
    material(n);
    auto& ganchos = Ganchos_MarcacaoCirurgica();
    const auto antes = ganchos.ConsultaProduto;
    // Stands in for the lookup window and returns product 91 at once; the earlier hook is put back
    // after the call.
    ganchos.ConsultaProduto = [](QWidget*) { return 91; };
    TMarcacCirurgica& f = abre(Dia);
    ASSERT_TRUE(f.MarcaCirurgia->locate("NUMERO", n));
    f.OpmeConsulta(QStringLiteral("CODIGOMM"));
    ganchos.ConsultaProduto = antes;
    // The lookup only fills the field. The row stays in Edit, and storing it is left to the user.
    EXPECT_EQ(f.Opme->state(), db::State::Edit);
    EXPECT_EQ(f.Opme->field("CODIGOMM").asInteger(), 91);
}

TEST_F(Opme, theListOfThePeriodHasBookingsWithoutProductsAndLeavesOutCancelledOnes)
{
    // Supplier names live in the Almoxa database, with its own connection and transaction, so the
    // report has to join them to the products itself.
    support::insertRow(*Dados->conexoes().Almoxa, "CADASTRO", {{"FORNECEDOR", 3}, {"NOME", "  ORTOMED LTDA  "}}, "",
                       Dados->conexoes().TransAlmoxa);
    const qint64 com = marcacao(Dia, QTime(8, 0), {{"CONVENIO", Plano}, {"PACIENTE", "ANA COM OPME"}});
    material(com, {{"FORNECEDOR", 3}});
    marcacao(Dia, QTime(9, 0), {{"CONVENIO", Plano}, {"PACIENTE", "BIA SEM OPME"}});
    // It has the right day and plan, so only its state 8 can keep it off the list; the booking of
    // the next day likewise differs only in its date.
    const qint64 cancelada = marcacao(Dia, QTime(10, 0), {{"CONVENIO", Plano}, {"PACIENTE", "CIRO CANCELADO"}, {"FEITO", "8"}});
    material(cancelada, {{"DESCRICAO", "NAO LISTADO"}});
    marcacao(Dia.addDays(1), QTime(8, 0), {{"CONVENIO", Plano}, {"PACIENTE", "DORA DE OUTRO DIA"}});

    TListaOpmeAutorizados lista;
    // First and last are equal for both day and plan: a period of one day and a single plan, with
    // the limits included.
    lista.Prepara(Dia, Dia, Plano, Plano);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("opme.pdf"));
    lista.Relatorio.exportPdf(caminho);
    const QString texto = support::pdfText(caminho);
    // The short date is not contained in the long one, so both forms must really be printed. BIA
    // SEM OPME shows that a booking without products is still listed.
    for (const char* t : {"LISTA DE OPME DA MARCAÇÃO DE CIRURGIAS", "ANA COM OPME", "PLACA DE TITANIO", "ORTOMED LTDA",
                          "BIA SEM OPME", "10/12/26", "10/12/2026", "xListaOpmeAutorizados"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    for (const char* t : {"CIRO CANCELADO", "NAO LISTADO", "DORA DE OUTRO DIA"})
        EXPECT_FALSE(texto.contains(QString::fromUtf8(t))) << t;
}

}  // namespace
}  // namespace cirurgiatest
