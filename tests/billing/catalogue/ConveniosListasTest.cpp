// The registry's printed lists, read back as text: sale prices and margins, restrictions,
// authorized products with their notes, visits, and the small envelope.
#include <QCheckBox>
#include <QPushButton>

#include "ConveniosFormFixture.h"
#include "billing/catalogue/plans/xEnvelopepequeno.h"
#include "billing/catalogue/lists/xListaConvVisita.h"
#include "billing/catalogue/lists/xListaMatMedEspecial.h"
#include "billing/catalogue/lists/xListaMatMedRestricao.h"
#include "billing/catalogue/lists/xListaPlanosAut.h"
#include "fixtures/Rows.h"
#include "platform/db/EngineError.h"
#include "platform/report/Band.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace conveniosformtest {
namespace {

// The tests here seed rows, have a list prepare its document and then look for whole printed texts
// in it, so an expected string must equal a complete text item unless the test joins the texts
// first.
class ConveniosListas : public ConveniosMestreTest {
protected:
    QVariantMap colunasEmpresa() const override
    {
        // CORRELATORIO is read as a Windows colour number with red in the low byte: 255 is
        // 0x0000FF, which the footer checks expect as QColor(255, 0, 0).
        return {{"CNPJ", kCNPJEmpresa}, {"RAZAOSOCIAL", "HOSPITAL TESTE"}, {"CORRELATORIO", "255"}};
    }
    // The catalogue group is the same for each item made here. Only the factor and the divisor
    // vary, because the sale price is worked out from them.
    void item(int codigo, double fator, double divisor)
    {
        support::insertRow(db(), "MATMED", {{"CODIGOMM", codigo}, {"A_NOME", "ITEM " + QString::number(codigo)},
                                            {"A_CODAMB", "72140046"}, {"A_ATIVO", "S"}, {"A_FATOR", fator}, {"DIVISOR", divisor}});
    }
    // The group goes into CODIGOCONV of the price row, so a price can belong to another group than
    // its item, whose A_CODAMB stays 72140046.
    void preco(int codigo, double valor, const char* grupo = "72140046")
    {
        support::insertRow(db(), "MATMEDCONV", {{"CONVENIO", kPlano}, {"CODIGOMM", codigo}, {"VALOR", valor},
                                                {"CODIGOCONV", grupo}, {"CODTISS", "12345678"}});
    }
    static QStringList textos(const report::Document& d) { return d.texts(); }
    // The text of the row's column `nome` in the detail band, by the position of the row's code.
    static const report::TextItem* texto(const report::Document& d, const QString& t)
    {
        // Walks the pages in order and stops at the first item whose whole text equals t, so a
        // text printed twice resolves to its first occurrence. Callers need a text that is unique
        // in the list.
        for (const auto& p : d.pages)
            for (const auto* i : p.itemsOf<report::TextItem>())
                if (i->text == t)
                    return i;
        // A text that was not printed gives null, which has to be ruled out before the result goes
        // to sobFundo, since that reads its box.
        return nullptr;
    }
    // A text counts as highlighted when a shape with exactly this brush colour overlaps its box.
    // Partial overlap is enough, so the check does not depend on the precise size of the
    // background.
    static bool sobFundo(const report::Document& d, const report::TextItem* t, const QColor& cor)
    {
        for (const auto& p : d.pages)
            for (const auto* s : p.itemsOf<report::ShapeItem>())
                if (s->brush == cor && s->box.intersects(t->box))
                    return true;
        return false;
    }
};

TEST_F(ConveniosListas, theSalePriceFollowsFactorAndDivisorAndTheMarginItsCost)
{
    // The pairs of factor and divisor separate the two price rules: items 1 and 2 have the same
    // stored value and divisor and differ only in the factor.
    item(1, 1, 10);
    item(2, 2, 10);
    item(3, 1, 1);
    item(4, 1, 1);
    preco(1, 2.00);
    preco(2, 2.00);
    preco(3, 7.77);
    preco(4, 9.00, "72140011");
    TListaMatMedEspecial lista;
    // Stands in for the last purchase cost. Items 2 and 3 get zero, the case in which no margin
    // can be divided out.
    lista.CustoUltimaCompra = [](int codigo) { return codigo == 4 ? 10.0 : codigo == 1 ? 16.0 : 0.0; };
    ASSERT_TRUE(lista.Prepara(kPlano, "NOME", "SITE"));
    const report::Document& d = lista.document();
    const QStringList t = textos(d);
    // Item 1 sells at 2.00 x 10 = 20,00 and, against a cost of 16,00, has a margin of 4 / 16 =
    // 25,00 percent. Item 2 has factor 2 and gives 2.00 x 2 = 4,00. Item 4 sells at 9,00 against
    // 10,00, hence -10,00. A zero cost prints 0,00 with the margin 0*.
    for (const char* esperado : {"MatMed com Cobrança Diferenciada", "ListaMatMedEspecial", "HOSPITAL TESTE", "20,00", "4,00",
                                 "16,00", "25,00", "7,77", "0,00", "0*", "-10,00", "NOME", "SITE", "ADMINISTRADOR"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
    const QColor rosa(0xFF, 0xB9, 0xFF);
    ASSERT_NE(texto(d, QStringLiteral("-10,00")), nullptr);
    // Only the loss is set on pink. The unknown margin and the positive one must stay plain, which
    // the next two checks hold.
    EXPECT_TRUE(sobFundo(d, texto(d, QStringLiteral("-10,00")), rosa));
    EXPECT_FALSE(sobFundo(d, texto(d, QStringLiteral("0*")), rosa));
    EXPECT_FALSE(sobFundo(d, texto(d, QStringLiteral("25,00")), rosa));
    EXPECT_EQ(lista.w_Rodape->color, QColor(255, 0, 0));   // the company's colour, a Windows BGR number

    // The filter goes by the group of the price row: item 4 is kept although its catalogue group
    // is 72140046. The same list object is prepared again, so the second document must not keep
    // rows of the first.
    lista.Tipo = QStringLiteral("72140011");
    ASSERT_TRUE(lista.Prepara(kPlano, {}, {}));
    EXPECT_FALSE(textos(lista.document()).contains(QStringLiteral("ITEM 1")));
    EXPECT_TRUE(textos(lista.document()).contains(QStringLiteral("ITEM 4")));
    lista.Tipo = QStringLiteral("72000008");
    EXPECT_FALSE(lista.Prepara(kPlano, {}, {}));   // nothing to print: no page
}

TEST_F(ConveniosListas, aNonNumericCompanyColourStopsThePrint)
{
    db::exec(db(), QStringLiteral("UPDATE EMPRESAS SET CORRELATORIO = 'azul'"));
    // The update went straight to the table, so the open company dataset has to read its row again
    // before the list can see the new colour.
    Dados->Empresas->refresh();
    item(1, 1, 1);
    preco(1, 1.0);
    TListaMatMedEspecial lista;
    lista.CustoUltimaCompra = [](int) { return 0.0; };
    // The expected message is queued before the call, because the dialog comes up inside Prepara
    // and the abort then leaves it by exception.
    dialogs.expect(ui::Error, "'azul' não é um valor inteiro válido");
    EXPECT_THROW(lista.Prepara(kPlano, {}, {}), db::Abort);
}

TEST_F(ConveniosListas, restrictionsShowTheStoredFlagsAndTheNote)
{
    item(1, 1, 1);
    // Only two of the flag columns are filled, with different letters, so that both can be
    // recognised in the printed row.
    support::insertRow(db(), "MATMEDCONVREST", {{"CODIGOMM", 1}, {"CONVENIO", kPlano}, {"AMBUL", "N"}, {"UTI", "M"},
                                                {"OBSERVACAO", "SÓ COM LAUDO"}});
    TListaMatMedRestricao lista;
    ASSERT_TRUE(lista.Prepara(kPlano, {}, {}));
    const QStringList t = textos(lista.document());
    // The comparison is with whole items, so "N" and "M" are met only by cells holding just that
    // letter, not by words that contain it.
    for (const char* esperado : {"Listagem de MatMed com Restrição Para Convênio", "ITEM 1", "N", "M", "SÓ COM LAUDO", "Uti", "CCirurg."})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
}

TEST_F(ConveniosListas, anAuthorizedProductWithoutNotePrintsNoNoteLine)
{
    // Three plans cover the cases: one with a note, one without, and one suspended that must be
    // left out.
    support::insertRow(db(), "CONVPLANO", {{"CONVENIO", kPlano}, {"CODIGO", 1}, {"DESCRICAO", "BÁSICO"}, {"CODPLANO", "0001"},
                                           {"OBSERVACAO", "carência de 30 dias"}});
    support::insertRow(db(), "CONVPLANO", {{"CONVENIO", kPlano}, {"CODIGO", 2}, {"DESCRICAO", "MASTER"}, {"CODPLANO", "0002"}});
    support::insertRow(db(), "CONVPLANO", {{"CONVENIO", kPlano}, {"CODIGO", 3}, {"DESCRICAO", "SUSPENSO"}, {"SUSPENSO", "S"}});
    TListaPlanosAut lista;
    ASSERT_TRUE(lista.Prepara(kPlano, {}, {}));
    const QStringList t = textos(lista.document());
    EXPECT_TRUE(t.contains(QStringLiteral("BÁSICO")));
    EXPECT_TRUE(t.contains(QStringLiteral("MASTER")));
    EXPECT_FALSE(t.contains(QStringLiteral("SUSPENSO")));
    EXPECT_TRUE(t.contains(QStringLiteral("carência de 30 dias")));
    // Two products are printed but only BÁSICO has a note. A count of one shows that the label
    // disappears together with the empty note instead of leaving a blank line.
    EXPECT_EQ(t.count(QStringLiteral("Observ.")), 1);
    EXPECT_EQ(lista.w_Rodape1->background, QColor(255, 0, 0));
}

TEST_F(ConveniosListas, theRegistrysButtonsPreviewTheListsOfThePlanShown)
{
    support::insertRow(db(), "CONVPLANO", {{"CONVENIO", kPlano}, {"CODIGO", 1}, {"DESCRICAO", "BÁSICO"}, {"CODPLANO", "0001"}});
    support::insertRow(db(), "CONVVISITA", {{"CONVENIO", kPlano}, {"SEQUENCIA", 1}, {"ASSUNTO", "REAJUSTE"}});
    abre(kPlano);
    // The footer source is shared by the whole class and outlives the form, so the earlier one is
    // kept here to be put back.
    const auto anterior = TCad_Convenios::TextosRodape();
    TCad_Convenios::TextosRodape() = [] { return std::pair{QStringLiteral("EMPRESA DA INSTALAÇÃO"), QStringLiteral("www.site")}; };
    ui::testing::ScriptedModal modal;
    QStringList vistos;
    // The texts are copied while the window is open, and Rejected closes it so that the click can
    // return. The order of vistos is therefore the order of the clicks.
    modal.answer<report::PreviewWindow>([&vistos](report::PreviewWindow& w) {
        vistos << w.document().texts().join(u'|');
        return int(QDialog::Rejected);
    });
    form->BotaoListaPlanos->click();
    form->BotaoListaVisitas->click();
    form->BotaoListaRestricao->click();   // no restricted item: nothing to show
    // Restored before the first ASSERT, because a failing ASSERT leaves the test at once and would
    // let the replaced footer reach later tests.
    TCad_Convenios::TextosRodape() = anterior;
    // Three clicks but two previews: the restriction list is empty and opens no window. The size
    // is asserted because the checks below index the list.
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_TRUE(vistos[0].contains(QStringLiteral("BÁSICO")));
    EXPECT_TRUE(vistos[0].contains(QStringLiteral("EMPRESA DA INSTALAÇÃO")));
    EXPECT_TRUE(vistos[1].contains(QStringLiteral("REAJUSTE")));
    EXPECT_TRUE(vistos[1].contains(form->Convenio->field(QStringLiteral("A_NOME")).asString()));
}

TEST_F(ConveniosListas, theVisitListCarriesThePlansName)
{
    support::insertRow(db(), "CONVVISITA", {{"CONVENIO", kPlano}, {"SEQUENCIA", 1}, {"DATA", dia(QDate(2026, 2, 3))},
                                            {"ASSUNTO", "REAJUSTE"}, {"SITUACAO", "ABERTO"}, {"OBS", "ligar na segunda"}});
    TListaConvVisita lista;
    // The list does not look the plan's name up in this path. The caller supplies it through the
    // caption, as the test does here.
    lista.QRLabel6->caption = QStringLiteral("PLANO DO TESTE");
    ASSERT_TRUE(lista.Prepara(kPlano, {}, {}));
    const QStringList t = textos(lista.document());
    for (const char* esperado : {"Controle de Visita aos Convênios", "PLANO DO TESTE", "REAJUSTE", "ABERTO", "ListaConvVista"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
    // The note is searched for in the joined texts, so it may be printed as part of a longer item.
    EXPECT_TRUE(t.join(u'\n').contains(QStringLiteral("ligar na segunda"))) << t.join(u'|').toStdString();
}

TEST_F(ConveniosListas, theSmallEnvelopeCarriesThePlansAddress)
{
    db::exec(db(), QStringLiteral("UPDATE CONVENIO SET ENDERECO1 = 'RUA A', BAIRRO1 = 'CENTRO', CIDADE1 = 'RECIFE', UF1 = 'PE', "
                                  "CEP1 = '50000000', CONTATO = 'JOSE' WHERE CONVENIO = :C"),
             {{"C", kPlano}});
    abre(kPlano);
    // Ticking this box makes the print action build the small envelope, which the test then reads
    // from EnvelopePequeno.
    form->cbEnvp->setChecked(true);
    ui::testing::ScriptedModal modal;
    modal.answer<report::PreviewWindow>([](report::PreviewWindow&) { return int(QDialog::Rejected); });
    // The name is asked for at print time, and the answer becomes the "Att:" line.
    dialogs.expectInput("Nome", QStringLiteral("JOSE"));
    form->ActImprimirExecute();
    EXPECT_EQ(modal.count<report::PreviewWindow>(), 1);
    ASSERT_TRUE(form->EnvelopePequeno);
    // The preview is already closed, so the envelope is rendered again to read its texts.
    const QStringList t = form->EnvelopePequeno->render().texts();
    // Street and district share a line, and so do city, state and postal code, where 50000000 is
    // printed as 50.000-000.
    for (const char* esperado : {"Att: JOSE", "RUA A, CENTRO", "RECIFE/PE    C.E.P.:50.000-000"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado;
    // An envelope for a plan carries no "Prontuario:" text, and its code label is switched off.
    EXPECT_FALSE(t.contains(QStringLiteral("Prontuario:")));
    EXPECT_FALSE(form->EnvelopePequeno->w_Codigo->enabled);
}

}  // namespace
}  // namespace conveniosformtest
