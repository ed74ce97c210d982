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
#include "printing/xParametrosLidos.h"

// Parameters are first copied into members of the form and then turned into visible controls, tabs
// and pick lists. LeConfiguracao therefore has to run before AplicaConfiguracao, which takes
// several of its decisions from those members. Tabs switched off are deleted, not just hidden, and
// the pointers to them and to their contents become null, so code using those widgets must test
// them first. The last step of applying the settings reloads the exam shortcut rows.
void TCad_NotaMed::LeConfiguracao()
{
    deixa = false;
    CopiaPrescricaoInter = ParametroAparado("CopiaPrescricaoInter");
    TravarGridPrescricao = ParametroAparado("TravarGridPrescricao");
    BtConsultaMedicPrescricao = ParametroAparado("BtConsultaMedicPrescricao");
    ModeloUCI = ParametroAparado("ModeloUCI");
    xinicioprescricao = ParametroAparado("inicioprescricao");
    habTratamentoPresc = ParametroAparado("habTratamentoPresc");
    PrescricaoHoraAprazamento = ParametroAparado("PrescricaoHoraAprazamento");
    xvalidarccihvencida = ParametroAparado("validarccihvencida");
    xsemSaldo = ParametroAparado("SemSaldo");
    TravaEvolucao24h = ParametroAparado("TravaEvolucao24h");
    EvolucaoEletro = BuscaParametroUsuario(QStringLiteral("EvolucaoEletro"), QStringLiteral("NADA")).trimmed();
    validadepresc = ParametroAparado("validadepresc");
    AjustePrescricao = ParametroAparado("AjustePrescricao");
    OCULTARVENOCLISES = ParametroAparado("OCULTARVENOCLISES");
}

