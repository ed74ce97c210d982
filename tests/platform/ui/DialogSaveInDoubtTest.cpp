// A dialog that posts its dataset itself (no save routine of its own around it) and meets
// the server going away: once the central handler asked "Tenta conectar novamente?" and
// attached again at "Sim", the row is looked up by its key and the user told whether it is
// stored; a row not stored comes back as typed. Never dropped without a word.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include "fixtures/Wards.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/testing/ScriptedDialogs.h"

namespace {
namespace WS_UNIDADE {

const QString pergunta = QStringLiteral("Seu sistema foi desconectado.\rTenta conectar novamente?");
const QString gravada = QStringLiteral("A gravação foi registrada no Banco de Dados antes da desconexão.");
const QString naoGravada =
    QStringLiteral("A gravação não foi registrada no Banco de Dados. Confira os dados e confirme novamente.");

enum class Queda { AntesDaGravacao, AntesDoCommit, DepoisDoCommit };

}  // namespace WS_UNIDADE

class DialogSaveInDoubt : public support::WardsTest {
protected:
    void SetUp() override
    {
        WardsTest::SetUp();
        other = secondConnection();
        // The central handler's part: the question, and the reattach at "Sim".
        anterior = ui::Application::setExceptionHandler([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const db::EngineError&) {
                if (ui::Dialogs::ask(WS_UNIDADE::pergunta, ui::Warning))
                    db().reconnect();
            }
        });
        ds->open();
        dialog = std::make_unique<QDialog>();
        nome = new ui::DBEdit(source.get(), QStringLiteral("NOME"), dialog.get());
        ok = new QPushButton(QStringLiteral("OK"), dialog.get());
        ok->move(0, 40);
        ui::connect(ok, &QPushButton::clicked, dialog.get(), [this] { ds->post(); });
        dialog->show();
    }
    void TearDown() override
    {
        ui::Application::setExceptionHandler(anterior);
        dialog.reset();
        other.reset();
        WardsTest::TearDown();
    }
    int namedOnServer(const QString& n)
    {
        return db::scalar(*other, "SELECT COUNT(*) FROM SETORES WHERE NOME = :N", {{"N", n}}).toInt();
    }

    std::unique_ptr<db::Database> other;
    std::unique_ptr<QDialog> dialog;
    ui::DBEdit* nome = nullptr;
    QPushButton* ok = nullptr;
    ui::Application::ExceptionHandler anterior;
    ui::testing::ScriptedDialogs dialogs;
};

TEST_F(DialogSaveInDoubt, aRowPostedByADialogIsLookedUpAfterTheReattach)
{
    using namespace WS_UNIDADE;
    const struct {
        const char* caso;
        Queda queda;
        bool guardado;
    } casos[] = {
        {"a conexão cai antes da gravação", Queda::AntesDaGravacao, false},
        {"a conexão cai antes do commit", Queda::AntesDoCommit, false},
        {"a conexão cai depois do commit", Queda::DepoisDoCommit, true},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString digitado = QStringLiteral("Setor %1").arg(++n);
        ds->append();
        nome->setFocus();
        QTest::keyClicks(nome, digitado);
        if (c.queda == Queda::AntesDaGravacao)
            dropAttachment();
        const db::DataSet::Event regras = ds->afterPost;
        ds->afterPost = [&](db::DataSet&) {
            if (c.queda == Queda::AntesDoCommit) {
                dropAttachment();
            } else if (c.queda == Queda::DepoisDoCommit) {
                db().defaultTransaction().commitWork();
                dropAttachment();
                db::scalar(db(), "SELECT COUNT(*) FROM SETORES");   // the rule's read after its commit
            }
        };
        dialogs.expect(ui::Warning, pergunta, ui::Button::Yes);
        dialogs.expect(ui::Information, c.guardado ? gravada : naoGravada);
        QTest::mouseClick(ok, Qt::LeftButton);
        QCoreApplication::processEvents();
        dialogs.verify();
        ds->afterPost = regras;
        EXPECT_EQ(namedOnServer(digitado), c.guardado ? 1 : 0);
        if (c.guardado)
            continue;
        // Offered again as typed: the next OK stores it.
        ASSERT_EQ(ds->state(), db::State::Insert);
        EXPECT_EQ(ds->field("NOME").asString(), digitado);
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_EQ(namedOnServer(digitado), 1);
    }
}

}  // namespace
