// The settings the form reads when it is created and when it becomes active. A missing
// parameter row reads as empty: only the value "N" removes a tab or hides a button.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "inpatient/prescription/sheet/xCad_NotaMed_p.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/GridColumn.h"

namespace {
namespace WS_UNIDADE {

QString par(const char* chave)
{
    QString v;
    BuscaParametro(QString::fromLatin1(chave), v);
    return v.trimmed();
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_NotaMed::LeConfiguracao()
{
    using WS_UNIDADE::par;
    deixa = false;
    CopiaPrescricaoInter = par("CopiaPrescricaoInter");
    TravarGridPrescricao = par("TravarGridPrescricao");
    BtConsultaMedicPrescricao = par("BtConsultaMedicPrescricao");
    ModeloUCI = par("ModeloUCI");
    xinicioprescricao = par("inicioprescricao");
    habTratamentoPresc = par("habTratamentoPresc");
    PrescricaoHoraAprazamento = par("PrescricaoHoraAprazamento");
    xvalidarccihvencida = par("validarccihvencida");
    xsemSaldo = par("SemSaldo");
    TravaEvolucao24h = par("TravaEvolucao24h");
    EvolucaoEletro = BuscaParametroUsuario(QStringLiteral("EvolucaoEletro"), QStringLiteral("NADA")).trimmed();
    validadepresc = par("validadepresc");
    AjustePrescricao = par("AjustePrescricao");
    OCULTARVENOCLISES = par("OCULTARVENOCLISES");
}

void TCad_NotaMed::AplicaConfiguracao()
{
    using WS_UNIDADE::par;
    const bool horaApraz = PrescricaoHoraAprazamento == QLatin1String("S");
    LabelInicioApraz->setVisible(horaApraz);
    DBEdit3->setVisible(horaApraz);
    const bool semValidade = validadepresc == QLatin1String("S");
    for (QWidget* w : {static_cast<QWidget*>(LabelValidade), static_cast<QWidget*>(LabelInicio),
                       static_cast<QWidget*>(w_Validade), static_cast<QWidget*>(w_ValidadeIni)})
        w->setVisible(!semValidade);
    BotaoOPME->setVisible(ModeloUCI == QLatin1String("S"));

    // Tabs removed for the rest of the run.
    const struct {
        QWidget* TCad_NotaMed::*aba;
        const char* chave;
    } abas[] = {
        {&TCad_NotaMed::TabFisio, "ExibeTabPrescFisio"},         {&TCad_NotaMed::TabIMG, "ExibeTabPrescIMG"},
        {&TCad_NotaMed::TabHistorico, "ExibeTabPrescHistorico"}, {&TCad_NotaMed::TabImpressos, "ExibeTabPrescImpressos"},
        {&TCad_NotaMed::TabCCIH, "ExibeTabPrescCCIH"},           {&TCad_NotaMed::TabSinaisVitais, "ExibeTabPrescSV"},
        {&TCad_NotaMed::TabGrafico, "ExibeTabPrescGrafico"},
    };
    for (const auto& a : abas) {
        QWidget*& aba = this->*(a.aba);
        if (aba && par(a.chave) == QLatin1String("N")) {
            PageControl1->removeTab(PageControl1->indexOf(aba));
            delete aba;
            aba = nullptr;
        }
    }
    // Nothing keeps pointing into a removed tab.
    if (!TabGrafico)
        GraficoSV = nullptr;
    if (!TabFisio)
        DBGrid1 = DBGrid5 = DBGrid6 = nullptr;
    if (!TabCCIH) {
        GridResumoAntibioticos = nullptr;
        DBGrid17 = DBGrid18 = nullptr;
        BotaoLaudoCultura = nullptr;
    }
    const struct {
        QPushButton* botao;
        const char* chave;
    } botoes[] = {
        {BotaoAssinar, "ExibeBotaoPrescAssinar"}, {BotaoApache, "ExibeBotaoPrescApache"},
        {BotaoFNP, "ExibeBotaoPrescFNP"},         {BotaoSinaisVitais, "ExibeBotaoPrescSV"},
        {BotaoParcial, "ExibeBotaoPrescParcial"},
    };
    for (const auto& b : botoes)
        if (par(b.chave) == QLatin1String("N"))
            b.botao->setProperty("ocultoPorParametro", true);
    if (par("ExibeCampoPrescOBS") == QLatin1String("N"))
        PanelObservacoes->hide();
    PanelSolucoes->setVisible(OCULTARVENOCLISES != QLatin1String("S"));

    // Solution, volume and diet pick lists of the installations that have their own.
    ui::GridColumn* solucao = DBGrid10->columns().at(0).get();
    ui::GridColumn* volume = DBGrid10->columns().at(1).get();
    ui::GridColumn* dieta = DBGrid4->columns().at(0).get();
    if (par("InstListaSolucoesReduzida") == QLatin1String("S")) {
        solucao->pickList = {QStringLiteral("Fisiológico 0,9%"), QStringLiteral("Glicosada 5%"),
                             QStringLiteral("Glicosada 10%"), QStringLiteral("Glicofisiológico"),
                             QStringLiteral("Ringer lactato")};
        volume->pickList = {QStringLiteral("10ml"), QStringLiteral("100ml"), QStringLiteral("250ml"),
                            QStringLiteral("500ml")};
    }
    if (AjustePrescricao == QLatin1String("ZAFT")) {
        solucao->pickList = {QStringLiteral("Glicose 5%"),         QStringLiteral("Glicose 10%"),
                             QStringLiteral("Glicofisiológico"),   QStringLiteral("Cloreto de Sódio 0,9%"),
                             QStringLiteral("Ringer com Lactato"), QStringLiteral("Venofundin 6%"),
                             QStringLiteral("   NaCl"),            QStringLiteral("   KCl"),
                             QStringLiteral("   MgSO4"),           QStringLiteral("   KH2PO4"),
                             QStringLiteral("Cateter Hidrolizado")};
        volume->pickList = {QStringLiteral("10ml"), QStringLiteral("100ml"), QStringLiteral("250ml"),
                            QStringLiteral("500ml"), QStringLiteral("1000ml")};
        dieta->pickList << QStringLiteral("Nutrison") << QStringLiteral("Nutrison Multi fiber")
                        << QStringLiteral("Nutrison Energy") << QStringLiteral("Nutrison Energy Multi fiber")
                        << QStringLiteral("Nutrison Protein Plus Multi fiber")
                        << QStringLiteral("Nutrison Advanced Cubison") << QStringLiteral("Nutrison Advanced Diason")
                        << QStringLiteral("Nutrison Advanced Peptisorb")
                        << QStringLiteral("Nutrison Advanced Protson") << QStringLiteral("Nutrini Standard")
                        << QStringLiteral("Nutrini Multi fiber") << QStringLiteral("Nutrini Energy Multi fiber")
                        << QStringLiteral("Nutrini Max Multi fiber")
                        << QStringLiteral("Dieta Enteral Via Gastrostomia");
    } else if (par("InstListaDietasPadrao") == QLatin1String("S")) {
        dieta->pickList = {QStringLiteral("Dieta Livre"),
                           QStringLiteral("Dieta Branda"),
                           QStringLiteral("Dieta Zero"),
                           QStringLiteral("Dieta Enteral"),
                           QStringLiteral("Dieta Parenteral"),
                           QStringLiteral("Dieta Líquida de Prova"),
                           QStringLiteral("Dieta Líquida sem Resíduos"),
                           QStringLiteral("Dieta Líquida"),
                           QStringLiteral("Dieta Líquida Pastosa"),
                           QStringLiteral("Dieta Pastosa Sem Pedaços"),
                           QStringLiteral("Dieta Pastosa Com Pedaços")};
    }
    CarregaBotoesExame();
}

void TCad_NotaMed::CarregaBotoesExame()
{
    // The exam shortcuts themselves belong to the exam orders; here the rows are read so
    // that their captions and codes are at hand when that box is built.
    BotaoExame->close();
    BotaoExame->open();
}
