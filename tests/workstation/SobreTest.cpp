/*
 * Exercises the about box, both built directly over the main window and opened from its menu. It
 * covers the colour converter, the list of databases with their state, and the labels filled from
 * the version data and the company row. Version data and company rows are put in place before the
 * box is made, since its labels are checked straight after construction.
 */
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "PrincipalFixture.h"
#include "data/xDados.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "core/xRecursoVersao.h"
#include "core/xSGBD.h"
#include "workstation/Sobre.h"
#include "workstation/xPrincipal.h"

namespace principaltest {
namespace {

using Sobre = PrincipalTest;

// The input is red, green, blue, while the program's notation puts blue first and red last: FF 80
// 00 becomes 00 80 FF, written as $000080FF. Edit2 shows the colour itself as its background.
TEST_F(Sobre, theColourConverterWritesTheProgramsNotation)
{
    criaPrincipal();
    TAboutBox box(Principal);
    box.Edit1->setText("FF8000");
    box.Edit1Exit();
    EXPECT_EQ(box.Edit3->text(), "$000080FF");
    EXPECT_EQ(box.Edit2->palette().color(QPalette::Base), QColor(0xFF, 0x80, 0x00));
}

TEST_F(Sobre, aWrongColourIsRefusedWithAMessage)
{
    criaPrincipal();
    TAboutBox box(Principal);
    box.Edit1->setText("GG8000");
    // G is not a hexadecimal digit. The exception must come before Edit3 is written, so no
    // half-converted value is left there.
    EXPECT_THROW(box.Edit1Exit(), std::runtime_error);
    EXPECT_TRUE(box.Edit3->text().isEmpty());
}

TEST_F(Sobre, listsTheDatabasesWithLocationAndStateEmptyForOnesNotConfigured)
{
    criaPrincipal();
    // Without this query the connection would not be open yet, and row 0 could not be expected to
    // read "Ativo".
    db::scalar(*SGBD->Fatura, "SELECT 1 FROM RDB$DATABASE");   // attached on first use
    TAboutBox box(Principal);
    box.FormActivate();
    ASSERT_EQ(box.Grid->rowCount(), 7);
    EXPECT_EQ(box.Grid->horizontalHeaderItem(0)->text(), "Banco de Dados");
    EXPECT_EQ(box.Grid->item(0, 0)->text(), "Faturamento");
    EXPECT_EQ(box.Grid->item(0, 1)->text(), db().databaseName());
    EXPECT_EQ(box.Grid->item(0, 2)->text(), "Ativo");
    EXPECT_EQ(box.Grid->item(5, 0)->text(), "Cep");
    EXPECT_EQ(box.Grid->item(5, 1)->text(), "");   // no cep key in this config.ini
    EXPECT_EQ(box.Grid->item(5, 2)->text(), "");
    EXPECT_EQ(box.GridTabelas->rowCount(), 1);
    EXPECT_EQ(box.GridTabelas->item(0, 0)->text(), "Tabela");
    EXPECT_EQ(box.size(), QSize(548, 491));
}

TEST_F(Sobre, withoutVersionDataTheLabelsKeepTheirDesignTexts)
{
    criaPrincipal();
    TAboutBox box(Principal);
    EXPECT_EQ(box.ProductName->text(), "Produto");
    EXPECT_EQ(box.Versao->text(), "Versão");
}

TEST_F(Sobre, versionDataAndTheCompanyFillTheFirstTab)
{
    RecursoVersao::Define({{"ProductName", "KALDORIN"}, {"FileVersion", "1.0.3.93"}, {"Comments", "estação"}});
    empresa({{"CODIGO", 1}, {"CNPJ", "11111111000111"}, {"RAZAOSOCIAL", "HOSPITAL UM LTDA"}});
    criaPrincipal();
    TAboutBox box(Principal);
    EXPECT_EQ(box.ProductName->text(), "KALDORIN");
    EXPECT_EQ(box.Versao->text(), "Versão: 1.0.3.93");
    EXPECT_EQ(box.Comentario->text(), "Comentários: estação");
    EXPECT_EQ(box.w_Licenca->text(), "11.111.111/0001-11 - HOSPITAL UM LTDA");   // the CNPJ as it is read
}

TEST_F(Sobre, shownFromTheMenuOnceCreatedAndClosingShrinksIt)
{
    criaPrincipal();
    // The handler runs for each showing of the box: it starts the closing, then calls the
    // shrinking step until it returns true, so no timer has to be waited for.
    modal.answer<TAboutBox>([](TAboutBox& box) {
        box.Panel5Click();
        while (!box.EncolheUmPasso()) {
        }
    });
    Principal->OpcaoSobre->trigger();
    TAboutBox* primeiro = AboutBox;
    Principal->OpcaoSobre->trigger();
    // The same pointer after the second trigger means the box is kept and shown again, while the
    // count of 2 confirms that it was really shown both times.
    EXPECT_EQ(AboutBox, primeiro);
    EXPECT_EQ(modal.count<TAboutBox>(), 2);
}

}  // namespace
}  // namespace principaltest