void TCad_NotaMed::AplicaConfiguracao()
{
    const bool horaApraz = PrescricaoHoraAprazamento == QLatin1String("S");
    d_->LabelInicioApraz->setVisible(horaApraz);
    d_->DBEdit3->setVisible(horaApraz);
    // The sense is reversed here: "S" hides the validity labels and fields, and any other value,
    // empty included, shows them.
    const bool semValidade = validadepresc == QLatin1String("S");
    for (QWidget* w : {static_cast<QWidget*>(d_->LabelValidade), static_cast<QWidget*>(d_->LabelInicio),
                       static_cast<QWidget*>(d_->w_Validade), static_cast<QWidget*>(d_->w_ValidadeIni)})
        w->setVisible(!semValidade);
    d_->BotaoOPME->setVisible(ModeloUCI == QLatin1String("S"));

    // Tabs removed for the rest of the run.
    const struct {
        // A pointer to member, not the widget itself, so that the loop below can reset the form's
        // own pointer after deleting the tab.
        QWidget* TCad_NotaMed::Private::*aba;
        const char* chave;
    } abas[] = {
        {&TCad_NotaMed::Private::TabFisio, "ExibeTabPrescFisio"},         {&TCad_NotaMed::Private::TabIMG, "ExibeTabPrescIMG"},
        {&TCad_NotaMed::Private::TabHistorico, "ExibeTabPrescHistorico"}, {&TCad_NotaMed::Private::TabImpressos, "ExibeTabPrescImpressos"},
        {&TCad_NotaMed::Private::TabCCIH, "ExibeTabPrescCCIH"},           {&TCad_NotaMed::Private::TabSinaisVitais, "ExibeTabPrescSV"},
        {&TCad_NotaMed::Private::TabGrafico, "ExibeTabPrescGrafico"},
    };
    for (const auto& a : abas) {
        QWidget*& aba = (*d_).*(a.aba);
        // The null test lets this method run again after a tab has gone.
        if (aba && ParametroAparado(a.chave) == QLatin1String("N")) {
            // removeTab() only takes the page out of the control and does not destroy it, hence
            // the delete that follows. The index has to be looked up while the widget still
            // exists.
            d_->PageControl1->removeTab(d_->PageControl1->indexOf(aba));
            delete aba;
            aba = nullptr;
        }
    }
    // Nothing keeps pointing into a removed tab.
    if (!d_->TabGrafico)
        d_->GraficoSV = nullptr;
    // CriaCuidados reads the columns of these three grids without a null test, so it has to run
    // before they are removed here.
    if (!d_->TabFisio)
        d_->DBGrid1 = d_->DBGrid5 = d_->DBGrid6 = nullptr;
    if (!d_->TabCCIH) {
        d_->GridResumoAntibioticos = nullptr;
        d_->DBGrid17 = d_->DBGrid18 = nullptr;
        d_->BotaoLaudoCultura = nullptr;
    }
    const struct {
        QPushButton* botao;
        const char* chave;
    } botoes[] = {
        {d_->BotaoAssinar, "ExibeBotaoPrescAssinar"}, {d_->BotaoApache, "ExibeBotaoPrescApache"},
        {d_->BotaoFNP, "ExibeBotaoPrescFNP"},         {d_->BotaoSinaisVitais, "ExibeBotaoPrescSV"},
        {d_->BotaoParcial, "ExibeBotaoPrescParcial"},
    };
    // The loop leaves a mark instead of hiding the button, so code that shows these buttons has to
    // read the property to respect the setting.
    for (const auto& b : botoes)
        if (ParametroAparado(b.chave) == QLatin1String("N"))
            b.botao->setProperty("ocultoPorParametro", true);
    if (ParametroAparado("ExibeCampoPrescOBS") == QLatin1String("N"))
        d_->PanelObservacoes->hide();
    // Visible unless the parameter is exactly "S"; an empty value keeps the panel.
    d_->PanelSolucoes->setVisible(OCULTARVENOCLISES != QLatin1String("S"));

    // Solution, volume and diet pick lists of the installations that have their own.
    ui::GridColumn* solucao = d_->DBGrid10->columns().at(0).get();
    // These columns are taken by position, so DBGrid10 needs at least two columns and DBGrid4 one,
    // and reordering them would send a list to the wrong column. CriaCuidados also assigns pick
    // lists in both grids and would overwrite these if it ran afterwards.
    ui::GridColumn* volume = d_->DBGrid10->columns().at(1).get();
    ui::GridColumn* dieta = d_->DBGrid4->columns().at(0).get();
    if (ParametroAparado("InstListaSolucoesReduzida") == QLatin1String("S")) {
        solucao->pickList = {QStringLiteral("Fisiológico 0,9%"), QStringLiteral("Glicosada 5%"),
                             QStringLiteral("Glicosada 10%"), QStringLiteral("Glicofisiológico"),
                             QStringLiteral("Ringer lactato")};
        volume->pickList = {QStringLiteral("10ml"), QStringLiteral("100ml"), QStringLiteral("250ml"),
                            QStringLiteral("500ml")};
    }
    // Tested after the reduced list and assigning the same two columns, so with both settings on,
    // these solutions and volumes are the ones that remain.
    if (AjustePrescricao == QLatin1String("ZAFT")) {
        solucao->pickList = {QStringLiteral("Glicose 5%"),         QStringLiteral("Glicose 10%"),
                             QStringLiteral("Glicofisiológico"),   QStringLiteral("Cloreto de Sódio 0,9%"),
                             QStringLiteral("Ringer com Lactato"), QStringLiteral("Venofundin 6%"),
                             QStringLiteral("   NaCl"),            QStringLiteral("   KCl"),
                             QStringLiteral("   MgSO4"),           QStringLiteral("   KH2PO4"),
                             QStringLiteral("Cateter Hidrolizado")};
        volume->pickList = {QStringLiteral("10ml"), QStringLiteral("100ml"), QStringLiteral("250ml"),
                            QStringLiteral("500ml"), QStringLiteral("1000ml")};
        // Appends to the diets the column already offers, whereas the solution and volume lists
        // above are replaced.
        dieta->pickList << QStringLiteral("Nutrison") << QStringLiteral("Nutrison Multi fiber")
                        << QStringLiteral("Nutrison Energy") << QStringLiteral("Nutrison Energy Multi fiber")
                        << QStringLiteral("Nutrison Protein Plus Multi fiber")
                        << QStringLiteral("Nutrison Advanced Cubison") << QStringLiteral("Nutrison Advanced Diason")
                        << QStringLiteral("Nutrison Advanced Peptisorb")
                        << QStringLiteral("Nutrison Advanced Protson") << QStringLiteral("Nutrini Standard")
                        << QStringLiteral("Nutrini Multi fiber") << QStringLiteral("Nutrini Energy Multi fiber")
                        << QStringLiteral("Nutrini Max Multi fiber")
                        << QStringLiteral("Dieta Enteral Via Gastrostomia");
    } else if (ParametroAparado("InstListaDietasPadrao") == QLatin1String("S")) {
        // Replaces the whole diet list. It is reached only when AjustePrescricao is not "ZAFT", so
        // the two diet settings never combine.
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
    // Opening after the close fetches the rows again, so each run of AplicaConfiguracao works with
    // the current shortcuts.
    BotaoExame->open();
}
