// The settings the chart reads at creation: the evolution lock, the print models, the
// tabs and buttons an installation switches off, the per-user right to change other
// users' notes.
#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QTabWidget>

#include "core/xParametros.h"
#include "inpatient/nursing/chart/xCadEnfermagem_p.h"
#include "inpatient/nursing/xRegrasEvolucao.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"

namespace {
namespace WS_UNIDADE {

// A switch whose catalogue default is "S": only "N" turns it off.
bool desligado(const char* chave)
{
    return ValorParametro(chave).trimmed().compare(QLatin1String("N"), Qt::CaseInsensitive) == 0;
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_Enfermagem::LeConfiguracao()
{
    namespace d = WS_UNIDADE;
    diasT = LeTravaEvolucao(ValorParametro("DiasTravaEvolucao").trimmed());
    ModeloEvolucaoOrientacao = ValorParametro("ImpressoEvoluçãoOrientação").trimmed();
    EvolucaoEletro = BuscaParametroUsuario(QStringLiteral("EvolucaoEletro"), QStringLiteral("NADA")).trimmed();

    if (ValorParametro("EvolucaoUTI").trimmed() == QLatin1String("S"))
        d_->Evolucao_uti->show();
    if (!ModeloEvolucaoOrientacao.isEmpty()) {
        if (ModeloEvolucaoOrientacao.compare(QLatin1String("RETRATO"), Qt::CaseInsensitive) != 0) {
            d_->CheckBox6->show();
            d_->cbModelo2->hide();
        } else {
            d_->CheckBox6->hide();
            d_->CheckBox6->setChecked(false);
            d_->cbModelo2->hide();
            d_->cbModelo2->setChecked(true);
        }
    }

    const std::pair<const char*, QWidget**> abas[] = {
        {"ExibeTabPsicologia", &d_->TabPsicologia},         {"ExibeTabEvolDrograsContinua", &d_->TabDrogasContinuas},
        {"ExibeTabEvolVentilacao", &d_->TabVentilacao},     {"ExibeTabEvolOutras", &d_->TabOutrasInformacoes},
        {"ExibeTabEvolCCIH", &d_->TabCCIH},                 {"ExibeTabEvolExames", &d_->TabExames},
        {"ExibeTabSV", &d_->TabSv},                         {"ExibeTabProjTeraupeutico", &d_->PlanoTerapeutico},
    };
    for (const auto& [chave, aba] : abas)
        if (d::desligado(chave))
            RemoveAba(*aba);
    // The newborn tab is kept only where it was asked for.
    if (ValorParametro("ExibeTabRN").trimmed() != QLatin1String("N"))
        RemoveAba(d_->TabEvolucaoRN);
    if (d::desligado("ExibeBotaoEvolCTRL"))
        d_->BtnControleDispositivos->hide();
    if (d::desligado("ExibeBotaoEvolSV"))
        d_->BtnSinais->hide();
}

void TCad_Enfermagem::RemoveAba(QWidget*& aba)
{
    if (!aba)
        return;
    QWidget* pagina = aba;
    aba = nullptr;
    // Members that live on the page go with it.
    for (ui::DBRichEdit** e : {&d_->w_TextoEnf, &d_->w_TextoAnotacao, &d_->w_TextoRN, &d_->w_Texto2, &d_->w_Texto3, &d_->w_Texto4,
                               &d_->w_TextoNutricao, &d_->w_TextoFisio, &d_->w_TextoSS, &d_->w_TextoPsicologia, &d_->w_TextoFono,
                               &d_->w_TextoFarmacia, &d_->w_TextoOdonto})
        if (*e && pagina->isAncestorOf(static_cast<QWidget*>(*e)))
            *e = nullptr;
    for (QCheckBox** c : {&d_->TudodoPaciente, &d_->CheckBox17, &d_->CheckBox18, &d_->CheckBox19, &d_->Tudodopaciente_anotacao,
                          &d_->CheckBox12, &d_->CheckBox13, &d_->CheckBox14, &d_->CheckBox15, &d_->MostraOBSRN})
        if (*c && pagina->isAncestorOf(*c))
            *c = nullptr;
    d_->GradesEvolucao.removeIf([pagina](ui::DBGrid* g) { return pagina->isAncestorOf(static_cast<QWidget*>(g)); });
    d_->PaineisObservacao.removeIf([pagina](QFrame* f) { return pagina->isAncestorOf(f); });
    d_->BotoesProprios.removeIf([pagina](QPushButton* b) { return pagina->isAncestorOf(b); });
    for (QTabWidget* abas : {d_->PageControl1, d_->TabEnfermagem2, d_->PageControl2, d_->PageControl3, d_->PageControl5})
        if (abas && abas->indexOf(pagina) >= 0)
            abas->removeTab(abas->indexOf(pagina));
    // The page is kept out of sight rather than destroyed: the registers, charts and
    // buttons built on it stay valid for the code that refers to them.
    pagina->hide();
    pagina->setParent(this);
}
