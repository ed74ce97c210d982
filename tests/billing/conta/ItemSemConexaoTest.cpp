// An account item typed while the server goes away: the Enter that stores it meets the
// dropped attachment before the commit; the central handler (a stand-in attaching the
// database again, as on "Sim") speaks, and the item comes back as typed, with the box
// that says it was not stored, instead of an empty or unchanged row. The next Enter
// stores it.
#include <QApplication>
#include <QTest>

#include "PaginasContaFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"

namespace paginascontatest {
namespace {

class ItemSemConexao : public PaginasConta {
protected:
    void SetUp() override
    {
        PaginasConta::SetUp();
        anterior = ui::Application::setExceptionHandler([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const db::EngineError& erro) {
                erros.push_back(erro);
            }
            db().reconnect();
        });
    }
    void TearDown() override
    {
        ui::Application::setExceptionHandler(anterior);
        PaginasConta::TearDown();
    }
    void derrubaConexao()
    {
        const qint64 id = db::scalar(db(), "SELECT CURRENT_CONNECTION FROM RDB$DATABASE").toLongLong();
        auto outra = secondConnection();
        db::exec(*outra, "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID", {{"ID", id}});
        outra->defaultTransaction().commit();
    }
    // Enter through the cells, the quantity and the professional typed on the way, until
    // `basta` says so (or the focus leaves the grid).
    void enterAte(TGradeConta& grade, const std::function<bool()>& basta)
    {
        QStringList digitados;
        for (int i = 0; i < 40 && !basta(); ++i) {
            QWidget* foco = QApplication::focusWidget();
            if (!foco || (foco != &grade && !grade.isAncestorOf(foco)))
                return;
            QTest::keyClick(foco, Qt::Key_Return);
            QApplication::processEvents();
            if (basta())
                return;
            const QString campo = grade.campoSelecionado();
            if (digitados.contains(campo))
                continue;
            if (campo == QLatin1String("QUANTIDADE")) {
                digita(QStringLiteral("3"));
                digitados << campo;
            } else if (campo == QLatin1String("A_MEDICOS")) {
                digita(QString::number(contatest::kMedico));
                digitados << campo;
            }
        }
    }

    ui::Application::ExceptionHandler anterior;
    std::vector<db::EngineError> erros;
};

TEST_F(ItemSemConexao, oItemVoltaComoDigitadoEOEnterSeguinteOGrava)
{
    servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    abreRegistro();
    lanca(QStringLiteral("10101012"));   // the principal procedure, the first item
    db::DataSet& itens = *Dados->CPS2;
    if (!itens.active())
        itens.open();
    area->show();
    area->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(area));
    conta->PageControl2->setCurrentWidget(conta->TabSheet1);
    QApplication::processEvents();
    TGradeConta& grade = *conta->GridProcedimento;
    grade.setFocus();
    QApplication::processEvents();
    for (int c = 0; c <= grade.ultimaColuna(); ++c)
        if (grade.campoDa(c) == QLatin1String("CODIGOAMB"))
            naColuna(grade, c);
    QApplication::processEvents();
    ASSERT_EQ(grade.campoSelecionado(), "CODIGOAMB");
    digita(QStringLiteral("10101012"));

    // The item's statement runs; the server goes before its commit.
    const db::DataSet::Event depois = itens.afterPost;
    bool derrubou = false;
    itens.afterPost = [&](db::DataSet& ds) {
        if (!derrubou) {
            derrubou = true;
            derrubaConexao();
        }
        if (depois)
            depois(ds);
    };
    auto outra = secondConnection();
    const auto guardados = [&] {
        return db::scalar(*outra, "SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C AND QUANTIDADE = 3", {{"C", codigocps}})
            .toInt();
    };
    dialogs.expect(ui::Information,
                   "A gravação não foi registrada no Banco de Dados. Confira os dados e confirme novamente.");
    enterAte(grade, [&] { return dialogs.pending() == 0; });
    dialogs.verify();
    ASSERT_TRUE(derrubou);
    ASSERT_FALSE(erros.empty());
    EXPECT_TRUE(erros.front().saveInFlight()) << "the handler's box says the save may have been stored";
    EXPECT_EQ(guardados(), 0);
    ASSERT_TRUE(itens.state() == db::State::Insert || itens.state() == db::State::Edit) << "the typed item is not dropped";
    EXPECT_EQ(itens.field("CODIGOAMB").asString().trimmed(), "10101012");
    EXPECT_EQ(itens.field("QUANTIDADE").asInteger(), 3);

    itens.afterPost = depois;
    grade.setFocus();
    enterAte(grade, [&] { return guardados() == 1; });
    EXPECT_EQ(guardados(), 1);
}

}  // namespace
}  // namespace paginascontatest
