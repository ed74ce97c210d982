// The record's shortcuts to the exams of its attendance, on stand-in account pages built
// under the account side's names: "Drena Exames" of both account pages and "Lista de
// Exames Solicitados"; and the print entries whose forms have no layout yet.
#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>

#include "CadCPSRegistroFixture.h"
#include "inpatient/prescription/xDrenarExames.h"
#include "platform/db/Field.h"

namespace cadcpsexamesatalhostest {
namespace {

using registrocpstest::CadCPSRegistro;

// Tests the record's ways into other exam windows, and the entries that stay disabled. The account
// pages come from a hook, which the fixture fills with bare panels carrying the object names the
// record looks for. The hook has to be set before the record opens, as the pages are built then,
// and a test can remove or replace hooks before that moment. Answers to the drain dialog note
// which instance was shown and on which attendance, so repeated clicks can be compared afterwards.
class CadCPSExamesAtalhos : public CadCPSRegistro {
protected:
    void SetUp() override
    {
        CadCPSRegistro::SetUp();
        Ganchos_CadCPS().CriaPaginasConta = [](RegistroAtendimento&, QWidget* tela1, QWidget* tela3) {
            const auto painel = [](QWidget* pai, const char* nome) {
                auto* p = new QWidget(pai);
                p->setObjectName(QString::fromLatin1(nome));
                // The layout attaches itself to the panel it is given; without it, topo->layout()
                // below would be null.
                new QHBoxLayout(p);
                return p;
            };
            auto* b = new QPushButton(QStringLiteral("Drena Exames"), painel(tela1, "PanelAtalhos"));
            b->setObjectName(QStringLiteral("SpeedButton57"));
            // This page gets no drain button of its own: the record adds SpeedButton1 to the
            // panel, as the test of its parent shows.
            auto* topo = painel(tela3, "PanelTopoInter");
            auto* incluir = new QPushButton(topo);
            incluir->setObjectName(QStringLiteral("IncluirTrat"));
            topo->layout()->addWidget(incluir);
        };
    }
    // Every showing of the drain: the instance and the attendance it stood on.
    void respondeDrenagem()
    {
        modal.answer<TDrenarExames>([this](TDrenarExames& d) {
            // Only the address is kept, to compare instances; returning 0 ends the showing without
            // accepting it.
            mostrados.push_back(&d);
            atendimentos.push_back(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger());
            return 0;
        });
    }
    std::vector<TDrenarExames*> mostrados;
    std::vector<int> atendimentos;
};

TEST_F(CadCPSExamesAtalhos, drenaExamesDasDuasContasAbreODialogoDoRegistroUmaSoVez)
{
    const int cps = atendimento();
    TCad_CPS& f = abreEm(cps);
    respondeDrenagem();
    auto* conta = f.findChild<QPushButton*>(QStringLiteral("SpeedButton57"));
    ASSERT_NE(conta, nullptr);
    ASSERT_NE(f.SpeedButton1(), nullptr);
    EXPECT_EQ(f.SpeedButton1()->text(), QStringLiteral("Drena Exames"));
    EXPECT_EQ(f.SpeedButton1()->parentWidget()->objectName(), QStringLiteral("PanelTopoInter"));
    struct Caso {
        const char* nome;
        QPushButton* botao;
    };
    // The first button is clicked again last, to show that coming back from the other page still
    // reuses the dialog.
    const Caso casos[] = {{"Conta-F7", conta}, {"Conta-F10", f.SpeedButton1()}, {"Conta-F7 again", conta}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(c.botao->isEnabled());
        c.botao->click();
    }
    ASSERT_EQ(mostrados.size(), 3u);
    // Equal addresses mean one dialog served all three clicks, and its parent is the record, which
    // therefore owns it.
    EXPECT_EQ(mostrados[0], mostrados[1]);
    EXPECT_EQ(mostrados[0], mostrados[2]);
    EXPECT_EQ(mostrados[0]->parent(), &f);
    EXPECT_EQ(atendimentos, (std::vector<int>{cps, cps, cps}));
}

TEST_F(CadCPSExamesAtalhos, drenaExamesDaInternacaoSegueOsItensDoPeriodo)
{
    TCad_CPS& f = abreEm(atendimento());
    ASSERT_NE(f.SpeedButton1(), nullptr);
    db::DataSet& materiais = *Dados->Inter32;
    // The items may be closed at this point, and append needs an open dataset.
    if (!materiais.active())
        materiais.open();
    materiais.append();
    // While a new item is being inserted the button is off; cancel takes the dataset back to
    // browsing and the button returns.
    EXPECT_FALSE(f.SpeedButton1()->isEnabled());
    materiais.cancel();
    EXPECT_TRUE(f.SpeedButton1()->isEnabled());
}

TEST_F(CadCPSExamesAtalhos, semAsPaginasDaContaNaoHaDrenaExamesDaInternacao)
{
    // The hook set in SetUp is removed before the record opens, so neither page button can come
    // into being.
    Ganchos_CadCPS().CriaPaginasConta = nullptr;
    TCad_CPS& f = abreEm(atendimento());
    EXPECT_EQ(f.SpeedButton1(), nullptr);
    EXPECT_EQ(f.findChild<QPushButton*>(QStringLiteral("SpeedButton57")), nullptr);
}

TEST_F(CadCPSExamesAtalhos, listaDeExamesSolicitadosDoAtendimento)
{
    struct Caso {
        bool ligado;
        bool habilitado;
    };
    for (const Caso& c : {Caso{false, false}, Caso{true, true}}) {
        SCOPED_TRACE(c.ligado);
        std::vector<int> listados;
        // The hook must be in place before abreEm, because the button's enabled state is read
        // right after opening.
        if (c.ligado)
            Ganchos_CadCPS().ListaExamesSolicitados = [&](RegistroAtendimento&, int codigocps) { listados.push_back(codigocps); };
        const int cps = atendimento();
        TCad_CPS& f = abreEm(cps);
        EXPECT_EQ(f.w_Exames()->isEnabled(), c.habilitado);
        // The handler is called directly, which works even with the button disabled, so the case
        // without a hook also shows that it does nothing then.
        f.w_ExamesClick();
        EXPECT_EQ(listados, c.ligado ? std::vector<int>{cps} : std::vector<int>{});
        // The record is destroyed so that the next case opens a fresh one under its own hook. The
        // hook is cleared as well, since it refers to listados, which ends with this pass of the
        // loop.
        TCad_CPS::Destroi();
        Ganchos_CadCPS().ListaExamesSolicitados = nullptr;
    }
}

TEST_F(CadCPSExamesAtalhos, entradasSemFormularioFicamNosSeusMenusDesabilitadas)
{
    TCad_CPS& f = abreEm(atendimento());
    struct Caso {
        QAction* entrada;
        const char* menu;
        const char* legenda;
    };
    const Caso casos[] = {
        {f.PrNatal1(), "N7RequisiodeExames1", "Avaliação Obstétrica"},
        {f.PrNatalVerso1(), "N7RequisiodeExames1", "Avaliação Obstétrica Verso"},
        {f.FichaBerarioFrente1(), "FOutrosFormulrios1", "Ficha Berçario Frente/Verso"},
        {f.EvoluoMedicaInternao1(), "FOutrosFormulrios1", "Evolução Medica/Internação"},
    };
    // The popup handler runs first, so the entries are checked in the state the user would see
    // when the menu opens.
    f.PopAtendimentoPopup();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.legenda);
        ASSERT_NE(c.entrada, nullptr);
        EXPECT_EQ(c.entrada->text(), QString::fromUtf8(c.legenda));
        EXPECT_FALSE(c.entrada->isEnabled());
        auto* menu = f.PopAtendimento->findChild<QMenu*>(QString::fromLatin1(c.menu));
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->actions().contains(c.entrada));
    }
    // The obstetric evaluation shows for a woman (the fixture's patient).
    EXPECT_TRUE(f.PrNatal1()->isVisible());
    // Two of the entries share this submenu, so exactly one must exist and not one for each entry.
    EXPECT_EQ(f.PopAtendimento->findChildren<QMenu*>(QStringLiteral("FOutrosFormulrios1")).size(), 1);
}

}  // namespace
}  // namespace cadcpsexamesatalhostest
