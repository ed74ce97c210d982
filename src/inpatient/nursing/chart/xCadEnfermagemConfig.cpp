// The settings the chart reads at creation: the evolution lock, the print models, the
// tabs and buttons an installation switches off, the per-user right to change other
// users' notes.
#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QTabWidget>

#include "core/xParametros.h"
#include "inpatient/nursing/chart/xCadEnfermagem.h"
#include "inpatient/nursing/xRegrasEvolucao.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"

namespace {
namespace WS_UNIDADE {

QString parametro(const char* chave)
{
    QString valor;
    BuscaParametro(QString::fromUtf8(chave), valor);
    return valor.trimmed();
}

// A switch whose catalogue default is "S": only "N" turns it off.
bool desligado(const char* chave)
{
    return parametro(chave).compare(QLatin1String("N"), Qt::CaseInsensitive) == 0;
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_Enfermagem::LeConfiguracao()
{
    namespace d = WS_UNIDADE;
    diasT = LeTravaEvolucao(d::parametro("DiasTravaEvolucao"));
    ModeloEvolucaoOrientacao = d::parametro("ImpressoEvoluçãoOrientação");
    EvolucaoEletro = BuscaParametroUsuario(QStringLiteral("EvolucaoEletro"), QStringLiteral("NADA")).trimmed();

    if (d::parametro("EvolucaoUTI") == QLatin1String("S"))
        Evolucao_uti->show();
    if (!ModeloEvolucaoOrientacao.isEmpty()) {
        if (ModeloEvolucaoOrientacao.compare(QLatin1String("RETRATO"), Qt::CaseInsensitive) != 0) {
            CheckBox6->show();
            cbModelo2->hide();
        } else {
            CheckBox6->hide();
            CheckBox6->setChecked(false);
            cbModelo2->hide();
            cbModelo2->setChecked(true);
        }
    }

    const std::pair<const char*, QWidget**> abas[] = {
        {"ExibeTabPsicologia", &TabPsicologia},         {"ExibeTabEvolDrograsContinua", &TabDrogasContinuas},
        {"ExibeTabEvolVentilacao", &TabVentilacao},     {"ExibeTabEvolOutras", &TabOutrasInformacoes},
        {"ExibeTabEvolCCIH", &TabCCIH},                 {"ExibeTabEvolExames", &TabExames},
        {"ExibeTabSV", &TabSv},                         {"ExibeTabProjTeraupeutico", &PlanoTerapeutico},
    };
    for (const auto& [chave, aba] : abas)
        if (d::desligado(chave))
            RemoveAba(*aba);
    // The newborn tab is kept only where it was asked for.
    if (d::parametro("ExibeTabRN") != QLatin1String("N"))
        RemoveAba(TabEvolucaoRN);
    if (d::desligado("ExibeBotaoEvolCTRL"))
        BtnControleDispositivos->hide();
    if (d::desligado("ExibeBotaoEvolSV"))
        BtnSinais->hide();
}

void TCad_Enfermagem::RemoveAba(QWidget*& aba)
{
    if (!aba)
        return;
    QWidget* pagina = aba;
    aba = nullptr;
    // Members that live on the page go with it.
    for (ui::DBRichEdit** e : {&w_TextoEnf, &w_TextoAnotacao, &w_TextoRN, &w_Texto2, &w_Texto3, &w_Texto4,
                               &w_TextoNutricao, &w_TextoFisio, &w_TextoSS, &w_TextoPsicologia, &w_TextoFono,
                               &w_TextoFarmacia, &w_TextoOdonto})
        if (*e && pagina->isAncestorOf(static_cast<QWidget*>(*e)))
            *e = nullptr;
    for (QCheckBox** c : {&TudodoPaciente, &CheckBox17, &CheckBox18, &CheckBox19, &Tudodopaciente_anotacao,
                          &CheckBox12, &CheckBox13, &CheckBox14, &CheckBox15, &MostraOBSRN})
        if (*c && pagina->isAncestorOf(*c))
            *c = nullptr;
    GradesEvolucao.removeIf([pagina](ui::DBGrid* g) { return pagina->isAncestorOf(static_cast<QWidget*>(g)); });
    PaineisObservacao.removeIf([pagina](QFrame* f) { return pagina->isAncestorOf(f); });
    BotoesProprios.removeIf([pagina](QPushButton* b) { return pagina->isAncestorOf(b); });
    for (QTabWidget* abas : {PageControl1, TabEnfermagem2, PageControl2, PageControl3, PageControl5})
        if (abas && abas->indexOf(pagina) >= 0)
            abas->removeTab(abas->indexOf(pagina));
    // The page is kept out of sight rather than destroyed: the registers, charts and
    // buttons built on it stay valid for the code that refers to them.
    pagina->hide();
    pagina->setParent(this);
}
