// The program's start-up on a Firebird server, as main runs it: the hospital's zone from
// config.ini, then the connections; a server whose clock is not in that zone stops the
// program with a box giving both clocks, before any window or data module is made.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

#include "app/xConexoesPrograma.h"
#include "core/xInicio.h"
#include "core/xSGBD.h"
#include "fixtures/DatabaseTest.h"
#include "fixtures/ServidorVisto.h"
#include "platform/db/Statement.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

namespace {

// Every box the start-up shows, answered as its default button would be.
class CaixasDaPartida : public ui::DialogPresenter {
public:
    CaixasDaPartida() : anterior_(ui::Dialogs::setPresenter(this)) {}
    ~CaixasDaPartida() override { ui::Dialogs::setPresenter(anterior_); }
    ui::Button message(const ui::MessageRequest& r) override
    {
        vistas.push_back(r);
        return r.defaultButton;
    }
    std::optional<QString> input(const ui::InputRequest& r) override
    {
        ADD_FAILURE() << "the start-up asked: " << r.prompt.toStdString();
        return std::nullopt;
    }
    std::vector<ui::MessageRequest> vistas;

private:
    ui::DialogPresenter* anterior_;
};

class PartidaNoServidor : public support::ServerDatabaseTest {
protected:
    void TearDown() override
    {
        delete std::exchange(SGBD, nullptr);
        ui::Application::resetTerminated();
        ServerDatabaseTest::TearDown();
    }
    // The fixed zone of the server's clock, `horasAMais` hours ahead of it.
    QString zonaDoServidor(int horasAMais)
    {
        return support::zonaFixa(support::horasDoRelogioDoServidor(db()) + horasAMais);
    }
    // The installation's config.ini as the README's server steps write it, readable by its
    // owner alone.
    void instala(const QString& fuso)
    {
        QFile config(QDir(pasta_.path()).filePath(QStringLiteral("config.ini")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
        config.write(QStringLiteral("[sgbd]\nfatura=%1\nusuario=%2\nsenha=%3\n[main]\nfuso=%4\n")
                         .arg(db().databaseName(), server().user, server().password, fuso)
                         .toUtf8());
        config.close();
        config.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    // main's start-up up to the connections; the steps after them only tell that they ran.
    int parte()
    {
        seguiu_ = executou_ = false;
        const QString pasta = pasta_.path();
        AplicaFusoDaInstalacao(pasta);
        EtapasInicio etapas;
        etapas.SGBD = [&] { return ConectaBancosDaInstalacao(pasta); };
        etapas.Dados = [&] { seguiu_ = true; };
        etapas.Executa = [&] {
            executou_ = true;
            return 0;
        };
        return IniciaPrograma(etapas);
    }

    QTemporaryDir pasta_;
    bool seguiu_ = false;
    bool executou_ = false;

private:
    support::FusoGuardado fuso_;
};

TEST_F(PartidaNoServidor, aServerClockOutsideTheHospitalsZoneStopsTheStartUpWithBothClocks)
{
    struct {
        int horasAMais;
        bool parte;
    } const casos[] = {{0, true}, {5, false}, {-4, false}};
    for (const auto& c : casos) {
        const QString fuso = zonaDoServidor(c.horasAMais);
        SCOPED_TRACE(fuso.toStdString());
        instala(fuso);
        CaixasDaPartida caixas;
        const int codigo = parte();
        EXPECT_EQ(codigo, c.parte ? 0 : 1);
        EXPECT_EQ(seguiu_, c.parte);
        EXPECT_EQ(executou_, c.parte);
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible()) << "a window opened: " << w->metaObject()->className();
        if (c.parte) {
            EXPECT_TRUE(caixas.vistas.empty()) << caixas.vistas.front().text.toStdString();
        } else {
            ASSERT_EQ(caixas.vistas.size(), 1u);
            const ui::MessageRequest& caixa = caixas.vistas.front();
            EXPECT_EQ(caixa.kind, ui::Error);
            EXPECT_TRUE(caixa.text.startsWith(QStringLiteral("O relógio do servidor do banco de dados marca ")))
                << caixa.text.toStdString();
            EXPECT_TRUE(caixa.text.contains(QStringLiteral("e no fuso horário do hospital (%1) são %2")
                                                .arg(fuso, QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:")))))
                << caixa.text.toStdString();
            EXPECT_TRUE(caixa.text.contains(QStringLiteral("Ponha o servidor no fuso horário do hospital")));
        }
        delete std::exchange(SGBD, nullptr);
        ui::Application::resetTerminated();
    }
}

}  // namespace
